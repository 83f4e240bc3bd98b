#include "platform/ServerPicture.h"
#include "core/Seams.h"
#include "platform/X11Connection.h"
#include "platform/X11Interface.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

constexpr uint32_t PutImageHeaderBytes = 32; // with the big-requests length field, rounded up

// Uploads are QImage::Format_RGB32 rows as they lie in memory: four bytes a pixel, blue first. The
// server takes them as they are when its pixels at this depth are four bytes in the same order.
bool takesRgb32(xcb_connection_t* connection, uint8_t depth)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if ((depth != 24 && depth != 32) || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == depth)
            return it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
    }
    return false;
}

uint8_t windowDepth(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const uint8_t depth = geometry ? geometry->depth : 0;
    free(geometry);
    return depth;
}

} // namespace

std::unique_ptr<ServerPicture> ServerPicture::create(const QWidget& widget, QSize size)
{
    xcb_connection_t* connection = x11Connection();
    const QWidget* window = widget.window();
    const auto id = xcb_window_t(window->internalWinId());
    if (!connection || !id || size.isEmpty() || size.width() > 32767 || size.height() > 32767
        || window->devicePixelRatioF() != 1.0)
        return nullptr;
    const uint8_t depth = windowDepth(connection, id);
    if (!takesRgb32(connection, depth))
        return nullptr;
    const uint32_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, depth, pixmap, id, uint16_t(size.width()), uint16_t(size.height()));
    // Without graphics exposures: every copy would otherwise bring a NoExpose event back, a wake-up
    // per step, and the picture never has hidden parts to report.
    const uint32_t gc = xcb_generate_id(connection);
    const uint32_t noExposures = 0;
    xcb_create_gc(connection, gc, pixmap, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    std::unique_ptr<ServerPicture> picture(new ServerPicture(connection, size, depth, pixmap, gc));
    picture->shareMemory();
    return picture;
}

ServerPicture::ServerPicture(xcb_connection_t* connection, QSize size, uint8_t depth, uint32_t pixmap, uint32_t gc)
    : m_connection(connection), m_size(size), m_depth(depth), m_pixmap(pixmap), m_gc(gc)
{
}

ServerPicture::~ServerPicture()
{
    xcb_connection_t* connection = x11Connection(); // none when the application has already ended
    if (connection) {
        if (m_uploadDone)
            xcb_discard_reply(connection, m_uploadDone);
        if (m_segment)
            xcb_shm_detach(connection, m_segment); // after the uploads before it
        xcb_free_gc(connection, m_gc);
        xcb_free_pixmap(connection, m_pixmap);
        xcb_flush(connection);
    }
    if (m_shared)
        shmdt(m_shared); // the server keeps its own mapping until it has detached
}

// A private segment, readable by the server only (a local one: a remote server cannot attach it and
// the picture uploads in requests). It is marked for removal once attached, so that it goes with
// the program however that ends. (Qt's own repaints go without: see configureDisplayConnection.)
void ServerPicture::shareMemory()
{
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(m_connection, &xcb_shm_id);
    if (!shm || !shm->present || !seams::sharedMemoryUploads())
        return;
    const int id = shmget(IPC_PRIVATE, size_t(m_size.width()) * size_t(m_size.height()) * 4, IPC_CREAT | 0600);
    if (id < 0)
        return;
    void* memory = shmat(id, nullptr, 0);
    if (memory != reinterpret_cast<void*>(-1)) {
        const uint32_t segment = xcb_generate_id(m_connection);
        xcb_generic_error_t* error =
            xcb_request_check(m_connection, xcb_shm_attach_checked(m_connection, segment, uint32_t(id), 1));
        if (error) {
            free(error);
            shmdt(memory);
        } else {
            m_segment = segment;
            m_shared = static_cast<unsigned char*>(memory);
        }
    }
    shmctl(id, IPC_RMID, nullptr);
}

void ServerPicture::upload(const QImage& image, int x)
{
    if (image.format() != QImage::Format_RGB32 || image.width() > m_size.width() || image.height() > m_size.height())
        return;
    if (m_shared)
        uploadShared(image, x);
    else
        uploadInRequests(image, x);
}

QImage ServerPicture::uploadImage(int width)
{
    if (!m_shared)
        return QImage(width, m_size.height(), QImage::Format_RGB32);
    waitForSharedUpload();
    return QImage(m_shared, width, m_size.height(), width * 4, QImage::Format_RGB32);
}

// The server may still be reading the last upload out of the shared memory.
void ServerPicture::waitForSharedUpload()
{
    if (m_uploadDone)
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus_cookie_t{m_uploadDone}, nullptr));
    m_uploadDone = 0;
}

void ServerPicture::uploadShared(const QImage& image, int x)
{
    Q_ASSERT(image.constBits() == m_shared); // rendered into uploadImage()
    xcb_shm_put_image(m_connection, m_pixmap, m_gc, uint16_t(image.width()), uint16_t(image.height()), 0, 0,
                      uint16_t(image.width()), uint16_t(image.height()), int16_t(x), 0, m_depth,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, m_segment, 0);
    m_uploadDone = xcb_get_input_focus(m_connection).sequence;
}

void ServerPicture::uploadInRequests(const QImage& image, int x)
{
    const auto stride = uint32_t(image.bytesPerLine());
    const uint32_t maximumBytes = xcb_get_maximum_request_length(m_connection) * 4;
    const int rowsPerRequest = std::max(1, int((maximumBytes - PutImageHeaderBytes) / stride));
    for (int y = 0; y < image.height(); y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, image.height() - y);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_pixmap, m_gc, uint16_t(image.width()),
                      uint16_t(rows), int16_t(x), int16_t(y), 0, m_depth, uint32_t(rows) * stride,
                      image.constScanLine(y));
    }
}

void ServerPicture::dropLeft(int columns)
{
    if (columns <= 0 || columns >= m_size.width())
        return;
    xcb_copy_area(m_connection, m_pixmap, m_pixmap, m_gc, int16_t(columns), 0, 0, 0,
                  uint16_t(m_size.width() - columns), uint16_t(m_size.height()));
}

void ServerPicture::showAt(const QWidget& widget, int x)
{
    const QWidget* window = widget.window();
    const auto id = xcb_window_t(window->internalWinId());
    const int width = std::min(widget.width(), m_size.width() - x);
    if (!id || x < 0 || width <= 0)
        return;
    const QPoint at = widget.mapTo(window, QPoint());
    xcb_copy_area(m_connection, m_pixmap, id, m_gc, int16_t(x), 0, int16_t(at.x()), int16_t(at.y()),
                  uint16_t(width), uint16_t(std::min(widget.height(), m_size.height())));
    xcb_flush(m_connection);
}

std::unique_ptr<StripPicture> X11Interface::stripPicture(const QWidget& strip, QSize size)
{
    return ServerPicture::create(strip, size);
}

} // namespace platform

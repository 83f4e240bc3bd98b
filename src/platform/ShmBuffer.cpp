/*
 * Builds a Wayland shared-memory buffer from an anonymous memfd mapped into this process, and
 * shows the mapping to callers as a QImage. A buffer listener clears the busy flag when the
 * compositor releases it.
 */
#include "platform/ShmBuffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace platform {

std::unique_ptr<ShmBuffer> ShmBuffer::create(wl_shm* shm, QSize pixels, bool opaque)
{
    if (!shm || pixels.isEmpty())
        return nullptr;
    // Rows lie packed at four bytes a pixel: 100 by 20 pixels gives a stride of 400 and 8000
    // bytes.
    const int stride = pixels.width() * 4;
    const size_t bytes = size_t(stride) * size_t(pixels.height());
    const int fd = memfd_create("quorvalen-bar", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    void* memory = MAP_FAILED;
    if (ftruncate(fd, off_t(bytes)) == 0)
        memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, int32_t(bytes));
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, pixels.width(), pixels.height(), stride,
                                                  opaque ? WL_SHM_FORMAT_XRGB8888 : WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool); // the buffer keeps the memory
    // The mapping stays valid after its descriptor is closed.
    close(fd);
    return std::unique_ptr<ShmBuffer>(new ShmBuffer(buffer, memory, bytes, pixels, opaque));
}

ShmBuffer::ShmBuffer(wl_buffer* buffer, void* memory, size_t bytes, QSize pixels, bool opaque)
    : m_buffer(buffer), m_memory(memory), m_bytes(bytes),
      m_image(static_cast<uchar*>(memory), pixels.width(), pixels.height(), pixels.width() * 4,
              QImage::Format_ARGB32_Premultiplied),
      m_opaque(opaque)
{
    // One static listener serves every buffer; this is passed as the data, so released reaches the
    // right object.
    static const wl_buffer_listener listener{&ShmBuffer::released};
    wl_buffer_add_listener(m_buffer, &listener, this);
}

ShmBuffer::~ShmBuffer()
{
    // The image's reference to the memory is dropped before the memory is unmapped.
    m_image = QImage();
    wl_buffer_destroy(m_buffer);
    munmap(m_memory, m_bytes);
}

// The compositor is done reading, so the buffer may be painted into again.
void ShmBuffer::released(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->m_busy = false; }

} // namespace platform

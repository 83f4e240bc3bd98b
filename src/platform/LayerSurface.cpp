#include "platform/LayerSurface.h"

#include "platform/Platform.h"
#include "platform/ShmBuffer.h"
#include "platform/WaylandDisplay.h"

#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QTransform>
#include <QWidget>
#include <cstring>
#include <wayland-client.h>
#include <wlr-layer-shell-unstable-v1-client.h>

namespace platform {
namespace {

// Buffers in flight at most: one shown, one on its way, one being filled.
constexpr size_t MaxBuffers = 3;
// How soon a surface the compositor closed is made again: never faster than this, even when it keeps
// closing them.
constexpr int RecreateDelayMs = 100;
constexpr uint32_t Magenta = 0x00ff00ffu;

const char* const Namespace = "quorvalen";

// What Qt painted last, in its backing store; null before the first paint or where Qt does not paint
// into an image.
const QImage* paintedImage(const QWidget& widget)
{
    QBackingStore* store = widget.backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    return image->isNull() ? nullptr : image;
}

} // namespace

LayerPlacement layerPlacement(const QRect& geometry, const QRect& area, std::optional<ScreenEdge> reserved)
{
    LayerPlacement p;
    const bool acrossScreen = geometry.left() <= area.left() && geometry.right() >= area.right();
    const bool top = reserved ? *reserved == ScreenEdge::Top : geometry.top() <= area.top();
    const bool bottom = reserved ? *reserved == ScreenEdge::Bottom : geometry.bottom() >= area.bottom();
    if (reserved || (acrossScreen && (top || bottom))) {
        p.anchor = (top ? ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP : ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM)
            | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;
        p.size = QSize(0, geometry.height());
        p.zone = reserved ? geometry.height() : 0;
        return p;
    }
    p.anchor = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT;
    p.size = geometry.size();
    p.margins = QMargins(geometry.left() - area.left(), geometry.top() - area.top(), 0, 0);
    return p;
}

struct LayerSurface::Listener {
    static void configure(void* data, zwlr_layer_surface_v1*, uint32_t serial, uint32_t, uint32_t)
    {
        static_cast<LayerSurface*>(data)->configured(serial);
    }
    // The compositor will not show the surface again (its monitor went away): a new one takes its place
    // a moment later, once the monitors are known again; with none left, when one comes.
    static void closed(void* data, zwlr_layer_surface_v1*)
    {
        auto* surface = static_cast<LayerSurface*>(data);
        surface->destroy();
        QTimer::singleShot(RecreateDelayMs, surface, [surface] { surface->followOutputs(); });
    }
    static void frame(void* data, wl_callback*, uint32_t) { static_cast<LayerSurface*>(data)->frameDone(); }
};

LayerSurface::LayerSurface(WaylandDisplay& display, QWidget& widget)
    : QObject(&widget), m_display(display), m_widget(&widget)
{
    widget.installEventFilter(this);
    if (widget.isVisible())
        create();
}

LayerSurface::~LayerSurface() { destroy(); }

bool LayerSurface::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::Show: create(); break;
    case QEvent::Hide: destroy(); break;
    case QEvent::Move:
    case QEvent::Resize: place(); break;
    case QEvent::UpdateRequest: // Qt is about to paint
        ++m_picture;
        requestDraw();
        break;
    default: break;
    }
    return false;
}

LayerSurface::Placement LayerSurface::placement() const
{
    Placement p;
    const QRect geometry = m_widget->geometry();
    const QScreen* screen = QGuiApplication::screenAt(geometry.center());
    if (!screen)
        screen = m_widget->screen();
    if (const WaylandOutput* output = m_display.outputFor(screen, geometry))
        p.output = output->output;
    p.layer = layerPlacement(geometry, screen ? screen->geometry() : geometry, m_reserved);
    return p;
}

void LayerSurface::create()
{
    // No surface without a monitor to put it on, or without a size: the compositor would close the
    // one and refuse the other (a zero height anchored to one edge breaks the connection).
    if (m_surface || !m_widget || !m_display.layerShell() || !m_display.hasOutputs() || m_widget->geometry().isEmpty())
        return;
    const Placement p = placement();
    m_output = p.output;
    m_surface = wl_compositor_create_surface(m_display.compositor());
    m_layerSurface = zwlr_layer_shell_v1_get_layer_surface(m_display.layerShell(), m_surface, m_output,
                                                           uint32_t(m_layer), Namespace);
    static const zwlr_layer_surface_v1_listener listener{Listener::configure, Listener::closed};
    zwlr_layer_surface_v1_add_listener(m_layerSurface, &listener, this);
    zwlr_layer_surface_v1_set_keyboard_interactivity(m_layerSurface,
                                                     ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    m_configured = false;
    m_inputRegion.reset(); // a new surface takes input everywhere
    place();
}

void LayerSurface::destroy()
{
    if (!m_surface)
        return;
    if (m_frame)
        wl_callback_destroy(std::exchange(m_frame, nullptr));
    zwlr_layer_surface_v1_destroy(std::exchange(m_layerSurface, nullptr));
    wl_surface_destroy(std::exchange(m_surface, nullptr));
    m_buffers.clear();
    m_configured = false;
    m_output = nullptr;
    m_display.flush();
}

void LayerSurface::recreate()
{
    destroy();
    if (m_widget && m_widget->isVisible())
        create();
}

// Layer-surface state applies with the next commit; the compositor answers with a configure.
void LayerSurface::place()
{
    if (m_widget && m_widget->geometry().isEmpty())
        return destroy();
    if (!m_surface)
        return recreate(); // one the bar's size or a monitor kept from being made

    const Placement p = placement();
    if (p.output != m_output)
        return recreate(); // a layer surface stays on the monitor it was made for
    const LayerPlacement& layer = p.layer;
    zwlr_layer_surface_v1_set_anchor(m_layerSurface, layer.anchor);
    zwlr_layer_surface_v1_set_size(m_layerSurface, uint32_t(layer.size.width()), uint32_t(layer.size.height()));
    zwlr_layer_surface_v1_set_exclusive_zone(m_layerSurface, layer.zone);
    zwlr_layer_surface_v1_set_margin(m_layerSurface, layer.margins.top(), layer.margins.right(),
                                     layer.margins.bottom(), layer.margins.left());
    wl_surface_commit(m_surface);
    m_display.flush();
}

void LayerSurface::followOutputs()
{
    if (!m_surface)
        return recreate();
    if (placement().output != m_output) // also when its monitor is gone: no placement names that one
        recreate();
}

void LayerSurface::setReservedEdge(std::optional<ScreenEdge> edge)
{
    if (m_reserved == edge)
        return;
    m_reserved = edge;
    place();
}

void LayerSurface::setLayer(Layer layer)
{
    if (m_layer == layer)
        return;
    m_layer = layer;
    if (!m_layerSurface)
        return;
    if (m_display.layerShellVersion() < ZWLR_LAYER_SURFACE_V1_SET_LAYER_SINCE_VERSION)
        return recreate();
    zwlr_layer_surface_v1_set_layer(m_layerSurface, uint32_t(layer));
    wl_surface_commit(m_surface);
    m_display.flush();
}

void LayerSurface::setAlpha(int alpha)
{
    alpha = std::clamp(alpha, 0, 255);
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    requestDraw();
}

void LayerSurface::setColorKey(bool on)
{
    m_colorKey = on;
    requestDraw();
}

void LayerSurface::setInputTransparent(bool on)
{
    m_inputTransparent = on;
    requestDraw();
}

void LayerSurface::configured(uint32_t serial)
{
    zwlr_layer_surface_v1_ack_configure(m_layerSurface, serial);
    m_configured = true;
    m_dirty = true; // the first configure wants a buffer; a later one may have changed the size
    draw();
}

// Drawn once Qt has painted, that is after the event that asked for the paint.
void LayerSurface::requestDraw()
{
    m_dirty = true;
    if (m_drawQueued)
        return;
    m_drawQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_drawQueued = false;
            draw();
        },
        Qt::QueuedConnection);
}

// At most one picture per frame of the compositor: while one is on its way, the next waits for it.
void LayerSurface::draw()
{
    if (!m_dirty || !m_widget || !m_surface || !m_configured || m_frame)
        return;
    const QImage* painted = paintedImage(*m_widget);
    ShmBuffer* buffer = painted ? freeBuffer(painted->size()) : nullptr;
    if (!buffer)
        return; // drawn when Qt has painted, or at the next frame
    const QRect changed = fillBuffer(*buffer, *painted);
    applyInputRegion(*painted);
    wl_surface_set_buffer_scale(m_surface, std::max(1, qRound(painted->devicePixelRatio())));
    wl_surface_attach(m_surface, buffer->buffer(), 0, 0);
    if (wl_surface_get_version(m_surface) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION)
        wl_surface_damage_buffer(m_surface, changed.x(), changed.y(), changed.width(), changed.height());
    else
        wl_surface_damage(m_surface, 0, 0, INT32_MAX, INT32_MAX);
    m_frame = wl_surface_frame(m_surface);
    static const wl_callback_listener frameListener{Listener::frame};
    wl_callback_add_listener(m_frame, &frameListener, this);
    wl_surface_commit(m_surface);
    buffer->setBusy();
    m_dirty = false;
    m_display.flush();
}

void LayerSurface::frameDone()
{
    wl_callback_destroy(std::exchange(m_frame, nullptr));
    draw();
}

ShmBuffer* LayerSurface::freeBuffer(QSize pixels)
{
    // Buffers of another size or opacity are dropped once the compositor is done with them.
    const bool opaqueBuffer = opaque();
    std::erase_if(m_buffers,
                  [&](const auto& b) { return !b->busy() && (b->size() != pixels || b->opaque() != opaqueBuffer); });
    for (const auto& buffer : m_buffers) {
        if (!buffer->busy())
            return buffer.get();
    }
    if (m_buffers.size() >= MaxBuffers)
        return nullptr;
    std::unique_ptr<ShmBuffer> buffer = ShmBuffer::create(m_display.shm(), pixels, opaqueBuffer);
    if (!buffer)
        return nullptr;
    m_buffers.push_back(std::move(buffer));
    return m_buffers.back().get();
}

// An opaque picture goes across row by row, and into a buffer that has it already, only the strip's
// new stretch (a scroll step); opacity and the colour key go through the alpha channel. The buffer
// is opaque (XRGB) then, which the compositor copies instead of blending.
QRect LayerSurface::fillBuffer(ShmBuffer& buffer, const QImage& painted)
{
    QImage& target = buffer.image();
    const bool plainCopy = opaque()
        && (painted.format() == QImage::Format_RGB32 || painted.format() == QImage::Format_ARGB32_Premultiplied);
    const bool hasPicture = buffer.filledFrom() == m_picture;
    buffer.setFilledFrom(m_picture);
    if (plainCopy && hasPicture && m_strip.picture) {
        const QRect done = paintStrip(target, movingPart());
        return done.isEmpty() ? m_strip.rect.intersected(target.rect()) : done; // damage brings the frame
    }
    if (plainCopy) {
        const size_t rowBytes = size_t(target.width()) * 4;
        for (int y = 0; y < target.height(); ++y)
            std::memcpy(target.scanLine(y), painted.constScanLine(y), rowBytes);
        paintStrip(target);
        return target.rect();
    }
    QImage source = painted.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    source.setDevicePixelRatio(1.0);
    paintStrip(source);
    if (m_colorKey) {
        for (int y = 0; y < source.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(source.scanLine(y));
            for (int x = 0; x < source.width(); ++x) {
                if ((row[x] & 0x00ffffffu) == Magenta)
                    row[x] = 0;
            }
        }
    }
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.setOpacity(m_alpha / 255.0);
    painter.drawImage(QPoint(0, 0), source);
    return target.rect();
}

void LayerSurface::showStrip(const StripStretch& stretch)
{
    // Buffers hold another strip's rows, or rows of other colours: each takes the whole stretch again.
    if (stretch.picture != m_strip.picture || stretch.rect != m_strip.rect || stretch.steadyRows != m_strip.steadyRows)
        ++m_picture;
    m_strip = stretch;
    m_dirty = true;
    draw(); // or at the next frame
}

void LayerSurface::hideStrip(const QImage* picture)
{
    if (m_strip.picture != picture)
        return;
    m_strip = StripStretch();
    ++m_picture; // buffers hold the strip where Qt's picture is to be seen again
}

// The strip's stretch, row by row, clipped to the picture, the target and the part asked for.
QRect LayerSurface::paintStrip(QImage& target, const QRect& part) const
{
    if (!m_strip.picture)
        return {};
    const QImage& picture = *m_strip.picture;
    const QRect& rect = m_strip.rect;
    const QRect area = rect.intersected(target.rect()).intersected(part);
    const int width = std::min(area.width(), picture.width() - m_strip.column);
    if (width <= 0 || m_strip.column < 0)
        return {};
    const int lastRow = std::min(area.bottom(), rect.top() + picture.height() - 1);
    for (int y = area.top(); y <= lastRow; ++y) {
        const uchar* from = picture.constScanLine(y - rect.top()) + size_t(m_strip.column + area.left() - rect.left()) * 4;
        std::memcpy(target.scanLine(y) + size_t(area.left()) * 4, from, size_t(width) * 4);
    }
    return QRect(area.left(), area.top(), width, lastRow - area.top() + 1);
}

QRect LayerSurface::movingPart() const
{
    const QRect& rect = m_strip.rect;
    if (m_strip.movingTop > m_strip.movingBottom) // nothing known to move: all of it, so that a frame comes
        return rect;
    return QRect(rect.left(), rect.top() + m_strip.movingTop, rect.width(), m_strip.movingBottom - m_strip.movingTop + 1);
}

void LayerSurface::applyInputRegion(const QImage& painted)
{
    std::optional<QRegion> wanted;
    if (m_inputTransparent) {
        wanted = QRegion();
    } else if (m_colorKey) {
        const qreal ratio = painted.devicePixelRatio();
        wanted = QTransform::fromScale(1 / ratio, 1 / ratio).map(magentaKeyRegion(painted));
    }
    if (wanted == m_inputRegion)
        return;
    m_inputRegion = wanted;
    if (!wanted) {
        wl_surface_set_input_region(m_surface, nullptr);
        return;
    }
    wl_region* region = wl_compositor_create_region(m_display.compositor());
    for (const QRect& rect : *wanted)
        wl_region_add(region, rect.x(), rect.y(), rect.width(), rect.height());
    wl_surface_set_input_region(m_surface, region);
    wl_region_destroy(region);
}

} // namespace platform

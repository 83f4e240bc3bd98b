/*
 * Routes the platform calls for each window: a window passed to prepareDockWindow() becomes a
 * LayerSurface on the program's own Wayland connection, and later calls for it go to that surface,
 * while any other window falls through to the X11Interface code acting on Qt's window. m_surfaces
 * holds QPointers, so a surface deleted elsewhere reads as null, is skipped, and is pruned on the
 * next prepareDockWindow(). The display's outputsChanged asks each live surface to follow the
 * outputs. The display's pointer finds widgets through a lookup over the same list.
 */
#include "platform/WaylandInterface.h"

#include "platform/LayerSurface.h"
#include "platform/LayerStripPicture.h"
#include "platform/WaylandDisplay.h"
#include "platform/WaylandPointer.h"

#include <QWidget>

namespace platform {

WaylandInterface::WaylandInterface(std::unique_ptr<WaylandDisplay> display) : m_display(std::move(display))
{
    // With the display as context, the connection ends when the display goes, which is after the
    // surfaces in this object's destructor.
    QObject::connect(m_display.get(), &WaylandDisplay::outputsChanged, m_display.get(), [this] {
        for (const QPointer<LayerSurface>& surface : m_surfaces) {
            if (surface)
                surface->followOutputs();
        }
    });
}

WaylandInterface::~WaylandInterface()
{
    // A surface already deleted elsewhere yields null, and deleting null does nothing.
    for (const QPointer<LayerSurface>& surface : m_surfaces)
        delete surface.data(); // before the connection they live on
}

LayerSurface* WaylandInterface::surfaceOf(const QWidget* window) const
{
    for (const QPointer<LayerSurface>& surface : m_surfaces) {
        // A window without a surface gives null, which sends each caller to the Qt path.
        if (surface && surface->widget() == window)
            return surface;
    }
    return nullptr;
}

void WaylandInterface::prepareDockWindow(QWidget* window)
{
    // A second call for the same window keeps its single surface.
    if (!window || surfaceOf(window))
        return;
    window->setWindowFlags(window->windowFlags() | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt paints it as a shown window but puts nothing on screen: the layer surface shows it.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    // Drops entries whose surface was deleted, so the list does not grow with each dock made.
    std::erase_if(m_surfaces, [](const QPointer<LayerSurface>& surface) { return surface.isNull(); });
    m_surfaces.push_back(new LayerSurface(*m_display, *window));
    // Called for every dock; the display replaces the lookup each time but starts reading only
    // once.
    m_display->startDispatching([this](wl_surface* wayland) -> QWidget* {
        for (const QPointer<LayerSurface>& surface : m_surfaces) {
            if (surface && surface->surface() == wayland)
                return surface->widget();
        }
        return nullptr;
    });
}

void WaylandInterface::setDockStaysOnTop(QWidget* dock, bool on)
{
    // A dock on top goes to the top layer, otherwise to the bottom layer; any other window gets
    // Qt's stacking flags.
    if (LayerSurface* surface = surfaceOf(dock))
        surface->setLayer(on ? LayerSurface::Layer::Top : LayerSurface::Layer::Bottom);
    else
        m_qtWindows.setDockStaysOnTop(dock, on);
}

// Only the edge is passed on; a window without a surface reserves nothing.
void WaylandInterface::reserveScreenEdge(QWidget* window, ScreenEdge edge, QRect)
{
    if (LayerSurface* surface = surfaceOf(window))
        surface->setReservedEdge(edge);
}

void WaylandInterface::releaseScreenEdge(QWidget* window)
{
    if (LayerSurface* surface = surfaceOf(window))
        surface->setReservedEdge(std::nullopt);
}

std::optional<int> WaylandInterface::bottomPanelHeight(const QWidget*, const QScreen*) { return 0; }

void WaylandInterface::setWindowOpacity(QWidget* window, int alpha)
{
    if (LayerSurface* surface = surfaceOf(window))
        surface->setAlpha(alpha);
    else
        m_qtWindows.setWindowOpacity(window, alpha);
}

void WaylandInterface::applyMagentaColorKey(QWidget* window)
{
    if (LayerSurface* surface = surfaceOf(window))
        surface->setColorKey(true);
    else
        m_qtWindows.applyMagentaColorKey(window);
}

void WaylandInterface::setInputTransparent(QWidget* window, bool on)
{
    if (LayerSurface* surface = surfaceOf(window))
        surface->setInputTransparent(on);
    else
        m_qtWindows.setInputTransparent(window, on);
}

// A window kept above the others among the layer surfaces (the popup over the bar) goes to the top-most
// layer.
void WaylandInterface::setStaysOnTop(QWidget* window, bool on)
{
    if (LayerSurface* surface = surfaceOf(window))
        surface->setLayer(on ? LayerSurface::Layer::Overlay : LayerSurface::Layer::Top);
    else
        m_qtWindows.setStaysOnTop(window, on);
}

std::unique_ptr<StripPicture> WaylandInterface::stripPicture(const QWidget& strip, QSize size)
{
    // Gets null when the strip's top-level was never made a dock.
    return LayerStripPicture::create(surfaceOf(strip.window()), strip, size);
}

// Known only while the pointer is on one of our surfaces: Wayland has no global pointer position.
QPoint WaylandInterface::pointerPosition() const
{
    // No pointer on the seat, no enter yet, or a leave all report Nowhere.
    return m_display->pointerPosition().value_or(WaylandPointer::Nowhere);
}

} // namespace platform

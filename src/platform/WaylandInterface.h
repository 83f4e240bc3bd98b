#pragma once

// Internal to the platform layer: the implementation on a compositor with the layer shell.

#include "platform/NativeInterface.h"
#include "platform/X11Interface.h"

#include <QPointer>
#include <vector>

namespace platform {

class LayerSurface;
class WaylandDisplay;

// The bar and its popup (every window made a dock) are layer surfaces on the program's own Wayland
// connection (LayerSurface); other windows (dialogs) stay with Qt's platform, whose own flags
// the X11 implementation sets for them.
class WaylandInterface : public NativeInterface {
public:
    explicit WaylandInterface(std::unique_ptr<WaylandDisplay> display);
    ~WaylandInterface() override;

    QString name() const override { return QStringLiteral("layer-shell"); }

    void prepareDockWindow(QWidget* window) override;
    void setDockStaysOnTop(QWidget* dock, bool on) override;
    void reserveScreenEdge(QWidget* window, ScreenEdge edge, QRect barGeometryPx) override;
    void releaseScreenEdge(QWidget* window) override;
    // The compositor stacks exclusive zones itself: a bar anchored at the bottom stands above the
    // panels there, so none is counted.
    std::optional<int> bottomPanelHeight(const QWidget* excluding, const QScreen* screen) override;

    void setWindowOpacity(QWidget* window, int alpha) override;
    void applyMagentaColorKey(QWidget* window) override;
    void setInputTransparent(QWidget* window, bool on) override;
    void setStaysOnTop(QWidget* window, bool on) override;

    // The strip rendered ahead beside the surface: a step shows another stretch of it, Qt paints nothing.
    std::unique_ptr<StripPicture> stripPicture(const QWidget& strip, QSize size) override;
    QPoint pointerPosition() const override;

private:
    LayerSurface* surfaceOf(const QWidget* window) const;

    std::unique_ptr<WaylandDisplay> m_display;
    std::vector<QPointer<LayerSurface>> m_surfaces;
    X11Interface m_qtWindows;
};

} // namespace platform

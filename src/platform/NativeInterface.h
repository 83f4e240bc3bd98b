#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class QScreen;
class QWidget;

namespace platform {

class StripPicture;

enum class ScreenEdge { Top, Bottom };

// What the bar and its popup need from the desktop, behind one interface: docking at an edge with a
// reserved zone on the bar's monitor, stacking, click-through, opacity and a colour key, the strip's
// scrolling surface and the pointer's position. One implementation is in use for the whole run,
// chosen at start-up (configureDisplayConnection): X11 (also under XWayland), or the Wayland layer
// shell on the program's own Wayland connection. The free functions in Platform.h forward here, so
// callers do not see which one runs. The contracts are those of those functions.
class NativeInterface {
public:
    virtual ~NativeInterface() = default;

    // "x11" or "layer-shell", for messages and tests.
    virtual QString name() const = 0;

    virtual void prepareDockWindow(QWidget* window) = 0;
    virtual void setDockStaysOnTop(QWidget* dock, bool on) = 0;
    virtual void reserveScreenEdge(QWidget* window, ScreenEdge edge, QRect barGeometryPx) = 0;
    virtual void releaseScreenEdge(QWidget* window) = 0;
    virtual std::optional<int> bottomPanelHeight(const QWidget* excluding, const QScreen* screen) = 0;

    virtual void setWindowOpacity(QWidget* window, int alpha) = 0;
    virtual void applyMagentaColorKey(QWidget* window) = 0;
    virtual void setInputTransparent(QWidget* window, bool on) = 0;
    virtual void setStaysOnTop(QWidget* window, bool on) = 0;

    // A picture of the strip (see StripPicture) of size pixels, or null where the strip is scrolled by
    // Qt's painting instead.
    virtual std::unique_ptr<StripPicture> stripPicture(const QWidget& strip, QSize size) = 0;

    // The pointer in logical screen pixels.
    virtual QPoint pointerPosition() const = 0;
};

// The implementation in use: X11 unless start-up chose another.
NativeInterface& nativeInterface();
// Puts implementation in use for the rest of the run (start-up, and tests of the interface's callers);
// returns the one it replaces, null while that is the built-in X11 one.
std::unique_ptr<NativeInterface> setNativeInterface(std::unique_ptr<NativeInterface> implementation);

} // namespace platform

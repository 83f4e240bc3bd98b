/*
 * Forwards each desktop call to the implementation in use: a replacement kept in a function-local
 * unique_ptr, otherwise a function-local X11Interface built on first use. Callers never hold the
 * replacement, so it lives until it is swapped out or the program ends.
 */
#include "platform/Platform.h"

#include "platform/X11Interface.h"

namespace platform {
namespace {

X11Interface& builtIn()
{
    static X11Interface x11;
    return x11;
}

std::unique_ptr<NativeInterface>& chosen()
{
    static std::unique_ptr<NativeInterface> implementation;
    return implementation;
}

} // namespace

// While nothing has been set, the X11 object answers, so no call ever finds the interface missing.
NativeInterface& nativeInterface() { return chosen() ? *chosen() : builtIn(); }

std::unique_ptr<NativeInterface> setNativeInterface(std::unique_ptr<NativeInterface> implementation)
{
    // After the swap, implementation holds the previous replacement, which is what gets returned;
    // passing null goes back to the built-in X11 one.
    std::swap(chosen(), implementation);
    return implementation;
}

// --- the free functions, for callers that need not know which implementation runs ---

void setWindowOpacity(QWidget* window, int alpha) { nativeInterface().setWindowOpacity(window, alpha); }
void applyMagentaColorKey(QWidget* window) { nativeInterface().applyMagentaColorKey(window); }
void setInputTransparent(QWidget* window, bool on) { nativeInterface().setInputTransparent(window, on); }
void setStaysOnTop(QWidget* window, bool on) { nativeInterface().setStaysOnTop(window, on); }
void prepareDockWindow(QWidget* window) { nativeInterface().prepareDockWindow(window); }
void setDockStaysOnTop(QWidget* dock, bool on) { nativeInterface().setDockStaysOnTop(dock, on); }

void reserveScreenEdge(QWidget* window, ScreenEdge edge, QRect barGeometryPx)
{
    nativeInterface().reserveScreenEdge(window, edge, barGeometryPx);
}

void releaseScreenEdge(QWidget* window) { nativeInterface().releaseScreenEdge(window); }

std::optional<int> bottomPanelHeight(const QWidget* excluding, const QScreen* screen)
{
    return nativeInterface().bottomPanelHeight(excluding, screen);
}

} // namespace platform

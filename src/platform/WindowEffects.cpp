#include "platform/Platform.h"
#include "platform/X11Connection.h"
#include "platform/X11Interface.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>

namespace platform {
namespace {

// Qt leaves some window requests in its output buffer until the event loop runs again; callers
// expect the effect at once (another client may look right after). A flush only sends them: the
// round trip makes sure the server has carried them out before anyone else asks.
void flushX11()
{
    if (xcb_connection_t* connection = x11Connection())
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// The flag goes through the QWindow: changing it on the QWidget recreates the X window, which drops
// its input under openbox and its strut.
void setWindowFlag(QWidget* window, Qt::WindowType flag, bool on)
{
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle || handle->flags().testFlag(flag) == on)
        return;
    handle->setFlag(flag, on);
    flushX11();
}

// Before the native window exists a stacking hint goes with the widget's flags. Changing it on a
// native window that is not mapped yet would make Qt recreate the X window when it is shown, and the
// properties already written on it (struts, dock states) would be lost.
void setStackingHint(QWidget* window, Qt::WindowType hint, bool on)
{
    if (window && !window->windowHandle()) {
        window->setWindowFlag(hint, on);
        return;
    }
    setWindowFlag(window, hint, on);
}

} // namespace

void X11Interface::setWindowOpacity(QWidget* window, int alpha)
{
    if (!window)
        return;
    // Qt does not paint a window while its opacity is 0; repaint it whole once it can be seen.
    const bool becomesVisible = window->windowOpacity() == 0.0 && alpha > 0;
    window->setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0);
    if (becomesVisible)
        window->update();
    flushX11();
}

QRegion magentaKeyRegion(const QImage& image)
{
    return QRegion(QBitmap::fromImage(image.createMaskFromColor(qRgb(255, 0, 255), Qt::MaskInColor)));
}

void X11Interface::applyMagentaColorKey(QWidget* window)
{
    if (!window)
        return;
    // Rendered at one image pixel per logical pixel, as the mask is in logical pixels; the old mask
    // is ignored so that a new picture is keyed whole.
    QImage image(window->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    window->render(&image, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    window->setMask(magentaKeyRegion(image));
    // What Qt painted while the old shape stood was cut to it; where the new shape shows more, the
    // server would show what it kept from before (a tail's magenta at its earlier place). Paint it all.
    window->repaint();
    flushX11();
}

void X11Interface::setInputTransparent(QWidget* window, bool on) { setWindowFlag(window, Qt::WindowTransparentForInput, on); }

void X11Interface::setStaysOnTop(QWidget* window, bool on) { setStackingHint(window, Qt::WindowStaysOnTopHint, on); }

void X11Interface::setDockStaysOnTop(QWidget* dock, bool on)
{
    setStackingHint(dock, Qt::WindowStaysOnBottomHint, !on);
    setStackingHint(dock, Qt::WindowStaysOnTopHint, on);
}

namespace {

// The window that had the keyboard before, kept on the window that took it.
const char* const PreviousFocus = "quorvalenPreviousFocus";

xcb_window_t keyboardFocus(xcb_connection_t* connection)
{
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t window = focus ? focus->focus : xcb_window_t(XCB_NONE);
    free(focus);
    return window;
}

} // namespace

void takeKeyboardFocus(QWidget* window)
{
    if (!window || !window->windowHandle())
        return;
    if (xcb_connection_t* connection = x11Connection()) {
        const xcb_window_t focus = keyboardFocus(connection);
        if (focus != xcb_window_t(window->winId()))
            window->setProperty(PreviousFocus, quint64(focus));
    }
    setWindowFlag(window, Qt::WindowDoesNotAcceptFocus, false);
    window->activateWindow();
    // Window managers may keep the keyboard from a dock; the user asked for it, so it goes there.
    if (xcb_connection_t* connection = x11Connection()) {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()), XCB_CURRENT_TIME);
        flushX11();
    }
}

void returnKeyboardFocus(QWidget* window)
{
    if (!window)
        return;
    setWindowFlag(window, Qt::WindowDoesNotAcceptFocus, true);
    const xcb_window_t previous = xcb_window_t(window->property(PreviousFocus).toULongLong());
    window->setProperty(PreviousFocus, QVariant());
    xcb_connection_t* connection = x11Connection();
    // Only a keyboard the window still holds goes back: another window the user chose keeps it.
    if (!connection || keyboardFocus(connection) != xcb_window_t(window->winId()))
        return;
    // A window that has gone since is no error: the keyboard then goes where the pointer is.
    xcb_get_window_attributes_reply_t* exists = previous > XCB_INPUT_FOCUS_FOLLOW_KEYBOARD
        ? xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, previous), nullptr)
        : nullptr;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT,
                        exists ? previous : xcb_window_t(XCB_INPUT_FOCUS_POINTER_ROOT), XCB_CURRENT_TIME);
    free(exists);
    flushX11();
}

} // namespace platform

#include "platform/Platform.h"
#include "platform/X11Connection.h"
#include "platform/X11Interface.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

// Docking over EWMH: the bar is a dock-type window, and its reservation is a strut, which the
// window manager subtracts from the work area that other windows are placed and maximised in.
namespace platform {
namespace {

using Cardinals = std::vector<uint32_t>;

constexpr uint32_t AllDesktops = 0xFFFFFFFF;
constexpr int DockType = 0x4; // QXcbWindow::Dock

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

xcb_window_t rootWindow(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Asked each time: the root window grows and shrinks with the monitors.
int rootHeight(xcb_connection_t* connection)
{
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, rootWindow(connection)), nullptr);
    const int height = reply ? reply->height : 0;
    std::free(reply);
    return height;
}

// The 32-bit items of a window property; nullopt when the window does not have it.
std::optional<Cardinals> property32(xcb_connection_t* connection, xcb_window_t window, const char* name)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, atom(connection, name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr);
    std::optional<Cardinals> items;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        items.emplace(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return items;
}

void setProperty32(xcb_connection_t* connection, xcb_window_t window, const char* name, xcb_atom_t type,
                   const Cardinals& items)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(connection, name), type, 32,
                        uint32_t(items.size()), items.data());
}

// Written on the withdrawn window: Qt merges its own states into what it finds there when it maps
// the window, and the window manager reads both properties at that moment.
void addDockStates(xcb_connection_t* connection, xcb_window_t window)
{
    Cardinals states = property32(connection, window, "_NET_WM_STATE").value_or(Cardinals());
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t state = atom(connection, name);
        if (std::find(states.begin(), states.end(), state) == states.end())
            states.push_back(state);
    }
    setProperty32(connection, window, "_NET_WM_STATE", XCB_ATOM_ATOM, states);
    setProperty32(connection, window, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL, {AllDesktops});
    xcb_flush(connection);
}

void writeStrut(xcb_connection_t* connection, QWidget* window, ScreenEdge edge, const QRect& barGeometryPx);

// Everything that goes on the X window is written when the window is about to be mapped: its
// native window exists by then, and the window manager clears the states and the desktop whenever
// the window is hidden (EWMH asks it to), so they are written again before every showing.
// Creating the native window any earlier, before the caller has placed the bar, leaves Qt with a
// stale idea of the window's position, and a later move to that position is then silently lost.
// A reservation asked for before the showing waits here for the same moment.
class DockSetter : public QObject {
public:
    using QObject::QObject;

    struct Reservation {
        ScreenEdge edge;
        QRect barGeometryPx;
    };
    std::optional<Reservation> pending;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        xcb_connection_t* connection = x11Connection();
        if (event->type() != QEvent::Show || event->spontaneous() || !connection || !window->windowHandle())
            return false;
        // Qt's xcb window rewrites its type from this property at every flag change (stays on top,
        // click-through); the attribute writes it now.
        window->windowHandle()->setProperty("_q_xcb_wm_window_type", DockType);
        window->setAttribute(Qt::WA_X11NetWmWindowTypeDock);
        addDockStates(connection, xcb_window_t(window->internalWinId()));
        if (pending)
            writeStrut(connection, window, pending->edge, pending->barGeometryPx);
        return false;
    }
};

// The dock setter that prepareDockWindow gave the window, if any.
DockSetter* dockSetterOf(QWidget* window)
{
    for (QObject* child : window->children()) {
        if (auto* setter = dynamic_cast<DockSetter*>(child))
            return setter;
    }
    return nullptr;
}

// X works in device pixels; Qt scales logical ones about the top-left corner of the screen.
QRect toDevicePixels(const QRect& logical, const QScreen* screen)
{
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    const QPointF origin = screen ? QPointF(screen->geometry().topLeft()) : QPointF();
    const QPointF topLeft = (QPointF(logical.topLeft()) - origin) * ratio + origin;
    return QRect(topLeft.toPoint(), (QSizeF(logical.size()) * ratio).toSize());
}

QRect devicePixelGeometry(const QScreen* screen) { return toDevicePixels(screen->geometry(), screen); }

// How far up into the screen (device pixels) the bottom strut of a client reaches. A strut counts
// from the bottom of the root window, which may lie below the screen's bottom with several monitors.
int bottomStrutInto(xcb_connection_t* connection, xcb_window_t client, const QRect& screen, int rootBottom)
{
    qint64 strut = 0;
    qint64 start = screen.left();
    qint64 end = screen.right();
    // The partial form, when there is one, is the one that counts.
    const Cardinals partial = property32(connection, client, "_NET_WM_STRUT_PARTIAL").value_or(Cardinals());
    if (partial.size() >= 12) {
        strut = partial[3];
        start = partial[10];
        end = partial[11];
    } else if (const Cardinals full = property32(connection, client, "_NET_WM_STRUT").value_or(Cardinals());
               full.size() >= 4) {
        strut = full[3];
    }
    if (end < screen.left() || start > screen.right())
        return 0;
    return int(std::clamp<qint64>(strut - (rootBottom - screen.bottom()), 0, screen.height()));
}

// The highest bottom strut among the window manager's clients but excluded, in device pixels;
// nullopt without an EWMH window manager to list them.
std::optional<int> bottomStrutHeight(const QScreen* screen, xcb_window_t excluded)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const std::optional<Cardinals> clients =
        property32(connection, rootWindow(connection), "_NET_CLIENT_LIST");
    if (!clients)
        return std::nullopt;
    const QRect screenArea = devicePixelGeometry(screen);
    const int rootBottom = rootHeight(connection) - 1;
    int height = 0;
    for (const uint32_t client : *clients) {
        if (client != excluded)
            height = std::max(height, bottomStrutInto(connection, client, screenArea, rootBottom));
    }
    return height;
}

// The strip a strut of the bar would keep free, from the bar to the X screen's edge, in logical pixels.
QRect reservedStrip(ScreenEdge edge, const QRect& bar)
{
    if (edge == ScreenEdge::Top)
        return QRect(QPoint(bar.left(), 0), bar.bottomRight());
    return QRect(bar.topLeft(), QPoint(bar.right(), QWIDGETSIZE_MAX));
}

// Another monitor inside that strip would lose its area to the bar's monitor.
bool stripCoversAnotherMonitor(ScreenEdge edge, const QRect& bar)
{
    const QRect strip = reservedStrip(edge, bar);
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        return !screen->geometry().contains(bar.center()) && screen->geometry().intersects(strip);
    });
}

void deleteStrut(xcb_connection_t* connection, xcb_window_t xid)
{
    xcb_delete_property(connection, xid, atom(connection, "_NET_WM_STRUT_PARTIAL"));
    xcb_delete_property(connection, xid, atom(connection, "_NET_WM_STRUT"));
    xcb_flush(connection);
}

void writeStrut(xcb_connection_t* connection, QWidget* window, ScreenEdge edge, const QRect& barGeometryPx)
{
    if (stripCoversAnotherMonitor(edge, barGeometryPx))
        return deleteStrut(connection, xcb_window_t(window->winId()));
    const QRect bar = toDevicePixels(barGeometryPx, window->screen());
    const uint32_t left = uint32_t(std::max(0, bar.left()));
    const uint32_t right = uint32_t(std::max(0, bar.right()));
    // left, right, top, bottom, then the start and end of each: y for the sides, x for top and bottom.
    Cardinals partial(12, 0);
    if (edge == ScreenEdge::Top) {
        partial[2] = uint32_t(std::max(0, bar.bottom() + 1));
        partial[8] = left;
        partial[9] = right;
    } else {
        partial[3] = uint32_t(std::max(0, rootHeight(connection) - bar.top()));
        partial[10] = left;
        partial[11] = right;
    }
    const xcb_window_t xid = xcb_window_t(window->winId());
    setProperty32(connection, xid, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL, partial);
    // For window managers that know only the older, full-width form.
    const Cardinals full(partial.begin(), partial.begin() + 4);
    setProperty32(connection, xid, "_NET_WM_STRUT", XCB_ATOM_CARDINAL, full);
    xcb_flush(connection);
}

} // namespace

void X11Interface::prepareDockWindow(QWidget* window)
{
    if (!window)
        return;
    window->setWindowFlags(window->windowFlags() | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->installEventFilter(new DockSetter(window));
}

void X11Interface::reserveScreenEdge(QWidget* window, ScreenEdge edge, QRect barGeometryPx)
{
    xcb_connection_t* connection = x11Connection();
    if (!window || !connection)
        return;
    if (DockSetter* setter = dockSetterOf(window)) {
        setter->pending = DockSetter::Reservation{edge, barGeometryPx};
        if (!window->isVisible())
            return; // written when the window is shown
    }
    writeStrut(connection, window, edge, barGeometryPx);
}

void X11Interface::releaseScreenEdge(QWidget* window)
{
    if (DockSetter* setter = window ? dockSetterOf(window) : nullptr)
        setter->pending.reset();
    xcb_connection_t* connection = x11Connection();
    if (!window || !connection || !window->internalWinId())
        return;
    deleteStrut(connection, xcb_window_t(window->internalWinId()));
}

std::optional<int> X11Interface::bottomPanelHeight(const QWidget* excluding, const QScreen* screen)
{
    if (!screen)
        screen = excluding && excluding->screen() ? excluding->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    const xcb_window_t excluded = excluding ? xcb_window_t(excluding->internalWinId()) : 0;
    if (const std::optional<int> height = bottomStrutHeight(screen, excluded))
        return qRound(*height / screen->devicePixelRatio());
    // Qt's work area, which counts our own reservation too when it has one.
    return screen->geometry().bottom() - screen->availableGeometry().bottom();
}

} // namespace platform

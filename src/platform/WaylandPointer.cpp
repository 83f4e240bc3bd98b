#include "platform/WaylandPointer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>
#include <QWindow>
#include <linux/input-event-codes.h>
#include <wayland-client.h>

namespace platform {
namespace {

Qt::MouseButton qtButton(uint32_t code)
{
    switch (code) {
    case BTN_LEFT: return Qt::LeftButton;
    case BTN_RIGHT: return Qt::RightButton;
    case BTN_MIDDLE: return Qt::MiddleButton;
    case BTN_SIDE: return Qt::BackButton;
    case BTN_EXTRA: return Qt::ForwardButton;
    default: return Qt::NoButton;
    }
}

// Qt's wheel unit: 120 per step of a wheel with steps; a step is some 15 in the protocol's units.
constexpr int AngleUnitsPerStep = 120;
constexpr double AngleUnitsPerAxisUnit = 8.0;

WaylandPointer& self(void* data) { return *static_cast<WaylandPointer*>(data); }

} // namespace

struct WaylandPointer::Listener {
    static void enter(void* data, wl_pointer*, uint32_t, wl_surface* surface, wl_fixed_t x, wl_fixed_t y)
    {
        self(data).enter(surface, QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y)));
    }
    static void leave(void* data, wl_pointer*, uint32_t, wl_surface*) { self(data).leave(); }
    static void motion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y)
    {
        self(data).motion(QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y)));
    }
    static void button(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t code, uint32_t state)
    {
        self(data).button(code, state == WL_POINTER_BUTTON_STATE_PRESSED);
    }
    static void axis(void* data, wl_pointer*, uint32_t, uint32_t axis, wl_fixed_t value)
    {
        self(data).axis(axis, wl_fixed_to_double(value));
    }
    static void frame(void*, wl_pointer*) {}
    static void axisSource(void*, wl_pointer*, uint32_t) {}
    static void axisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
    static void axisDiscrete(void* data, wl_pointer*, uint32_t axis, int32_t steps)
    {
        if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL)
            self(data).m_discrete = steps;
    }
};

WaylandPointer::WaylandPointer(wl_seat* seat, WidgetOf widgetOf)
    : m_pointer(wl_seat_get_pointer(seat)), m_widgetOf(std::move(widgetOf))
{
    static const wl_pointer_listener listener{
        Listener::enter, Listener::leave,      Listener::motion,   Listener::button,       Listener::axis,
        Listener::frame, Listener::axisSource, Listener::axisStop, Listener::axisDiscrete, nullptr,
    };
    wl_pointer_add_listener(m_pointer, &listener, this);
}

WaylandPointer::~WaylandPointer()
{
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(m_pointer)) >= WL_POINTER_RELEASE_SINCE_VERSION)
        wl_pointer_release(m_pointer);
    else
        wl_pointer_destroy(m_pointer);
}

// Events go to the top-level's window, which hands them to the child under the pointer, tracks
// enter and leave between children, and keeps a pressed child as the receiver until the release,
// as it does for the events of Qt's own connection.
void WaylandPointer::enter(wl_surface* surface, QPointF local)
{
    m_widget = m_widgetOf(surface);
    m_buttons = Qt::NoButton;
    m_local = local;
    if (!m_widget || !m_widget->windowHandle())
        return;
    m_global = m_widget->geometry().topLeft() + local.toPoint();
    QEnterEvent event(local, local, QPointF(*m_global));
    QCoreApplication::sendEvent(m_widget->windowHandle(), &event);
}

// Wayland tells no client where the pointer is outside its surfaces: from here on it is nowhere near
// them, which is what those who ask need to know (the bar tidies up once the pointer has left it).
void WaylandPointer::leave()
{
    if (m_widget && m_widget->windowHandle()) {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(m_widget->windowHandle(), &event);
    }
    m_widget = nullptr;
    m_buttons = Qt::NoButton;
    m_global = Nowhere;
}

void WaylandPointer::motion(QPointF local)
{
    m_local = local;
    send(QEvent::MouseMove, Qt::NoButton);
}

void WaylandPointer::button(uint32_t code, bool pressed)
{
    const Qt::MouseButton which = qtButton(code);
    if (which == Qt::NoButton)
        return;
    m_buttons.setFlag(which, pressed);
    if (!pressed) {
        send(QEvent::MouseButtonRelease, which);
        return;
    }
    // As Qt hands them to widgets: the second press of a double-click arrives as the double-click only.
    if (isDoubleClick(which)) {
        send(QEvent::MouseButtonDblClick, which);
        m_lastPress = Qt::NoButton; // a third press starts again
        return;
    }
    send(QEvent::MouseButtonPress, which);
    m_lastPress = which;
    m_lastPressMs = QDateTime::currentMSecsSinceEpoch();
    m_lastPressAt = m_local;
}

bool WaylandPointer::isDoubleClick(Qt::MouseButton button) const
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    return button == m_lastPress
        && QDateTime::currentMSecsSinceEpoch() - m_lastPressMs < hints->mouseDoubleClickInterval()
        && (m_local - m_lastPressAt).manhattanLength() <= hints->mouseDoubleClickDistance();
}

void WaylandPointer::axis(uint32_t axis, double value)
{
    const int discrete = std::exchange(m_discrete, 0);
    if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL || !m_widget || !m_widget->windowHandle())
        return;
    const int angle = discrete != 0 ? -discrete * AngleUnitsPerStep : int(-value * AngleUnitsPerAxisUnit);
    QWheelEvent event(m_local, QPointF(*m_global), QPoint(), QPoint(0, angle), m_buttons, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_widget->windowHandle(), &event);
}

void WaylandPointer::send(QEvent::Type type, Qt::MouseButton button)
{
    if (!m_widget || !m_widget->windowHandle())
        return;
    m_global = m_widget->geometry().topLeft() + m_local.toPoint();
    QMouseEvent event(type, m_local, m_local, QPointF(*m_global), button, m_buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(m_widget->windowHandle(), &event);
}

} // namespace platform

#pragma once

// Internal to the platform layer: the seat's pointer on the program's own Wayland connection, its
// events handed to the widgets our layer surfaces show as Qt's own mouse events would be.

#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

struct wl_pointer;
struct wl_seat;
struct wl_surface;

namespace platform {

class WaylandPointer {
public:
    using WidgetOf = std::function<QWidget*(wl_surface*)>;

    WaylandPointer(wl_seat* seat, WidgetOf widgetOf);
    ~WaylandPointer();
    WaylandPointer(const WaylandPointer&) = delete;
    WaylandPointer& operator=(const WaylandPointer&) = delete;

    // Where the pointer is on one of our surfaces, in logical screen pixels; Nowhere once it left them,
    // nullopt before it first came.
    std::optional<QPoint> globalPosition() const { return m_global; }
    static constexpr QPoint Nowhere{-1000000, -1000000};

private:
    struct Listener;
    void enter(wl_surface* surface, QPointF local);
    void leave();
    void motion(QPointF local);
    void button(uint32_t code, bool pressed);
    void axis(uint32_t axis, double value);
    void send(QEvent::Type type, Qt::MouseButton button);
    bool isDoubleClick(Qt::MouseButton button) const;

    wl_pointer* m_pointer;
    WidgetOf m_widgetOf;
    QPointer<QWidget> m_widget; // the top-level under the pointer
    QPointF m_local;
    std::optional<QPoint> m_global;
    Qt::MouseButtons m_buttons;
    int m_discrete = 0; // the wheel's steps announced for the axis event that follows
    // The last press, for telling a double-click.
    Qt::MouseButton m_lastPress = Qt::NoButton;
    qint64 m_lastPressMs = 0;
    QPointF m_lastPressAt;
};

} // namespace platform

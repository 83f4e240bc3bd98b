#pragma once

#include <QObject>
#include <QTimer>

// A window timer with an interval and an enabled switch: it ticks every interval while it is enabled
// and its interval is above 0. Tests switch all tick timers to manual driving, so that nothing ticks
// on its own and each tick is run by calling the handler directly.
class TickTimer : public QObject {
    Q_OBJECT
public:
    TickTimer(int intervalMs, bool enabled, QObject* parent = nullptr);

    int interval() const { return m_interval; }
    // Setting the interval restarts the count, as assigning a window timer's interval does; 0 stops it.
    void setInterval(int ms);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Enabled with an interval above 0: the timer is running.
    bool isRunning() const { return m_enabled && m_interval > 0; }

    static void setManualDriving(bool manual);

Q_SIGNALS:
    void tick();

private:
    void apply();

    QTimer m_timer;
    int m_interval;
    bool m_enabled;
};

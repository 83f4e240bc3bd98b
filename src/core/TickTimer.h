#pragma once

#include "core/TickSchedule.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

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

    // A paced timer wakes only for the ticks that matter: after each wake it asks ticksUntilDue how
    // many ticks from now the next one is that changes something, sleeps until that tick falls due
    // and then ticks once for every tick due, so the count of ticks over time stays the same.
    void setPacing(std::function<int()> ticksUntilDue);
    // Asks the pacing again now, for a change that moves the next tick that matters (a new speed),
    // keeping the grid the ticks fall due on; a timer that is not running or not paced is left alone.
    void replan();

Q_SIGNALS:
    void tick();

private:
    void apply();
    void onTimeout();
    void wakeForTick(int ticksAhead);

    QTimer m_timer;
    std::function<int()> m_ticksUntilDue;
    QElapsedTimer m_clock;
    TickSchedule m_schedule;
    int m_planned = 1;
    quint64 m_starts = 0; // counts (re)starts, so a tick handler that restarts the timer ends a catch-up
    int m_interval;
    bool m_enabled;
};

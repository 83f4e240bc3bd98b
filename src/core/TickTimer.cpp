/*
 * Drives a QTimer that either repeats every interval or, once pacing is set, runs single-shot and
 * sleeps until the next tick that matters on a TickSchedule grid. Every change of interval,
 * enabled state or pacing goes through apply, which restarts the grid and raises a restart
 * counter. On a paced wake, onTimeout emits one tick for each tick due, and stops early if a
 * handler restarted the timer.
 */
#include "core/TickTimer.h"

#include "core/Seams.h"

TickTimer::TickTimer(int intervalMs, bool enabled, QObject* parent)
    : QObject(parent), m_interval(intervalMs), m_enabled(enabled)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TickTimer::onTimeout);
    m_clock.start();
    apply();
}

void TickTimer::setInterval(int ms)
{
    m_interval = ms;
    apply();
}

void TickTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return; // enabling a running timer changes nothing
    m_enabled = enabled;
    apply();
}

void TickTimer::setPacing(std::function<int()> ticksUntilDue)
{
    m_ticksUntilDue = std::move(ticksUntilDue);
    m_timer.setSingleShot(bool(m_ticksUntilDue));
    apply();
}

void TickTimer::replan()
{
    if (m_ticksUntilDue && m_timer.isActive())
        wakeForTick(m_ticksUntilDue());
}

void TickTimer::apply()
{
    ++m_starts;
    if (!isRunning() || seams::manualTimers()) {
        m_timer.stop();
    } else if (m_ticksUntilDue) {
        m_schedule.start(m_clock.nsecsElapsed(), m_interval);
        wakeForTick(1); // the first tick as always; the pacing applies from then on
    } else {
        m_timer.start(m_interval);
    }
}

void TickTimer::wakeForTick(int ticksAhead)
{
    m_planned = std::max(1, ticksAhead);
    const qint64 waitNs = m_schedule.dueNs(m_planned) - m_clock.nsecsElapsed();
    // The wait is rounded up to whole milliseconds so the wake never comes before the tick is due:
    // 1.2 ms left waits 2 ms.
    m_timer.start(int(std::max<qint64>(0, (waitNs + 999999) / 1000000)));
}

void TickTimer::onTimeout()
{
    if (!m_ticksUntilDue) {
        Q_EMIT tick();
        return;
    }
    const quint64 starts = m_starts;
    const int ticks = m_schedule.ticksToRun(m_clock.nsecsElapsed(), m_planned);
    for (int i = 0; i < ticks; ++i) {
        Q_EMIT tick();
        if (m_starts != starts)
            return; // the handler stopped or restarted the timer
        m_schedule.ran(1, m_clock.nsecsElapsed());
    }
    wakeForTick(m_ticksUntilDue());
}

#include "core/TickTimer.h"

namespace {
bool manualDriving = false;
}

TickTimer::TickTimer(int intervalMs, bool enabled, QObject* parent)
    : QObject(parent), m_interval(intervalMs), m_enabled(enabled)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TickTimer::tick);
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

void TickTimer::setManualDriving(bool manual) { manualDriving = manual; }

void TickTimer::apply()
{
    if (isRunning() && !manualDriving)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

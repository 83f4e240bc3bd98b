/*
 * Ticks fall due at the start plus whole multiples of the interval; only the start, the interval
 * and the count of ticks run are kept.
 */
#include "core/TickSchedule.h"

#include <algorithm>

void TickSchedule::start(qint64 nowNs, int intervalMs)
{
    m_startNs = nowNs;
    m_intervalNs = qint64(intervalMs) * 1000000;
    m_ran = 0;
}

qint64 TickSchedule::dueNs(int ticksAhead) const { return m_startNs + (m_ran + ticksAhead) * m_intervalNs; }

int TickSchedule::ticksToRun(qint64 nowNs, int plannedTicks) const
{
    // This is whole intervals elapsed minus ticks already run: with a 100 ms grid, 350 ms in and 1
    // run, 2 are due.
    const qint64 due = (nowNs - m_startNs) / m_intervalNs - m_ran;
    return int(std::clamp<qint64>(due, plannedTicks, plannedTicks + MaxCatchUp));
}

void TickSchedule::ran(int ticks, qint64 nowNs)
{
    m_ran += ticks;
    if (dueNs(0) + MaxCatchUp * m_intervalNs < nowNs)
        start(nowNs, int(m_intervalNs / 1000000));
}

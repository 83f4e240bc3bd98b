#pragma once

#include <QtGlobal>

// The ticks of a timer that does not wake for every tick: ticks fall due on a fixed grid of
// intervals from the moment the timer started, so waking late or skipping ticks never slows the
// count down. Times are nanoseconds on any monotonic clock.
class TickSchedule {
public:
    // The most ticks a late wake catches up on; beyond that the grid starts again, so that a stalled
    // process resumes where it stopped instead of leaping.
    static constexpr int MaxCatchUp = 10;

    void start(qint64 nowNs, int intervalMs);
    // When the tick that many ticks after the last one run falls due.
    qint64 dueNs(int ticksAhead) const;
    // How many ticks to run at a wake at nowNs planned for the tick plannedTicks ahead: at least
    // the planned ones (a timer may wake a little early), all that are due if it woke late.
    int ticksToRun(qint64 nowNs, int plannedTicks) const;
    // Counts ticks as run; after a catch-up beyond MaxCatchUp the grid restarts at nowNs.
    void ran(int ticks, qint64 nowNs);

private:
    qint64 m_startNs = 0;
    qint64 m_intervalNs = 0;
    qint64 m_ran = 0;
};

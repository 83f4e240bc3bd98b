#pragma once

#include <QtGlobal>
#include <limits>

// State shared by the windows and timers of one run (the bar's own state is the Ticker's). Nothing
// here is saved; every field starts at zero, false or empty when the process starts.
struct RuntimeState {
    bool CustomPromptActive = false; // the bar scrolls the custom prompt instead of feed items
    bool ScheduleArmed = false;      // the timed display may fire at its next due moment
    float DefaultGradientAngle = 0;  // given to every gradient painter when it is created
    qint16 RoundCount = 0;           // rounds since the bar was last loaded
    qint16 SecondCount = 0;          // seconds since the bar was last loaded
    qint32 MinuteCount = 0;          // seconds counted by the every-N-minutes schedule
};

RuntimeState& state();
// Everything back to its start value (for tests).
void resetState();

// Adds one to a 16-bit counter that stops at its largest value instead of wrapping.
inline void incrementSaturating(qint16& counter)
{
    if (counter < std::numeric_limits<qint16>::max())
        ++counter;
}

#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <limits>

// State shared by the windows and timers of one run. Nothing here is saved; every field starts at
// zero, false or empty when the process starts.
struct RuntimeState {
    bool TickerShown = false;        // the bar is meant to be visible: direction of its fades
    qint16 TickerAlpha = 0;          // the bar's opacity during fades, 0..255
    bool TickerFadedOut = false;     // the bar has finished fading out
    bool SummaryActive = false;      // the summary popup is wanted: direction of its fade
    qint16 SummaryAlpha = 0;         // the popup's opacity during fades
    bool CustomPromptActive = false; // the bar scrolls the custom prompt instead of feed items
    bool ScheduleArmed = false;      // the timed display may fire at its next due moment
    float DefaultGradientAngle = 0;  // given to every gradient painter when it is created
    float GradientAngle = 0;         // shared by every gradient painter, [0, 360)
    qint32 GradientColor1 = 0;       // shared gradient colours, 0x00BBGGRR
    qint32 GradientColor2 = 0;
    std::array<QString, 256> ItemLinks; // link of the title with the same index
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

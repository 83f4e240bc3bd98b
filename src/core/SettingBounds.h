#pragma once

#include <QtGlobal>
#include <algorithm>
#include <cmath>

// The settings that are edited in steps: stored value = factor × step + offset, step 0..10. The
// settings dialog's sliders show the steps; anything else that changes these settings (the bar
// itself) keeps to the same steps.
struct SettingSteps {
    qint16 factor;
    qint16 offset = 0;
    static constexpr int MinStep = 0;
    static constexpr int MaxStep = 10;

    constexpr qint16 value(int step) const { return qint16(factor * std::clamp(step, MinStep, MaxStep) + offset); }
    // A stored value within the ends as it is (between two steps too); one beyond them (a hand-edited
    // file) at the nearer end.
    constexpr qint16 bounded(qint16 stored) const { return std::clamp(stored, value(MinStep), value(MaxStep)); }
    // The step nearest to a stored value, rounded half to even; a value beyond the steps (a
    // hand-edited file) gives the nearer end.
    int step(double stored) const
    {
        const double position = std::nearbyint((stored - offset) / factor);
        return int(std::clamp(position, double(MinStep), double(MaxStep)));
    }
};

namespace settingsteps {
inline constexpr SettingSteps Speed{4};             // scrollSpeed, twips a scroll tick
inline constexpr SettingSteps Height{120};          // barHeight, twips
inline constexpr SettingSteps TitleTop{20};         // titleTop, twips
inline constexpr SettingSteps SummaryHeight{340};   // summaryTextHeight, twips
inline constexpr SettingSteps Shadow{4};            // shadowDepth, twips
inline constexpr SettingSteps Opacity{20, 55};      // barOpacity and summaryOpacity, 55..255
} // namespace settingsteps

// maxShows: each headline is shown at most this many times, 1..MaxShowTimes; 0 shows every one.
inline constexpr int MaxShowTimes = 10;
// calmSeconds: calm mode shows each headline this many seconds, 1..MaxCalmSeconds; 0 scrolls them.
inline constexpr int MaxCalmSeconds = 60;
inline constexpr int DefaultCalmSeconds = 8; // offered when calm mode is first switched on

#pragma once

#include <QTime>

struct RuntimeState;
struct SettingsRecord;

// What the tray's one-second tick is to do now.
enum class ScheduleAction {
    Nothing,
    CustomPrompt, // the custom prompt's time of day has come
    ShowBar,      // the timed display is due: on the hour, or every N minutes
};

// Decides the tick at time of day now and advances the minute count and the arming of the timed
// display in the runtime state.
ScheduleAction scheduleTick(const SettingsRecord& s, RuntimeState& st, const QTime& now);

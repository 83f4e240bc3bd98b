/*
 * Turns each schedule tick into one action. The custom prompt fires when its time of day matches
 * now to the second. Otherwise the runtime state's tick count and arming flag let the timed
 * display through once per due stretch.
 */
#include "tray/Schedule.h"

#include "core/PromptTime.h"
#include "core/RuntimeState.h"
#include "core/Settings.h"

#include <limits>
#include <utility>

ScheduleAction scheduleTick(const SettingsRecord& s, RuntimeState& st, const QTime& now)
{
    const QString second = QStringLiteral("HH:mm:ss");
    if (s.customPrompt && !s.customPromptText.isEmpty()) {
        const auto prompt = promptTimeOfDay(s.customPromptTime);
        if (prompt && prompt->toString(second) == now.toString(second))
            return ScheduleAction::CustomPrompt;
    }
    if (!s.scheduledShow)
        return ScheduleAction::Nothing;

    bool due = false;
    if (s.showOnTheHour) {
        due = now.minute() == 0;
    } else {
        if (st.MinuteCount < std::numeric_limits<qint32>::max())
            ++st.MinuteCount;
        // Counts ticks, so 5 minutes is due from tick 301 on.
        due = st.MinuteCount > qint32(s.showEveryMinutes) * 60; // 32 bits: 999 minutes do not fit 16
    }
    if (!due) {
        st.ScheduleArmed = true;
        return ScheduleAction::Nothing;
    }
    // Only the first due tick after a not-due one shows the bar; minute 0 lasts sixty ticks but
    // shows once.
    return std::exchange(st.ScheduleArmed, false) ? ScheduleAction::ShowBar : ScheduleAction::Nothing;
}

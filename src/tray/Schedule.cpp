// The tray's one-second tick: the custom prompt at its time of day, and the timed display on the
// hour or every N minutes.
#include "frmTrayI.h"
#include "PromptTime.h"
#include "RuntimeState.h"
#include "Seams.h"
#include "Settings.h"
#include "Ticker.h"

#include <QDateTime>
#include <limits>

void frmTrayI::Timer2_Timer()
{
    const SettingsRecord& s = settings();
    RuntimeState& st = state();
    const QTime now = seams::now().time();
    const QString second = QStringLiteral("HH:mm:ss");

    if (s.mfZdy && !s.mfNews.isEmpty()) {
        const auto prompt = promptTimeOfDay(s.mfTime);
        if (prompt && prompt->toString(second) == now.toString(second)) {
            Timer5.setEnabled(true); // CustomPromptFade
            return;
        }
    }
    if (!s.mfTimeDisp)
        return;

    bool due = false;
    if (s.mfHourDisp) {
        due = now.minute() == 0;
    } else {
        if (st.MinuteCount < std::numeric_limits<qint32>::max())
            ++st.MinuteCount;
        due = st.MinuteCount > qint32(s.mfTimeAround) * 60; // 32 bits: 999 minutes do not fit 16
    }
    if (!due) {
        st.ScheduleArmed = true;
    } else if (st.ScheduleArmed) {
        m_ticker.showBar();
        st.ScheduleArmed = false;
    }
}

#include "ticker/Fades.h"

#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "ticker/TickerWindows.h"
#include "ticker/frmmain.h"

void TickerFade(frmmain& bar)
{
    RuntimeState& st = state();
    const qint16 full = settings().Dtra;
    if (st.TickerShown) {
        st.TickerAlpha = qint16(st.TickerAlpha + 10);
        if (st.TickerAlpha >= full) {
            st.TickerAlpha = full;
            st.TickerFadedOut = false;
            bar.Timer4.setEnabled(false);
        }
        platform::SetWindowOpacity(&bar, st.TickerAlpha);
        return;
    }
    st.TickerAlpha = qint16(st.TickerAlpha - 10);
    if (st.TickerAlpha > 0) {
        platform::SetWindowOpacity(&bar, st.TickerAlpha);
        return;
    }
    st.TickerAlpha = 0;
    st.TickerFadedOut = true;
    unloadBar();
    platform::trimWorkingSet();
}

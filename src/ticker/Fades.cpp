#include "ticker/Fades.h"

#include "core/TickTimer.h"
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
    unloadPopup();
    unloadBar();
    platform::trimWorkingSet();
}

namespace {

// Applies TickerAlpha to the bar, if it is loaded.
void applyBarAlpha()
{
    if (frmmain* bar = loadedBar())
        platform::SetWindowOpacity(bar, state().TickerAlpha);
}

// The end of a fade-out: the popup and the bar go.
void unloadFadedBar()
{
    RuntimeState& st = state();
    st.TickerAlpha = 0;
    st.TickerFadedOut = true;
    unloadPopup();
    unloadBar();
}

} // namespace

void HideFade(TickTimer& timer)
{
    RuntimeState& st = state();
    if (st.TickerShown) {
        showBar();
        timer.setEnabled(false);
        return;
    }
    st.TickerAlpha = qint16(st.TickerAlpha - 10);
    if (st.TickerAlpha > 0) {
        applyBarAlpha();
        return;
    }
    unloadFadedBar();
    timer.setEnabled(false);
}

void ReloadFade(TickTimer& timer)
{
    RuntimeState& st = state();
    if (!settings().Itra) {
        timer.setEnabled(false);
        unloadPopup(); // it comes back at the next hover in the new colours and fonts, as after a fade
        unloadBar();
        showBar();
        return;
    }
    if (st.TickerAlpha <= 0) {
        showBar();
        timer.setEnabled(false);
        return;
    }
    st.TickerAlpha = qint16(st.TickerAlpha - 10);
    if (frmmain* bar = loadedBar())
        bar->Timer4.setEnabled(false); // a fade-in still running must not work against this one
    if (st.TickerAlpha <= 0)
        unloadFadedBar();
    else
        applyBarAlpha();
}

void CustomPromptFade(TickTimer& timer)
{
    state().CustomPromptActive = true;
    ReloadFade(timer);
    // The reload's own close of the bar ends the prompt mode, as every close does; the fresh bar must
    // show the prompt all the same.
    state().CustomPromptActive = true;
}

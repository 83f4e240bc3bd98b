#include "ticker/Fades.h"

#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "ticker/TickerWindows.h"
#include "ticker/frmDescrip.h"
#include "ticker/frmmain.h"

namespace {

// The popup has gone: its text emptied, the bar back on top of it, the titles free to be hovered.
void endHidden(frmmain& bar, bool parkTails)
{
    if (frmDescrip* popup = loadedPopup()) {
        popup->hide();
        popup->ClearSummary();
        if (parkTails)
            popup->ParkTails();
    }
    if (settings().mfOntop)
        platform::setDockStaysOnTop(&bar, true);
    bar.TitleHovered = false;
    bar.Timer5.setEnabled(false);
}

void fadeStep(frmmain& bar)
{
    RuntimeState& st = state();
    const qint16 full = settings().Dtra2;
    if (st.SummaryActive) {
        frmDescrip& popup = loadPopup();
        st.SummaryAlpha = qint16(st.SummaryAlpha + 30);
        if (st.SummaryAlpha >= full) {
            st.SummaryAlpha = full;
            bar.Timer5.setEnabled(false);
        }
        // The opacity goes first, so that the popup never shows at the one it had before.
        platform::SetWindowOpacity(&popup, st.SummaryAlpha);
        popup.show();
        return;
    }
    st.SummaryAlpha = qint16(st.SummaryAlpha - 30);
    if (st.SummaryAlpha > 0) {
        platform::SetWindowOpacity(loadedPopup(), st.SummaryAlpha);
        return;
    }
    st.SummaryAlpha = 0;
    endHidden(bar, false);
}

void switchAtOnce(frmmain& bar)
{
    if (!state().SummaryActive) {
        endHidden(bar, true);
        return;
    }
    bar.Timer5.setEnabled(false);
    frmDescrip& popup = loadPopup();
    const qint16 full = settings().Dtra2;
    if (full == 255) {
        popup.show(); // the colour key is cut from what the shown popup renders
        SetPopupColorKey();
        return;
    }
    platform::SetWindowOpacity(&popup, full);
    popup.show();
}

} // namespace

void SummaryFade(frmmain& bar)
{
    if (settings().Itra2)
        fadeStep(bar);
    else
        switchAtOnce(bar);
}

/*
 * Keeps one bar and one popup in QPointers, which become null when their window is deleted; each
 * is made and loaded on demand, and unloading hides it and defers its deletion.
 */
#include "ticker/TickerWindows.h"

#include "core/RuntimeState.h"
#include "ticker/frmDescrip.h"
#include "ticker/frmmain.h"

#include <QPointer>

namespace {
QPointer<frmmain> bar;
QPointer<frmDescrip> popup;
}

frmmain* loadedBar() { return bar; }

frmmain& loadBar()
{
    if (!bar) {
        bar = new frmmain;
        bar->Load();
    }
    return *bar;
}

// Whatever path shows the bar (a bar loaded hidden included), the tray's show/hide must say so.
void showBar()
{
    loadBar().show();
    state().TickerShown = true;
}

void unloadBar()
{
    // The bar stays loaded when QueryUnloadAndUnload declines.
    if (!bar || !bar->QueryUnloadAndUnload())
        return;
    frmmain* closing = bar;
    // Cleared first, so loadedBar() reports no bar while this one is hidden and awaits deletion.
    bar = nullptr;
    closing->hide();
    closing->deleteLater();
}

frmDescrip* loadedPopup() { return popup; }

frmDescrip& loadPopup()
{
    if (!popup) {
        popup = new frmDescrip;
        popup->Load();
    }
    return *popup;
}

void unloadPopup()
{
    if (!popup)
        return;
    frmDescrip* closing = popup;
    popup = nullptr;
    closing->hide();
    closing->deleteLater();
}

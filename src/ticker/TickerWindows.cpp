#include "ticker/TickerWindows.h"

#include "ticker/frmmain.h"

#include <QPointer>

namespace {
QPointer<frmmain> bar;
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

void showBar() { loadBar().show(); }

void unloadBar()
{
    if (!bar || !bar->QueryUnloadAndUnload())
        return;
    frmmain* closing = bar;
    bar = nullptr;
    closing->hide();
    closing->deleteLater();
}

/*
 * Keeps one shared hub that the bar signals through, plus the click-through source, and applies
 * click-through to the loaded bar by making its input transparent.
 */
#include "ticker/BarRequests.h"

#include "platform/Platform.h"
#include "ticker/TickerWindows.h"
#include "ticker/frmmain.h"

namespace {
std::function<bool()> clickThroughSource;
}

BarRequests& barRequests()
{
    // Built on the first call and kept for the program's run, so every connect and emit reaches
    // the same object.
    static BarRequests requests;
    return requests;
}

void setClickThroughSource(std::function<bool()> source) { clickThroughSource = std::move(source); }

bool clickThroughChecked() { return clickThroughSource && clickThroughSource(); }

void SetClickThrough(qint16 mode)
{
    frmmain* bar = loadedBar();
    if (bar && (mode == 0 || mode == 1))
        platform::setInputTransparent(bar, mode == 0);
}

#pragma once

#include "ticker/clsGradient.h"
#include "feeds/FeedCache.h"

#include <QtGlobal>
#include <array>
#include <memory>

// What the bar keeps across its unloads and reloads: its gradient painter (created once, so a
// reload does not reset the shared gradient colours), the feed rotation, the middle-button state and
// the popup picture numbers of the current titles, and the last good answer of each feed address
// for the rest of the program's run.
struct BarState {
    std::unique_ptr<clsGradient> BarPainter;
    qint16 NextFeedIndex = 0;  // feed to load at the next end of a pass
    bool FastScroll = false;   // the middle button is held: eight steps a tick
    std::array<qint16, 256> ItemPictureNumbers{}; // popup background picture of title i, 0..41
    FeedCache Feeds;
};

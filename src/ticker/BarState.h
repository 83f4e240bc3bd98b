#pragma once

#include "ticker/BarColours.h"
#include "ticker/GradientPainter.h"
#include "feeds/FeedCache.h"
#include "feeds/FeedItem.h"
#include "core/SeenHeadlines.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// What the bar keeps across its unloads and reloads, owned by the Ticker: its gradient painter
// (created once, with the colours and angle the bar paints with), the fades' state, the feed rotation,
// the middle-button state, the links and popup picture numbers of the current titles, and the last
// good answer of each feed address for the rest of the program's run.
struct BarState {
    std::unique_ptr<GradientPainter> barPainter;
    // A colour scheme tried in the settings dialog and not yet applied; the settings keep theirs.
    std::optional<BarColours> preview;

    qint16 tickerAlpha = 0;      // the bar's opacity during fades, 0..255
    bool tickerFadedOut = false; // the bar has finished fading out
    bool summaryActive = false;  // the summary popup is wanted: direction of its fade
    qint16 summaryAlpha = 0;     // the popup's opacity during fades

    qint16 nextFeedIndex = 0;                                 // feed to load at the next end of a pass
    bool fastScroll = false;                                  // the middle button is held: eight steps a tick
    std::array<QString, LinkedItemCount> itemLinks;           // link of title i
    std::array<qint16, LinkedItemCount> itemPictureNumbers{}; // popup background picture of title i, 0..41
    FeedCache feeds;
    // The identity of every title on the strip (HeadlineChoice), while headlines are counted as seen;
    // empty otherwise, and for titles that are messages.
    std::vector<QString> itemIds;
    // The headlines each feed carried at its last pass, by address, for the badge of new ones.
    QHash<QString, QSet<QString>> lastPassIds;

    // The colours the bar shows: the preview's while there is one, otherwise the settings'.
    BarColours colours() const { return preview.value_or(BarColours::fromSettings()); }
    // The painter, created on first use from the default angle.
    GradientPainter& painter();
    // Reads the headlines shown so far from the settings folder: why the list was damaged, if it was.
    std::optional<QString> loadSeen();
    // The headlines shown so far, read on first use.
    SeenHeadlines& seen();

private:
    SeenHeadlines m_seen;
};

// Opens the link of title index (0..255) in the browser; false, opening nothing, for any other index.
// While each headline is shown at most N times (maxShows), an opened one counts as seen.
bool openItemLink(BarState& bar, int index);

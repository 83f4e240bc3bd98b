#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

// One item of a feed, its texts already as the bar and the popup show them (FeedText).
struct FeedItem {
    QString title;
    QString link;         // an absolute http or https address, or empty
    bool hasLink = false; // the item had a link (which may still be empty)
    QString description;  // the summary
    QString guid;         // RSS guid or Atom id as written, trimmed; may be empty
    QDateTime date;       // when it was published (UTC), or invalid when the feed does not say
};

// Titles 0..255 of a feed carry a link and a popup picture; later ones only scroll.
inline constexpr size_t LinkedItemCount = 256;

// What a fetch found: the items, or which of the two messages the bar shows instead.
struct FeedResult {
    enum class Outcome {
        Items,        // at least one item
        NoAddress,    // the probe got no answer, or 404
        EmptyChannel, // the document could not be loaded or parsed, or has no items in a known format
    };
    Outcome outcome = Outcome::EmptyChannel;
    std::vector<FeedItem> items; // in document order; empty unless outcome is Items
    // A message of its own instead of the outcome's: the desktop's proxy failed, and says so.
    QString message;
};

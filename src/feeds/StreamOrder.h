#pragma once

#include <QDateTime>
#include <vector>

// Where an item of one stream comes from: its feed and its place in that feed.
struct StreamPlace {
    size_t feed = 0;
    size_t item = 0;
    bool operator==(const StreamPlace&) const = default;
};

// The order of one stream made of several feeds, given the date of each item (invalid when it has
// none), feed by feed in document order: newest first. An item without a date keeps its place in its
// feed: it follows the item before it (or, at the head of its feed, goes before the item after it).
// A feed without any date follows every dated item, feeds in their order, items in theirs.
std::vector<StreamPlace> newestFirst(const std::vector<std::vector<QDateTime>>& dates);

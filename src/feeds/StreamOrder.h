#pragma once

#include <QDateTime>
#include <vector>

// Where a title of one stream made of several feeds stands. The order (comesBefore): the messages of
// feeds that show one, then dated items newest first, then the items of feeds without any date, and
// last what closes the stream; ties go by the feed's place among the checked feeds, then by the
// item's place in its feed. It is a total order, so the titles of some of the feeds, ordered on their
// own, merge with those of the others into the order of the whole stream.
struct StreamRank {
    enum class Group { Message, Dated, Undated, Closing };
    Group group = Group::Dated;
    QDateTime date; // Dated: the item's own, or the one it keeps its place by
    size_t feed = 0;
    size_t item = 0;
};

bool comesBefore(const StreamRank& a, const StreamRank& b);
// The rank of what closes the stream, after every other title.
inline StreamRank closingRank() { return StreamRank{StreamRank::Group::Closing, {}, 0, 0}; }

// The ranks of one feed's items, given their dates (invalid when an item has none) in document order.
// An item without a date keeps its place in its feed: it follows the item before it (or, at the head
// of its feed, goes before the item after it). A feed without any date follows every dated item.
std::vector<StreamRank> itemRanks(size_t feed, const std::vector<QDateTime>& dates);

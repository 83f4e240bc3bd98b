/*
 * comesBefore compares the group first, then the date (dated items only), then the feed and the
 * item. itemRanks gives each item of one feed the date it sorts by.
 */
#include "feeds/StreamOrder.h"

#include <algorithm>
#include <tuple>

bool comesBefore(const StreamRank& a, const StreamRank& b)
{
    if (a.group != b.group)
        return a.group < b.group;
    // The greater date comes first, so the newest items lead.
    if (a.group == StreamRank::Group::Dated && a.date != b.date)
        return a.date > b.date;
    // Each item has its own (feed, item) pair, so ties end here.
    return std::tie(a.feed, a.item) < std::tie(b.feed, b.item);
}

std::vector<StreamRank> itemRanks(size_t feed, const std::vector<QDateTime>& dates)
{
    // The dates items sort by: their own, else the one before them in their feed, else the first after.
    const auto firstDated = std::find_if(dates.begin(), dates.end(), [](const QDateTime& d) { return d.isValid(); });
    std::vector<StreamRank> ranks;
    ranks.reserve(dates.size());
    // Seeding with the first valid date gives leading undated items that date. For dates [none,
    // 5pm, none, 3pm], the ranks carry 5pm, 5pm, 5pm, 3pm, and the item index keeps them in feed
    // order.
    QDateTime previous = firstDated == dates.end() ? QDateTime() : *firstDated;
    for (size_t item = 0; item < dates.size(); ++item) {
        if (dates[item].isValid())
            previous = dates[item];
        // Only a feed without any valid date leaves previous invalid, and then all of its items
        // are Undated.
        const auto group = previous.isValid() ? StreamRank::Group::Dated : StreamRank::Group::Undated;
        ranks.push_back({group, previous, feed, item});
    }
    return ranks;
}

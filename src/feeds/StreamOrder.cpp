#include "feeds/StreamOrder.h"

#include <algorithm>

namespace {

struct Ranked {
    StreamPlace place;
    QDateTime date; // the item's own, or the one it keeps its place by
};

// The dates items sort by: their own, else the one before them in their feed, else the first after.
std::vector<QDateTime> effectiveDates(const std::vector<QDateTime>& dates)
{
    std::vector<QDateTime> effective(dates);
    QDateTime previous;
    for (QDateTime& date : effective) {
        if (date.isValid())
            previous = date;
        else
            date = previous;
    }
    const auto firstDated = std::find_if(effective.begin(), effective.end(), [](const QDateTime& d) { return d.isValid(); });
    if (firstDated != effective.end())
        std::fill(effective.begin(), firstDated, *firstDated);
    return effective;
}

} // namespace

std::vector<StreamPlace> newestFirst(const std::vector<std::vector<QDateTime>>& dates)
{
    std::vector<Ranked> ranked;
    for (size_t feed = 0; feed < dates.size(); ++feed) {
        const std::vector<QDateTime> effective = effectiveDates(dates[feed]);
        for (size_t item = 0; item < effective.size(); ++item)
            ranked.push_back({{feed, item}, effective[item]});
    }
    // Ties keep the feeds' order and each feed's own, so an undated item stays right after the item
    // whose date it took.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.date.isValid() != b.date.isValid())
            return a.date.isValid();
        return a.date > b.date;
    });
    std::vector<StreamPlace> order;
    order.reserve(ranked.size());
    for (const Ranked& r : ranked)
        order.push_back(r.place);
    return order;
}

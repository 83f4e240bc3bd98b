/*
 * Turns the fetched feeds of a pass into the titles the bar shows, either for one feed or merged
 * into one stream of several feeds. For each feed, pick runs the keyword filter and the show-count
 * limit over the items and records every item's identity in passIds for the next pass. With one
 * feed, the kept items are copied in document order, or a message outcome replaces them. In a
 * stream, each feed's titles get its name in front and a rank, failing or fully filtered feeds
 * become message titles, and everything is sorted by comesBefore. Only chooseStream then adds the
 * all-seen ending, so stream parts computed in the background come back without it.
 */
#include "feeds/HeadlineChoice.h"

#include "core/WorkerThreads.h"
#include "feeds/FeedReader.h"
#include "feeds/KeywordFilter.h"
#include "feeds/StreamOrder.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace {

// What is left of one feed's items.
struct FeedPick {
    std::vector<size_t> kept; // indexes of the items to show, in document order
    // Set before the show-count check, so it tells "all filtered away" (false) from "all shown
    // often enough" (true, kept empty).
    bool anyWanted = false;   // some item passed the keyword lists
};

// The message must be one of the QT_TRANSLATE_NOOP strings of the "HeadlineChoice" context, or
// translate finds no translation for it.
FeedResult messageResult(const char* message)
{
    return FeedResult{FeedResult::Outcome::EmptyChannel, {}, QCoreApplication::translate("HeadlineChoice", message)};
}

// A title of one stream: the feed's name before it, so that the user can tell the feeds apart. The
// stand-in for no checked feed at all has neither name nor address: its message stands alone.
QString streamTitle(const PassFeed& feed, const QString& title)
{
    // A feed without a name is labelled by its address instead.
    const QString name = feed.name.isEmpty() ? feed.address : feed.name;
    if (name.isEmpty())
        return title;
    return QCoreApplication::translate("HeadlineChoice", "【%1】%2").arg(name, title);
}

// Every item's identity goes into passIds, even one that is filtered or spent, so the next pass's
// lastPass covers all that the feed carried. Example with showTimes 3: an item shown 3 times
// passes the filter, sets anyWanted and anySpent, and is left out.
FeedPick pick(const PassFeed& feed, const HeadlineChoices& choices, ChosenPass& pass)
{
    FeedPick picked;
    const KeywordFilter filter(feed.keywords);
    // operator[] creates the feed's entry even when it has no items.
    QSet<QString>& carried = pass.passIds[feed.address];
    const std::vector<FeedItem>& items = feed.result.items;
    for (size_t i = 0; i < items.size(); ++i) {
        const QString id = headlineId(items[i]);
        carried.insert(id);
        if (choices.showTimes > 0)
            pass.carried << id;
        if (!filter.shows(items[i]))
            continue;
        picked.anyWanted = true;
        if (choices.showTimes > 0 && choices.seen.value(id).times >= choices.showTimes) {
            pass.anySpent = true;
            continue;
        }
        picked.kept.push_back(i);
    }
    return picked;
}

// Nothing is fresh for a feed with no lastPass entry, so a feed's first pass does not mark all of
// its items.
bool isFresh(const PassFeed& feed, const QString& id, const HeadlineChoices& choices)
{
    const auto last = choices.lastPass.constFind(feed.address);
    return choices.newMark && last != choices.lastPass.cend() && !last->contains(id);
}

// Keeps items, ids and fresh index-aligned: entry k of each describes the same title.
void addTitle(ChosenPass& pass, FeedItem item, const QString& id, bool fresh)
{
    pass.result.items.push_back(std::move(item));
    pass.ids.push_back(id);
    pass.fresh.push_back(fresh);
}

// A title of one stream before it takes its place.
struct RankedTitle {
    StreamRank rank;
    FeedItem item;
    QString id;
    bool fresh = false;
};

// A feed that shows a message in one stream: one title with its name and the message, why as summary.
RankedTitle messageTitle(const PassFeed& feed, const QString& message, const QString& reason)
{
    FeedItem title;
    title.title = streamTitle(feed, message);
    title.description = reason;
    // Message titles carry no identity and are never fresh, so they are neither counted as seen
    // nor marked new.
    return RankedTitle{{StreamRank::Group::Message, {}, feed.place, 0}, std::move(title), QString(), false};
}

QString filteredReason(const PassFeed& feed)
{
    // Counts all of the feed's items, not the kept ones.
    return QCoreApplication::translate("HeadlineChoice", "%1 条新闻没有一条通过关键词过滤。").arg(feed.result.items.size());
}

QString seenReason(int showTimes)
{
    return QCoreApplication::translate("HeadlineChoice", "每条新闻都已经完整地滚动过 %1 次,或者已经打开过。").arg(showTimes);
}

ChosenPass chooseOne(const PassFeed& feed, const HeadlineChoices& choices)
{
    ChosenPass pass;
    // A failed or empty feed keeps its own result and reason; pick is not run, so it adds nothing
    // to passIds.
    if (feed.result.outcome != FeedResult::Outcome::Items) {
        pass.result = feed.result;
        pass.reason = feed.reason;
        return pass;
    }
    const FeedPick picked = pick(feed, choices, pass);
    if (!picked.anyWanted) {
        pass.result = messageResult(AllFilteredMessage);
        pass.reason = filteredReason(feed);
    } else if (picked.kept.empty()) {
        pass.result = messageResult(AllSeenMessage);
        pass.reason = seenReason(choices.showTimes);
    } else {
        pass.result.outcome = FeedResult::Outcome::Items;
        for (const size_t i : picked.kept) {
            const FeedItem& item = feed.result.items[i];
            const QString id = headlineId(item);
            addTitle(pass, item, id, isFresh(feed, id, choices));
        }
    }
    return pass;
}

// The headlines of one feed of a stream that the user's choices leave, each after the feed's name; a
// message title instead when the keyword lists leave none.
void addFeedTitles(std::vector<RankedTitle>& titles, const PassFeed& feed, const HeadlineChoices& choices, ChosenPass& pass)
{
    if (feed.result.outcome != FeedResult::Outcome::Items) {
        titles.push_back(messageTitle(feed, FeedReader::messageTitle(feed.result), feed.reason));
        return;
    }
    const FeedPick picked = pick(feed, choices, pass);
    if (!picked.anyWanted)
        titles.push_back(messageTitle(feed, QCoreApplication::translate("HeadlineChoice", AllFilteredMessage), filteredReason(feed)));
    std::vector<QDateTime> dates;
    for (const size_t i : picked.kept)
        dates.push_back(feed.result.items[i].date);
    // ranks[k] belongs to picked.kept[k], which pairs each rank with its item.
    const std::vector<StreamRank> ranks = itemRanks(feed.place, dates);
    for (size_t k = 0; k < ranks.size(); ++k) {
        FeedItem item = feed.result.items[picked.kept[k]];
        // The identity is taken before the feed's name is put in front of the title, so
        // title-based identities still match seen and lastPass.
        const QString id = headlineId(item);
        item.title = streamTitle(feed, item.title);
        const bool fresh = isFresh(feed, id, choices);
        titles.push_back(RankedTitle{ranks[k], std::move(item), id, fresh});
    }
}

void addStreamTitle(ChosenPass& pass, RankedTitle title)
{
    addTitle(pass, std::move(title.item), title.id, title.fresh);
    // Keeps ranks index-aligned with the items.
    pass.ranks.push_back(title.rank);
}

// The whole stream: what closes it when every headline it carried was shown often enough.
ChosenPass chooseStream(const std::vector<PassFeed>& feeds, const HeadlineChoices& choices)
{
    ChosenPass pass = chooseStreamPart(feeds, choices);
    // anyTitle also counts message titles. Example: one feed failed and the other's items are all
    // spent, so there is a title and no headline, giving AllSeenTitle. With no failing feed there
    // would be no title, giving AllSeenAlone.
    switch (streamEnding(!pass.result.items.empty(), pass.showsHeadline(), pass.anySpent)) {
    case StreamEnding::Nothing:
        break;
    case StreamEnding::AllSeenAlone:
        pass.result = messageResult(AllSeenMessage);
        pass.reason = seenReason(choices.showTimes);
        break;
    case StreamEnding::AllSeenTitle:
        addStreamTitle(pass, RankedTitle{closingRank(), allSeenTitle(choices.showTimes), QString(), false});
        break;
    }
    return pass;
}

} // namespace

ChosenPass chooseStreamPart(const std::vector<PassFeed>& feeds, const HeadlineChoices& choices)
{
    ChosenPass pass;
    // The outcome is Items even when no title is added, so the parts of one stream merge
    // uniformly.
    pass.result.outcome = FeedResult::Outcome::Items;
    std::vector<RankedTitle> titles;
    for (const PassFeed& feed : feeds)
        addFeedTitles(titles, feed, choices, pass);
    // Sorting after all feeds are added interleaves their titles by rank instead of keeping them
    // feed by feed.
    std::sort(titles.begin(), titles.end(), [](const RankedTitle& a, const RankedTitle& b) { return comesBefore(a.rank, b.rank); });
    for (RankedTitle& title : titles)
        addStreamTitle(pass, std::move(title));
    return pass;
}

StreamEnding streamEnding(bool anyTitle, bool anyHeadline, bool anySpent)
{
    // A single headline shown, or nothing left out for its show count, keeps the stream as it is.
    if (anyHeadline || !anySpent)
        return StreamEnding::Nothing;
    return anyTitle ? StreamEnding::AllSeenTitle : StreamEnding::AllSeenAlone;
}

FeedItem allSeenTitle(int showTimes)
{
    FeedItem title;
    title.title = QCoreApplication::translate("HeadlineChoice", AllSeenMessage);
    title.description = seenReason(showTimes);
    return title;
}

bool ChosenPass::showsHeadline() const
{
    // Only Dated and Undated ranks are headlines; the Message group is a feed's message.
    return std::any_of(ranks.begin(), ranks.end(), [](const StreamRank& rank) {
        return rank.group == StreamRank::Group::Dated || rank.group == StreamRank::Group::Undated;
    });
}

QString headlineId(const FeedItem& item)
{
    // An item with no link, guid or title gets an empty identity.
    if (!item.link.isEmpty())
        return item.link;
    return item.guid.isEmpty() ? item.title : item.guid;
}

ChosenPass chooseHeadlines(const std::vector<PassFeed>& feeds, const HeadlineChoices& choices)
{
    if (feeds.empty())
        return ChosenPass{};
    // Without oneStream, only the first feed is used.
    return choices.oneStream ? chooseStream(feeds, choices) : chooseOne(feeds.front(), choices);
}

QFuture<ChosenPass> chooseHeadlinesInBackground(std::vector<PassFeed> feeds, HeadlineChoices choices)
{
    // The lambda owns the moved copies, so the caller's data may change or go away while the
    // worker runs.
    return QtConcurrent::run(&workerThreads(), [feeds = std::move(feeds), choices = std::move(choices)] {
        return choices.oneStream ? chooseStreamPart(feeds, choices) : chooseHeadlines(feeds, choices);
    });
}

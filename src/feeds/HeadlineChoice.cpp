#include "feeds/HeadlineChoice.h"

#include "core/WorkerThreads.h"
#include "feeds/FeedReader.h"
#include "feeds/KeywordFilter.h"
#include "feeds/StreamOrder.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// What is left of one feed's items.
struct FeedPick {
    std::vector<size_t> kept; // indexes of the items to show, in document order
    bool anyWanted = false;   // some item passed the keyword lists
};

FeedResult messageResult(const char* message)
{
    return FeedResult{FeedResult::Outcome::EmptyChannel, {}, QCoreApplication::translate("HeadlineChoice", message)};
}

// A title of one stream: the feed's name before it, so that the user can tell the feeds apart. The
// stand-in for no checked feed at all has neither name nor address: its message stands alone.
QString streamTitle(const PassFeed& feed, const QString& title)
{
    const QString name = feed.name.isEmpty() ? feed.address : feed.name;
    if (name.isEmpty())
        return title;
    return QCoreApplication::translate("HeadlineChoice", "【%1】%2").arg(name, title);
}

FeedPick pick(const PassFeed& feed, const HeadlineChoices& choices, ChosenPass& pass, bool& anySpent)
{
    FeedPick picked;
    const KeywordFilter filter(feed.keywords);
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
            anySpent = true;
            continue;
        }
        picked.kept.push_back(i);
    }
    return picked;
}

bool isFresh(const PassFeed& feed, const QString& id, const HeadlineChoices& choices)
{
    const auto last = choices.lastPass.constFind(feed.address);
    return choices.newMark && last != choices.lastPass.cend() && !last->contains(id);
}

void addTitle(ChosenPass& pass, FeedItem item, const QString& id, bool fresh)
{
    pass.result.items.push_back(std::move(item));
    pass.ids.push_back(id);
    pass.fresh.push_back(fresh);
}

// A feed that shows a message in one stream: one title with its name and the message, why as summary.
void addMessageTitle(ChosenPass& pass, const PassFeed& feed, const QString& message, const QString& reason)
{
    FeedItem title;
    title.title = streamTitle(feed, message);
    title.description = reason;
    addTitle(pass, std::move(title), QString(), false);
}

QString filteredReason(const PassFeed& feed)
{
    return QCoreApplication::translate("HeadlineChoice", "%1 条新闻没有一条通过关键词过滤。").arg(feed.result.items.size());
}

QString seenReason(int showTimes)
{
    return QCoreApplication::translate("HeadlineChoice", "每条新闻都已经完整地滚动过 %1 次,或者已经打开过。").arg(showTimes);
}

ChosenPass chooseOne(const PassFeed& feed, const HeadlineChoices& choices)
{
    ChosenPass pass;
    if (feed.result.outcome != FeedResult::Outcome::Items) {
        pass.result = feed.result;
        pass.reason = feed.reason;
        return pass;
    }
    bool anySpent = false;
    const FeedPick picked = pick(feed, choices, pass, anySpent);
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

ChosenPass chooseStream(const std::vector<PassFeed>& feeds, const HeadlineChoices& choices)
{
    ChosenPass pass;
    pass.result.outcome = FeedResult::Outcome::Items;
    bool anySpent = false;
    std::vector<std::vector<size_t>> kept(feeds.size());
    std::vector<std::vector<QDateTime>> dates(feeds.size());
    for (size_t f = 0; f < feeds.size(); ++f) {
        const PassFeed& feed = feeds[f];
        if (feed.result.outcome != FeedResult::Outcome::Items) {
            addMessageTitle(pass, feed, FeedReader::messageTitle(feed.result), feed.reason);
            continue;
        }
        const FeedPick picked = pick(feed, choices, pass, anySpent);
        if (!picked.anyWanted)
            addMessageTitle(pass, feed, QCoreApplication::translate("HeadlineChoice", AllFilteredMessage), filteredReason(feed));
        kept[f] = picked.kept;
        for (const size_t i : picked.kept)
            dates[f].push_back(feed.result.items[i].date);
    }
    const size_t messages = pass.result.items.size();
    for (const StreamPlace& place : newestFirst(dates)) {
        const PassFeed& feed = feeds[place.feed];
        FeedItem item = feed.result.items[kept[place.feed][place.item]];
        const QString id = headlineId(item);
        item.title = streamTitle(feed, item.title);
        addTitle(pass, std::move(item), id, isFresh(feed, id, choices));
    }
    if (pass.result.items.size() > messages || !anySpent)
        return pass;
    if (messages == 0) {
        pass.result = messageResult(AllSeenMessage);
        pass.reason = seenReason(choices.showTimes);
        return pass;
    }
    FeedItem allSeen;
    allSeen.title = QCoreApplication::translate("HeadlineChoice", AllSeenMessage);
    allSeen.description = seenReason(choices.showTimes);
    addTitle(pass, std::move(allSeen), QString(), false);
    return pass;
}

} // namespace

QString headlineId(const FeedItem& item)
{
    if (!item.link.isEmpty())
        return item.link;
    return item.guid.isEmpty() ? item.title : item.guid;
}

ChosenPass chooseHeadlines(const std::vector<PassFeed>& feeds, const HeadlineChoices& choices)
{
    if (feeds.empty())
        return ChosenPass{};
    return choices.oneStream ? chooseStream(feeds, choices) : chooseOne(feeds.front(), choices);
}

QFuture<ChosenPass> chooseHeadlinesInBackground(std::vector<PassFeed> feeds, HeadlineChoices choices)
{
    return QtConcurrent::run(&workerThreads(), [feeds = std::move(feeds), choices = std::move(choices)] {
        return chooseHeadlines(feeds, choices);
    });
}

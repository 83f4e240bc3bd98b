#pragma once

#include "core/KeywordLists.h"
#include "core/SeenHeadlines.h"
#include "feeds/FeedItem.h"
#include "feeds/StreamOrder.h"

#include <QFuture>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

// One fetched feed of a pass, with the keyword lists that apply to it (its own or the global ones).
struct PassFeed {
    QString address;
    QString name;   // stands before each of its titles in one stream
    FeedResult result;
    QString reason; // why a message is shown instead of items (FeedReader::failureReason)
    KeywordLists keywords;
    size_t place = 0; // among the checked feeds of one stream
};

// What the user chose for the headlines of a pass.
struct HeadlineChoices {
    bool oneStream = false;
    int showTimes = 0; // 1..MaxShowTimes: a headline shown that often is left out; 0: no limit
    bool newMark = false;
    SeenHeadlines::Entries seen;
    QHash<QString, QSet<QString>> lastPass; // the identities each feed showed in its last pass, by address
};

// A pass as the bar lays it out.
struct ChosenPass {
    // The titles (in one stream with their feed's name before them; a feed that fails or whose every
    // item is filtered away as one title with its message), or a message outcome.
    FeedResult result;
    QString reason;               // the summary of a message outcome: why it is shown
    std::vector<QString> ids;     // the identity of each title; empty for a message's title
    std::vector<bool> fresh;      // the title appeared since its feed's last pass (with newMark)
    std::vector<StreamRank> ranks; // in one stream: where each title stands in it
    bool anySpent = false;        // some headline was left out, shown often enough
    QStringList carried;          // the identities of every headline the feeds carried (with showTimes)
    QHash<QString, QSet<QString>> passIds; // the identities each feed shows now, for the next pass

    // In one stream: some title is a headline, not a feed's message.
    bool showsHeadline() const;
};

// Shown instead of headlines.
inline constexpr const char* AllFilteredMessage =
    QT_TRANSLATE_NOOP("HeadlineChoice", "该频道的新闻都被关键词过滤掉了!请检查关键词设置。");
inline constexpr const char* AllSeenMessage = QT_TRANSLATE_NOOP("HeadlineChoice", "新闻都已经看过了,暂时没有新的新闻。");

// A headline's identity: its link, else its guid, else its title.
QString headlineId(const FeedItem& item);

// The pass for the feeds fetched for it: their headlines chosen by keyword, by how often they were
// shown and, in one stream, merged newest first (StreamOrder). Needs no network and keeps no state.
ChosenPass chooseHeadlines(const std::vector<PassFeed>& feeds, const HeadlineChoices& choices);
// The titles of some of the feeds of one stream, chosen and ordered the same way, each with its rank
// so that they merge with the titles of the other feeds; without what closes the stream
// (allSeenTitle), which only the whole stream can tell.
ChosenPass chooseStreamPart(const std::vector<PassFeed>& feeds, const HeadlineChoices& choices);
// On a worker thread, on its own copies: chooseStreamPart for (a part of) one stream, else
// chooseHeadlines for one feed.
QFuture<ChosenPass> chooseHeadlinesInBackground(std::vector<PassFeed> feeds, HeadlineChoices choices);

// How a stream ends once all of it is chosen: as it is, or, when its feeds carried headlines but showed
// none, each shown often enough, with the all-seen title after its titles (the feeds' messages), or
// with the all-seen message alone when it has no title at all (AllSeenAlone).
enum class StreamEnding { Nothing, AllSeenTitle, AllSeenAlone };
StreamEnding streamEnding(bool anyTitle, bool anyHeadline, bool anySpent);
// The all-seen title, its summary why.
FeedItem allSeenTitle(int showTimes);

/*
 * Tests the steps that turn fetched feeds into one pass of headlines: KeywordFilter decides
 * whether a headline shows, feedDate and FeedReader::parse give items their dates and ids,
 * itemRanks and comesBefore order items across feeds, and chooseHeadlines puts it all together.
 * chooseHeadlines takes the fetched feeds with their keyword lists plus a HeadlineChoices, whose
 * showTimes, seen counts, lastPass sets and the oneStream and newMark switches steer it. It
 * returns the shown items, their ids, the ids each feed carried and which items are fresh. The
 * helpers at the top build items, dates on one fixed UTC day, item results and the list of shown
 * titles.
 */
#include "feeds/FeedDates.h"
#include "feeds/FeedReader.h"
#include "feeds/HeadlineChoice.h"
#include "feeds/KeywordFilter.h"
#include "feeds/StreamOrder.h"
#include "support/TestEnvironment.h"

namespace {

FeedItem item(const QString& title, const QString& link = QString(), const QDateTime& date = QDateTime())
{
    FeedItem made;
    made.title = title;
    made.link = link;
    made.date = date;
    return made;
}

// Every date falls on the same UTC day, so the hours alone order the items.
QDateTime at(int hour) { return QDateTime(QDate(2026, 12, 13), QTime(hour, 0), Qt::UTC); }

// Wraps the items in a result with the Items outcome and no message.
FeedResult items(std::vector<FeedItem> list) { return FeedResult{FeedResult::Outcome::Items, std::move(list), {}}; }

QStringList titles(const ChosenPass& pass)
{
    QStringList shown;
    for (const FeedItem& shownItem : pass.result.items)
        shown << shownItem.title;
    return shown;
}

TEST(KeywordFilterTest, MatchesWholeWordsIgnoringCaseWidthAndNormalisationAndHideWins)
{
    struct Case {
        const char* what;
        QString title;
        QString summary;
        QStringList hide;
        QStringList only;
        bool shown;
    };
    // The cases show the matching rules: text and phrase are folded for letter case, full and half
    // width, composed and decomposed accents and the Greek final sigma, and runs of white space
    // count as one. Latin, Cyrillic, Greek and digits must match whole words, while Chinese,
    // Japanese and Thai match anywhere. Title and summary are searched apart, and a hide match
    // wins over an only match.
    const Case cases[] = {
        {"nothing chosen", QStringLiteral("Anything"), {}, {}, {}, true},
        {"letter case", QStringLiteral("New AI chip"), {}, {QStringLiteral("ai")}, {}, false},
        {"full-width phrase, half-width text", QStringLiteral("New AI chip"), {}, {QStringLiteral("ＡＩ")}, {}, false},
        {"half-width phrase, full-width text", QStringLiteral("新款ＡＩ芯片"), {}, {QStringLiteral("ai")}, {}, false},
        {"full-width digits", QStringLiteral("２０２６年预算"), {}, {QStringLiteral("2026")}, {}, false},
        {"half-width katakana", QStringLiteral("ｶﾀｶﾅ news"), {}, {QStringLiteral("カタカナ")}, {}, false},
        {"Chinese as written", QStringLiteral("国足世界杯预选赛"), {}, {QStringLiteral("世界杯")}, {}, false},
        {"Chinese not contained", QStringLiteral("国足世界杯预选赛"), {}, {QStringLiteral("奥运")}, {}, true},
        {"composed and decomposed", QStringLiteral("Cafe\u0301 opens"), {}, {QStringLiteral("café")}, {}, false},
        {"Greek final sigma folds", QStringLiteral("ΟΔΟΣ closed"), {}, {QStringLiteral("οδος")}, {}, false},
        {"white space runs", QStringLiteral("Prime  Minister\u3000resigns"), {}, {QStringLiteral("minister resigns")}, {}, false},
        {"in the summary", QStringLiteral("Match report"), QStringLiteral("<p>足球</p>"), {QStringLiteral("足球")}, {}, false},
        {"not across title and summary", QStringLiteral("Prime"), QStringLiteral("Minister"), {QStringLiteral("prime minister")}, {}, true},
        {"only: one phrase matches", QStringLiteral("Rust 2.0 released"), {}, {}, {QStringLiteral("python"), QStringLiteral("RUST")}, true},
        {"only: none matches", QStringLiteral("Weather today"), {}, {}, {QStringLiteral("rust")}, false},
        {"hide wins over only", QStringLiteral("Rust ads"), {}, {QStringLiteral("ads")}, {QStringLiteral("rust")}, false},
        {"not inside a word: rain", QStringLiteral("Heavy rain tonight"), {}, {QStringLiteral("ai")}, {}, true},
        {"not inside a word: said, again", QStringLiteral("The minister said it again"), {}, {QStringLiteral("AI")}, {}, true},
        {"whole word before punctuation", QStringLiteral("Is AI's future (AI) bright?"), {}, {QStringLiteral("ai")}, {}, false},
        {"full-width word in Latin text", QStringLiteral("ＡＩ rules"), {}, {QStringLiteral("ai")}, {}, false},
        {"word beside Chinese", QStringLiteral("新款AI芯片"), {}, {QStringLiteral("ai")}, {}, false},
        {"phrase ends at word ends", QStringLiteral("Prime ministers meet"), {}, {QStringLiteral("prime minister")}, {}, true},
        {"Cyrillic whole word", QStringLiteral("Мир и война"), {}, {QStringLiteral("мир")}, {}, false},
        {"Cyrillic inside a word", QStringLiteral("Мировой рынок"), {}, {QStringLiteral("мир")}, {}, true},
        {"Greek inside a word", QStringLiteral("Οδοστρωμα"), {}, {QStringLiteral("οδο")}, {}, true},
        {"digits whole", QStringLiteral("Budget 20265"), {}, {QStringLiteral("2026")}, {}, true},
        {"Japanese inside text", QStringLiteral("カタカナ語"), {}, {QStringLiteral("カタ")}, {}, false},
        {"Thai inside text", QStringLiteral("ข่าวฟุตบอลวันนี้"), {}, {QStringLiteral("ฟุตบอล")}, {}, false},
        {"a phrase ending in a sign", QStringLiteral("C++20 ships"), {}, {QStringLiteral("c++")}, {}, false},
        {"only: whole words", QStringLiteral("Rainfall record"), {}, {}, {QStringLiteral("rain")}, false},
        {"blank phrases are no phrases", QStringLiteral("Anything"), {}, {QStringLiteral("  ")}, {QStringLiteral("\u3000")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeedItem headline = item(c.title);
        headline.description = c.summary;
        // An empty only list means no restriction; blank phrases are dropped first, so an only
        // list of just an ideographic space restricts nothing.
        EXPECT_EQ(KeywordFilter(KeywordLists{c.hide, c.only}).shows(headline), c.shown);
    }
}

TEST(FeedDatesTest, ReadsTheDatesFeedsWrite)
{
    const QDateTime eight = at(8);
    // Each zoned form names 08:00 UTC on the same day: 16:00 at +0800, 03:00 EST (five hours
    // behind) and 00:00 PST (eight behind); a two-digit year and a full lower-case month name also
    // read. A date with no zone is taken as UTC, a date alone as midnight, and text that is no
    // date, or day 32, gives an invalid QDateTime.
    const std::pair<const char*, QDateTime> cases[] = {
        {"Sun, 13 Dec 2026 08:00:00 GMT", eight},
        {"13 Dec 2026 16:00:00 +0800", eight},
        {"Sun, 13 Dec 26 03:00 EST", eight},
        {"sun, 13 december 2026 00:00:00 PST", eight},
        {"2026-12-13T08:00:00Z", eight},
        {"2026-12-13T16:00:00.250+08:00", eight.addMSecs(250)},
        {"2026-12-13 08:00:00", eight},
        {"2026-12-13", at(0)},
        {"", QDateTime()},
        {"yesterday", QDateTime()},
        {"Sun, 32 Dec 2026 08:00:00 GMT", QDateTime()},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(feedDate(QString::fromLatin1(text)), expected);
    }
}

TEST(FeedDatesTest, ItemsCarryTheirDatesAndGuids)
{
    // The guid is trimmed of its spaces, dc:date serves when there is no pubDate, and an item
    // without a date keeps an invalid one.
    const FeedResult rss = FeedReader::parse(
        R"(<rss version="2.0" xmlns:dc="http://purl.org/dc/elements/1.1/"><channel>)"
        "<item><title>A</title><guid isPermaLink=\"false\"> id-1 </guid><pubDate>Sun, 13 Dec 2026 08:00:00 GMT</pubDate></item>"
        "<item><title>B</title><dc:date>2026-12-13T09:00:00Z</dc:date></item>"
        "<item><title>C</title></item></channel></rss>");
    ASSERT_EQ(rss.items.size(), 3u);
    EXPECT_EQ(rss.items[0].date, at(8));
    EXPECT_EQ(rss.items[0].guid, QStringLiteral("id-1"));
    EXPECT_EQ(rss.items[1].date, at(9));
    EXPECT_FALSE(rss.items[2].date.isValid());

    // In Atom, updated wins over published when both are present (10:00 over 7:00); published
    // alone is used otherwise.
    const FeedResult atom = FeedReader::parse(
        R"(<feed xmlns="http://www.w3.org/2005/Atom"><entry><title>A</title><id>urn:a</id>)"
        "<published>2026-12-13T07:00:00Z</published><updated>2026-12-13T10:00:00Z</updated></entry>"
        "<entry><title>B</title><published>2026-12-13T07:00:00Z</published></entry></feed>");
    ASSERT_EQ(atom.items.size(), 2u);
    EXPECT_EQ(atom.items[0].date, at(10));
    EXPECT_EQ(atom.items[0].guid, QStringLiteral("urn:a"));
    EXPECT_EQ(atom.items[1].date, at(7));
}

// The places (feed, item) of the ranked items, in their order.
std::vector<std::pair<size_t, size_t>> places(const std::vector<StreamRank>& ranks)
{
    std::vector<std::pair<size_t, size_t>> places;
    for (const StreamRank& rank : ranks)
        places.emplace_back(rank.feed, rank.item);
    return places;
}

// Newest first; an undated item follows the item before it in its feed (at a feed's head, it goes
// before the first dated one); a feed without dates comes after every dated item. Feeds ranked on
// their own and merged come out in the same order as all of them at once, as one stream lays out the
// feeds that arrive later.
TEST(StreamOrderTest, NewestFirstWithUndatedItemsKeepingTheirPlace)
{
    const QDateTime none;
    const std::vector<std::vector<QDateTime>> dates = {
        {at(9), none, at(7)},   // feed 0: its undated item stays after 9:00
        {none, at(8), at(10)},  // feed 1: its undated head goes before 8:00
        {none, none},           // feed 2: no dates at all
        {at(9), at(8)},         // feed 3: ties go by the feeds' places
    };
    std::vector<StreamRank> all;
    for (size_t feed = 0; feed < dates.size(); ++feed) {
        const std::vector<StreamRank> ranks = itemRanks(feed, dates[feed]);
        all.insert(all.end(), ranks.begin(), ranks.end());
    }
    // The split is taken before sorting: feeds 0 and 1 give the first six ranks, three each.
    std::vector<StreamRank> firstFeeds(all.begin(), all.begin() + 6);   // feeds 0 and 1
    std::vector<StreamRank> laterFeeds(all.begin() + 6, all.end());     // feeds 2 and 3
    std::sort(all.begin(), all.end(), comesBefore);
    // Traced: feed 1's 10:00 first; then feed 0's 9:00 with its undated follower, ahead of feed
    // 3's 9:00 since feed 0 comes first; feed 1's undated head just before its 8:00, then feed 3's
    // 8:00; feed 0's 7:00; and feed 2, undated throughout, last.
    const std::vector<std::pair<size_t, size_t>> expected = {{1, 2}, {0, 0}, {0, 1}, {3, 0}, {1, 0}, {1, 1},
                                                             {3, 1}, {0, 2}, {2, 0}, {2, 1}};
    EXPECT_EQ(places(all), expected);

    std::sort(firstFeeds.begin(), firstFeeds.end(), comesBefore);
    std::sort(laterFeeds.begin(), laterFeeds.end(), comesBefore);
    std::vector<StreamRank> merged;
    // Merging the two sorted halves must give the same order as sorting everything at once.
    std::merge(firstFeeds.begin(), firstFeeds.end(), laterFeeds.begin(), laterFeeds.end(), std::back_inserter(merged), comesBefore);
    EXPECT_EQ(places(merged), expected);
}

TEST(HeadlineChoiceTest, OneFeedFilteredAwayOrAllSeenShowsItsMessage)
{
    const PassFeed feed{QStringLiteral("http://a"), QStringLiteral("A"),
                        items({item(QStringLiteral("Sport 1"), QStringLiteral("http://a/1")),
                               item(QStringLiteral("Sport 2"), QStringLiteral("http://a/2"))}),
                        {}, KeywordLists{}};
    HeadlineChoices choices;
    // With no keywords and nothing seen, both items show in feed order.
    EXPECT_EQ(titles(chooseHeadlines({feed}, choices)), (QStringList{QStringLiteral("Sport 1"), QStringLiteral("Sport 2")}));

    PassFeed filtered = feed;
    filtered.keywords.hide = {QStringLiteral("sport")};
    // Hiding sport removes both items; the pass becomes EmptyChannel with the filtered message,
    // not the plain empty-channel one.
    const ChosenPass none = chooseHeadlines({filtered}, choices);
    EXPECT_EQ(none.result.outcome, FeedResult::Outcome::EmptyChannel);
    EXPECT_EQ(FeedReader::messageTitle(none.result), QStringLiteral("该频道的新闻都被关键词过滤掉了!请检查关键词设置。"));
    EXPECT_NE(FeedReader::messageTitle(none.result), FeedReader::messageTitle(FeedResult::Outcome::EmptyChannel));

    // With showTimes 2, an item already shown twice is held back and one shown once still shows;
    // ids lists only what is shown, carried every id the feed held.
    choices.showTimes = 2;
    choices.seen.insert(QStringLiteral("http://a/1"), SeenHeadlines::Entry{2, QDate(2026, 12, 13)});
    choices.seen.insert(QStringLiteral("http://a/2"), SeenHeadlines::Entry{1, QDate(2026, 12, 13)});
    const ChosenPass one = chooseHeadlines({feed}, choices);
    EXPECT_EQ(titles(one), QStringList{QStringLiteral("Sport 2")});
    EXPECT_EQ(one.ids, std::vector<QString>{QStringLiteral("http://a/2")});
    EXPECT_EQ(one.carried, (QStringList{QStringLiteral("http://a/1"), QStringLiteral("http://a/2")}));

    // Once a/2 also reaches two showings nothing is left, and the pass says that everything has
    // been seen.
    choices.seen[QStringLiteral("http://a/2")].times = 2;
    const ChosenPass seen = chooseHeadlines({feed}, choices);
    EXPECT_EQ(FeedReader::messageTitle(seen.result), QStringLiteral("新闻都已经看过了,暂时没有新的新闻。"));
}

TEST(HeadlineChoiceTest, IdentityIsTheLinkElseTheGuidElseTheTitle)
{
    // The link wins over the guid, and the title is used only when both are empty.
    FeedItem headline = item(QStringLiteral("Title"), QStringLiteral("http://a/1"));
    headline.guid = QStringLiteral("guid-1");
    EXPECT_EQ(headlineId(headline), QStringLiteral("http://a/1"));
    headline.link.clear();
    EXPECT_EQ(headlineId(headline), QStringLiteral("guid-1"));
    headline.guid.clear();
    EXPECT_EQ(headlineId(headline), QStringLiteral("Title"));
}

// Each feed's name stands before its titles; a feed that fails or whose items are all filtered away
// says so once; the others go on.
TEST(HeadlineChoiceTest, OneStreamMergesNewestFirstAndNamesEachFeed)
{
    // Feed b failed and has no name; feed d's only item matches the hide phrase AD, which folds to
    // ad.
    std::vector<PassFeed> feeds = {
        {QStringLiteral("http://a"), QStringLiteral("A"),
         items({item(QStringLiteral("a9"), QStringLiteral("http://a/9"), at(9)), item(QStringLiteral("a7"), {}, at(7))}),
         {}, {}},
        {QStringLiteral("http://b"), QString(), FeedResult{FeedResult::Outcome::NoAddress, {}, {}}, QStringLiteral("HTTP 404"), {}},
        {QStringLiteral("http://c"), QStringLiteral("C"), items({item(QStringLiteral("c8"), {}, at(8))}), {}, {}},
        {QStringLiteral("http://d"), QStringLiteral("D"), items({item(QStringLiteral("ad"), {}, at(11))}), {},
         KeywordLists{{QStringLiteral("AD")}, {}}},
    };
    HeadlineChoices choices;
    choices.oneStream = true;
    const ChosenPass pass = chooseHeadlines(feeds, choices);
    ASSERT_EQ(pass.result.outcome, FeedResult::Outcome::Items);
    // The two message lines, the failure and then the filtered feed, come before the items, each
    // once and prefixed with the feed's name or, without one, its address; the items follow newest
    // first across feeds: a9 at 9:00, c8 at 8:00, a7 at 7:00.
    EXPECT_EQ(titles(pass), (QStringList{QStringLiteral("【http://b】未检测到新闻地址,请检查网络连接是否正常!"),
                                         QStringLiteral("【D】该频道的新闻都被关键词过滤掉了!请检查关键词设置。"),
                                         QStringLiteral("【A】a9"), QStringLiteral("【C】c8"), QStringLiteral("【A】a7")}));
    // The failure line carries its reason in the description.
    EXPECT_EQ(pass.result.items[0].description, QStringLiteral("HTTP 404"));
    EXPECT_EQ(pass.result.items[2].link, QStringLiteral("http://a/9"));
    // Message lines have empty ids; c8 and a7 have neither link nor guid, so their titles are
    // their ids.
    EXPECT_EQ(pass.ids, (std::vector<QString>{{}, {}, QStringLiteral("http://a/9"), QStringLiteral("c8"), QStringLiteral("a7")}));

    // All seen: the failure still shows, and the stream says that everything else is seen.
    choices.showTimes = 1;
    for (const QString& id : {QStringLiteral("http://a/9"), QStringLiteral("c8"), QStringLiteral("a7")})
        choices.seen.insert(id, SeenHeadlines::Entry{1, QDate(2026, 12, 13)});
    EXPECT_EQ(titles(chooseHeadlines(feeds, choices)).last(), QStringLiteral("新闻都已经看过了,暂时没有新的新闻。"));
    // Erasing from b up to the last element and then dropping d leaves only feed A, all of whose
    // items are seen.
    feeds.erase(feeds.begin() + 1, feeds.end() - 1);
    feeds.pop_back();
    const ChosenPass allSeen = chooseHeadlines(feeds, choices);
    EXPECT_EQ(allSeen.result.outcome, FeedResult::Outcome::EmptyChannel);
    EXPECT_EQ(FeedReader::messageTitle(allSeen.result), QStringLiteral("新闻都已经看过了,暂时没有新的新闻。"));

    // No feed checked: the stand-in has neither name nor address, and its message stands alone.
    const std::vector<PassFeed> none = {{QString(), QString(), FeedResult{FeedResult::Outcome::NoAddress, {}, {}}, {}, {}}};
    // With neither name nor address, the message carries no bracketed prefix.
    EXPECT_EQ(titles(chooseHeadlines(none, choices)), QStringList{QStringLiteral("未检测到新闻地址,请检查网络连接是否正常!")});
}

// A headline is new when its feed did not carry it at the feed's last pass; a feed's first pass marks
// nothing, having nothing to compare with.
TEST(HeadlineChoiceTest, NewSinceTheLastPassOfItsFeed)
{
    const PassFeed feed{QStringLiteral("http://a"), QStringLiteral("A"),
                        items({item(QStringLiteral("new"), QStringLiteral("http://a/new")),
                               item(QStringLiteral("old"), QStringLiteral("http://a/old"))}),
                        {}, {}};
    HeadlineChoices choices;
    choices.newMark = true;
    // A feed absent from lastPass marks nothing fresh, yet passIds records its ids under its
    // address for the next pass.
    const ChosenPass first = chooseHeadlines({feed}, choices);
    EXPECT_EQ(first.fresh, (std::vector<bool>{false, false}));
    EXPECT_EQ(first.passIds.value(QStringLiteral("http://a")),
              (QSet<QString>{QStringLiteral("http://a/new"), QStringLiteral("http://a/old")}));

    choices.lastPass.insert(QStringLiteral("http://a"), {QStringLiteral("http://a/old")});
    EXPECT_EQ(chooseHeadlines({feed}, choices).fresh, (std::vector<bool>{true, false}));
}

} // namespace

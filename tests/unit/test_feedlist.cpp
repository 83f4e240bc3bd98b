/*
 * Tests LoadFeedList, which reads a NODE tree file into the parallel FeedUrls, FeedNames and
 * FeedParents lists, and keywordListsFor, which picks per-feed or global keyword lists. Each test
 * writes a program file through the ProgramTest fixture, loads it and compares all three lists at
 * once, so index i names the same entry in each. A node is taken only with Chk exactly "-1", and
 * never for the outermost element or the Root entry. When nothing qualifies, or the file is
 * missing or broken, each list holds one empty string rather than none.
 */
#include "core/FeedList.h"
#include "core/Settings.h"
#include "support/TestEnvironment.h"

namespace {

// Builds one child node whose Key, Text and Parentkey are read as URL, name and parent. Values are
// pasted in unescaped, so they must hold no double quote.
QByteArray entry(const char* key, const char* text, const char* chk, const char* parent)
{
    return QByteArray("<NODE Expanded=\"0\" Key=\"") + key + "\" Text=\"" + text + "\" Tag=\"\" Chk=\"" + chk
        + "\" Image=\"4\" SelectedImage=\"\" Parentkey=\"" + parent + "\"/>";
}

class FeedListTest : public ProgramTest {
protected:
    void load(const QByteArray& xml)
    {
        LoadFeedList(writeProgramFile(QStringLiteral("rss.xml"), xml));
    }
    void expectLists(const QStringList& urls, const QStringList& names, const QStringList& parents)
    {
        EXPECT_EQ(feedLists().FeedUrls, urls);
        EXPECT_EQ(feedLists().FeedNames, names);
        EXPECT_EQ(feedLists().FeedParents, parents);
    }
};

// FeedUrls keeps file order. Unchecked Feed A drops out, and a non-ASCII Text is kept as is.
TEST_F(FeedListTest, TakesCheckedEntriesInFileOrder)
{
    load("<NODE>" + entry("Root", "Root", "0", "") + entry("World", "World", "0", "Root")
         + entry("http://a/rss", "Feed A", "0", "World") + entry("http://b/rss", "Feed B", "-1", "World")
         + entry("http://c/rss", "新闻 C", "-1", "World") + "</NODE>");
    expectLists({QStringLiteral("http://b/rss"), QStringLiteral("http://c/rss")},
                {QStringLiteral("Feed B"), QStringLiteral("新闻 C")},
                {QStringLiteral("World"), QStringLiteral("World")});
}

// A checked group without feeds is taken as an entry itself, with its Key as both URL and name.
// The checked outermost element is not taken.
TEST_F(FeedListTest, CheckedGroupCountsButRootNever)
{
    load("<NODE Chk=\"-1\" Key=\"top\">" + entry("Root", "Root", "0", "") + entry("Tech", "Tech", "-1", "Root")
         + "</NODE>");
    expectLists({QStringLiteral("Tech")}, {QStringLiteral("Tech")}, {QStringLiteral("Root")});
}

// A checked group with feeds is no address to fetch: its feeds come in on their own check marks.
TEST_F(FeedListTest, CheckedGroupWithFeedsIsSkipped)
{
    load("<NODE>" + entry("Root", "Root", "-1", "") + entry("Group Two", "Group Two", "-1", "Root")
         + entry("http://a", "A", "-1", "Group Two") + entry("http://b", "B", "0", "Group Two") + "</NODE>");
    // Root and Group Two are both checked, yet only feed A is taken.
    expectLists({QStringLiteral("http://a")}, {QStringLiteral("A")}, {QStringLiteral("Group Two")});
}

TEST_F(FeedListTest, OnlyMinusOneIsAChecked)
{
    // "1", "True" and a missing Chk all count as unchecked, leaving the single empty entry.
    load("<NODE>" + entry("Root", "Root", "0", "") + entry("http://a", "A", "1", "Root")
         + entry("http://b", "B", "True", "Root") + "<NODE Key=\"http://c\"/>" + "</NODE>");
    expectLists({QStringLiteral("")}, {QStringLiteral("")}, {QStringLiteral("")});
}

TEST_F(FeedListTest, MissingOrBrokenFileLeavesOneEmptyEntry)
{
    load("<NODE>" + entry("Root", "Root", "0", "") + entry("http://a", "A", "-1", "Root") + "</NODE>");
    // Confirms that a real entry was loaded, so the checks below show it being cleared.
    ASSERT_EQ(feedLists().FeedUrls.size(), 1);

    // A missing file returns an empty message and still replaces the earlier entry with the empty
    // one.
    EXPECT_EQ(LoadFeedList(programFile(QStringLiteral("missing.xml"))), QString()); // nothing to tell
    expectLists({QStringLiteral("")}, {QStringLiteral("")}, {QStringLiteral("")});

    const QByteArray broken = "<NODE>\n<NODE Chk=\"-1\" Key=\"http://a\"";
    const QString path = writeProgramFile(QStringLiteral("rss.xml"), broken);
    EXPECT_EQ(LoadFeedList(path), QStringLiteral("不是格式正确的 XML 文件(第 2 行第 29 列出错)"));
    expectLists({QStringLiteral("")}, {QStringLiteral("")}, {QStringLiteral("")});
    EXPECT_EQ(readFile(path), broken);
}

TEST_F(FeedListTest, MissingAttributesReadAsEmptyText)
{
    // A checked node with only Key gets an empty name and parent instead of being skipped.
    load("<NODE>" + entry("Root", "Root", "0", "") + "<NODE Chk=\"-1\" Key=\"http://only-key\"/></NODE>");
    expectLists({QStringLiteral("http://only-key")}, {QStringLiteral("")}, {QStringLiteral("")});
}

TEST_F(FeedListTest, ShippedListHasCheckedFeeds)
{
    copyShippedFile(QStringLiteral("rss.xml"));
    LoadFeedList(programFile(QStringLiteral("rss.xml")));
    // The shipped list must give at least two checked feeds, each an http address.
    EXPECT_GE(feedLists().FeedUrls.size(), 2);
    for (const QString& url : feedLists().FeedUrls)
        EXPECT_TRUE(url.startsWith(QStringLiteral("http"))) << qPrintable(url);
}

// A feed with Hide or Only has its own lists, which replace the global ones for it, even empty; the
// others follow the settings. The lists hold one trimmed phrase a line.
TEST_F(FeedListTest, OwnKeywordListsReplaceTheGlobalOnes)
{
    load("<NODE>" + entry("Root", "Root", "0", "") + "<NODE Key=\"http://a\" Chk=\"-1\" Hide=\" 体育 &#10;&#10;ＡＩ\"/>"
         + "<NODE Key=\"http://b\" Chk=\"0\" Only=\"\"/>" + entry("http://c", "C", "-1", "Root") + "</NODE>");
    // The settings are set after loading, so keywordListsFor must read them when it is called.
    settings().hideWords = QStringLiteral("global");
    settings().onlyWords = QStringLiteral("one\ntwo");

    EXPECT_EQ(keywordListsFor(QStringLiteral("http://a")), (KeywordLists{{QStringLiteral("体育"), QStringLiteral("ＡＩ")}, {}}));
    EXPECT_EQ(keywordListsFor(QStringLiteral("http://b")), KeywordLists()) << "unchecked, and its own lists are empty";
    EXPECT_EQ(keywordListsFor(QStringLiteral("http://c")),
              (KeywordLists{{QStringLiteral("global")}, {QStringLiteral("one"), QStringLiteral("two")}}));
}

} // namespace

/*
 * Tests the OPML reader and writer. readOpml turns a file's bytes into root feeds, one flat level
 * of named groups and a list of skip reasons, or refuses the whole file with a reason and no
 * outlines. readOpmlFile checks the kind of file at a path before reading it, and writeOpml
 * produces bytes the reader reads back. describe flattens an OpmlOutlines into one string, so each
 * case states its whole expected outcome in a line. The cases cover nesting, addresses that are
 * not web addresses, feed: prefixes, hostile or malformed files, and nesting right at
 * MaxOpmlDepth.
 */
#include "core/Opml.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The outlines as text: root feeds, then each group with its feeds in [], feeds as title<address>.
QString describe(const OpmlOutlines& read)
{
    // Each feed as title<address>, joined by commas; an empty list gives an empty string.
    auto feeds = [](const std::vector<OpmlFeed>& list) {
        QStringList text;
        for (const OpmlFeed& feed : list)
            text << feed.title + u'<' + feed.address + u'>';
        return text.join(u',');
    };
    // Root feeds always come first, even when there are none, so a file with only groups gives
    // text beginning with ";".
    QStringList parts{feeds(read.rootFeeds)};
    for (const OpmlGroup& group : read.groups)
        parts << group.name + u'[' + feeds(group.feeds) + u']';
    return parts.join(u';');
}

// Wraps outline markup in the XML declaration, opml element and body that every accepted file here
// needs.
QByteArray opml(const QByteArray& body) { return "<?xml version=\"1.0\"?><opml version=\"2.0\"><body>" + body + "</body></opml>"; }

TEST(OpmlReader, GroupsFeedsAndNestedGroupsOnTwoLevels)
{
    // Nested groups come out flattened: Inner, inside the first group, is listed as a group of its
    // own after it, and the parent keeps only the feeds directly inside it. An outline's text wins
    // over its title, a feed with neither takes its trimmed address as title, an outline with
    // xmlUrl is a feed without type="rss", and a nameless wrapper adds no group.
    const OpmlOutlines read = readOpml(opml(R"(
        <outline type="rss" text="Top" xmlUrl="https://top.example/rss"/>
        <outline text="科技" title="ignored">
          <outline type="rss" title="Only a title" xmlUrl="http://a.example/feed"/>
          <outline type="rss" xmlUrl=" http://b.example/feed "/>
          <outline text="Inner">
            <outline text="Deep" xmlUrl="http://c.example/feed"/>
          </outline>
          <outline text="After" xmlUrl="http://d.example/feed"/>
        </outline>
        <outline title="Empty group"/>
        <outline><outline text="Unwrapped" xmlUrl="http://e.example/feed"/></outline>)"));
    // An empty refusal means the file was read, even with some outlines skipped.
    EXPECT_EQ(read.refusal, QString());
    EXPECT_EQ(describe(read).toStdString(),
              "Top<https://top.example/rss>,Unwrapped<http://e.example/feed>;"
              "科技[Only a title<http://a.example/feed>,http://b.example/feed<http://b.example/feed>,"
              "After<http://d.example/feed>];Inner[Deep<http://c.example/feed>]")
        << "a nameless wrapper's feed goes where the wrapper stands: the root";
    // With neither an address nor outlines inside, an outline is no group: it is skipped, saying why.
    EXPECT_EQ(read.skipped, QStringList{QStringLiteral("跳过 \"Empty group\":既没有新闻地址,也没有下级项。")});
}

TEST(OpmlReader, AddressesThatAreNotHttpAreSkippedWithTheirReason)
{
    const char* const addresses[] = {"javascript:alert(1)", "file:///etc/passwd", "ftp://x.example/rss", "feed.xml",
                                     "http://", "data:text/xml,<rss/>"};
    QByteArray body = R"(<outline text="Good" xmlUrl="http://ok.example/rss"/>)";
    for (const char* address : addresses)
        body += QByteArray(R"(<outline text="Bad" xmlUrl=")") + address + "\"/>";
    const OpmlOutlines read = readOpml(opml(body));
    EXPECT_EQ(describe(read).toStdString(), "Good<http://ok.example/rss>");
    // One skip reason per bad address, in file order, which the index-by-index check below relies
    // on.
    ASSERT_EQ(read.skipped.size(), std::size(addresses));
    for (size_t i = 0; i < std::size(addresses); ++i)
        EXPECT_TRUE(read.skipped[qsizetype(i)].contains(QString::fromUtf8(addresses[i]))) << addresses[i];
}

// How other feed readers write their lists: wrapped addresses, page-only outlines, a bare DOCTYPE.
TEST(OpmlReader, ListsOfOtherReadersAreRead)
{
    struct Case {
        const char* name;
        QByteArray file;
        const char* outlines;
        const char* skipped; // a part of the only skip reason, or null for none
    };
    const Case cases[] = {
        {"feed://", opml(R"(<outline text="A" xmlUrl="feed://a.example/rss"/>)"), "A<http://a.example/rss>", nullptr},
        {"feed:https://", opml(R"(<outline text="B" xmlUrl="FEED:https://b.example/rss"/>)"),
         "B<https://b.example/rss>", nullptr},
        {"feed:http://", opml(R"(<outline text="C" xmlUrl="feed:http://c.example/rss"/>)"), "C<http://c.example/rss>",
         nullptr},
        {"feed: wrapping no web address", opml(R"(<outline text="D" xmlUrl="feed:file:///etc/passwd"/>)"), "",
         "file:///etc/passwd"},
        {"only a page address", opml(R"(<outline text="Site" htmlUrl="https://site.example/"/>)"), "",
         "\"Site\":只有网页地址"},
        {"neither address nor outlines", opml(R"(<outline type="rss" text="Lost"/><outline/>)"), "",
         "\"Lost\":既没有新闻地址"},
        {"page and feed", opml(R"(<outline text="E" htmlUrl="https://e.example/" xmlUrl="https://e.example/rss"/>)"),
         "E<https://e.example/rss>", nullptr},
        {"bare DOCTYPE",
         R"(<?xml version="1.0"?><!DOCTYPE opml><opml><body><outline text="F" xmlUrl="http://f.example/"/></body></opml>)",
         "F<http://f.example/>", nullptr},
    };
    for (const Case& c : cases) {
        const OpmlOutlines read = readOpml(c.file);
        EXPECT_EQ(read.refusal, QString()) << c.name;
        EXPECT_EQ(describe(read).toStdString(), c.outlines) << c.name;
        // Exactly one skip reason when the case names one, otherwise none.
        ASSERT_EQ(read.skipped.size(), c.skipped ? 1 : 0) << c.name;
        if (c.skipped) {
            EXPECT_TRUE(read.skipped[0].contains(QString::fromUtf8(c.skipped))) << qPrintable(read.skipped[0]);
        }
    }
}

TEST(OpmlReader, HostileFilesAreRefusedWhole)
{
    // MaxOpmlDepth + 1 wrapping groups put the feed at MaxOpmlDepth + 2 levels of outline, beyond
    // the MaxOpmlDepth levels that TheDeepestAllowedNestingIsRead reads.
    QByteArray deep;
    for (int i = 0; i <= MaxOpmlDepth; ++i)
        deep += "<outline text=\"g" + QByteArray::number(i) + "\">";
    deep += R"(<outline text="F" xmlUrl="http://f.example/rss"/>)";
    for (int i = 0; i <= MaxOpmlDepth; ++i)
        deep += "</outline>";
    const QByteArray feed = R"(<outline text="&e;" xmlUrl="http://f.example/rss"/>)";
    // Any DOCTYPE with an internal subset, even an empty one, or with an external DTD is refused
    // whole, as are input over MaxOpmlBytes, nesting that is too deep, broken XML, a root other
    // than opml and empty input.
    const std::pair<const char*, QByteArray> cases[] = {
        {"internal entity", R"(<?xml version="1.0"?><!DOCTYPE opml [<!ENTITY e "x">]><opml><body>)" + feed
                                + "</body></opml>"},
        {"external entity", R"(<!DOCTYPE opml [<!ENTITY e SYSTEM "file:///etc/passwd">]><opml><body>)" + feed
                                + "</body></opml>"},
        {"external DTD", R"(<!DOCTYPE opml SYSTEM "http://127.0.0.1:1/opml.dtd"><opml><body/></opml>)"},
        {"empty internal subset", R"(<!DOCTYPE opml []><opml><body/></opml>)"},
        {"too large", opml(QByteArray(MaxOpmlBytes, ' '))},
        {"too deep", opml(deep)},
        {"not XML", "<opml><body><outline text=\"x\"></body>"},
        {"not OPML", R"(<rss version="2.0"><channel/></rss>)"},
        {"empty", ""},
    };
    for (const auto& [name, bytes] : cases) {
        const OpmlOutlines read = readOpml(bytes);
        // A refusal never comes with a partial read: the reason is set and both outline lists are
        // empty.
        EXPECT_FALSE(read.refusal.isEmpty()) << name;
        EXPECT_TRUE(read.rootFeeds.empty() && read.groups.empty()) << name;
    }
}

// A file chosen by mistake is refused unread, naming it: a pipe would hang the import for ever.
TEST(OpmlReader, FilesThatAreNotRegularAreRefusedUnread)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("feeds.opml"));
    // The named pipe takes the place of an .opml file; mode 0600 limits it to the test's own user.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const std::pair<QString, QString> cases[] = {
        {pipe, QStringLiteral("这不是普通文件(而是管道、设备或套接字)")},
        {folder.path(), QStringLiteral("这是一个文件夹,不是文件")},
        {folder.filePath(QStringLiteral("missing.opml")), QStringLiteral("文件不存在")},
    };
    for (const auto& [path, reason] : cases) {
        const OpmlOutlines read = readOpmlFile(path);
        // Every refusal follows one pattern: the path, then a reason for its kind, which here is a
        // pipe or device, a folder, or a missing file.
        EXPECT_EQ(read.refusal, QStringLiteral("无法读取 %1:%2。").arg(path, reason));
        EXPECT_TRUE(read.rootFeeds.empty() && read.groups.empty());
    }
}

TEST(OpmlReader, TheDeepestAllowedNestingIsRead)
{
    QByteArray body;
    // MaxOpmlDepth - 1 groups around the feed put it at exactly MaxOpmlDepth levels. Each group is
    // counted, even the outer ones that hold only another group, and only the innermost holds the
    // feed.
    for (int i = 1; i < MaxOpmlDepth; ++i)
        body += "<outline text=\"g" + QByteArray::number(i) + "\">";
    body += R"(<outline text="F" xmlUrl="http://f.example/rss"/>)";
    for (int i = 1; i < MaxOpmlDepth; ++i)
        body += "</outline>";
    const OpmlOutlines read = readOpml(opml(body));
    EXPECT_EQ(read.refusal, QString());
    ASSERT_EQ(read.groups.size(), size_t(MaxOpmlDepth - 1));
    EXPECT_EQ(read.groups.back().feeds.size(), 1u);
}

TEST(OpmlWriter, RoundTripKeepsNamesAddressesAndGroupsWithFeeds)
{
    // Quotes, ampersands and angle brackets in both name and address check that the writer escapes
    // them and the reader turns them back.
    const std::vector<OpmlFeed> rootFeeds{{QStringLiteral("Top \"quoted\" & <b>"), QStringLiteral("https://t.example/?a=1&b=2")}};
    const std::vector<OpmlGroup> groups{
        {QStringLiteral("科技"), {{QStringLiteral("少数派"), QStringLiteral("https://sspai.com/feed")}}},
        {QStringLiteral("空分类"), {}},
    };
    const QByteArray written = writeOpml(QStringLiteral("新闻频道"), rootFeeds, groups);
    EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(written.contains(R"(<opml version="2.0">)"));
    // Each feed is written with type rss and its name as both text and title.
    EXPECT_TRUE(written.contains(R"(<outline type="rss" text="少数派" title="少数派" xmlUrl="https://sspai.com/feed")"));

    // Read back, the root feed and the group keep their names and addresses unescaped, and the
    // empty group is not among the groups.
    const OpmlOutlines read = readOpml(written);
    EXPECT_EQ(describe(read).toStdString(),
              "Top \"quoted\" & <b><https://t.example/?a=1&b=2>;科技[少数派<https://sspai.com/feed>]");
    // An empty group is written, but read back it is an outline with nothing inside.
    EXPECT_EQ(read.skipped.size(), 1);
}

} // namespace

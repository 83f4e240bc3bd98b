#include "feeds/FeedParser.h"
#include "feeds/FeedReader.h"

#include "support/TestHttpServer.h"

#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using Response = TestHttpServer::Response;
using Outcome = FeedResult::Outcome;

// Generous: only a broken fetch waits this long.
constexpr int WaitLimitMs = 20000;

struct Shown {
    const char* title;
    const char* link; // "~/x": an address on the test server
    const char* description;
};

constexpr char AtomDeclaration[] = R"(<?xml version="1.0" encoding="utf-8"?>)";

// Link choice, the three text types, xml:base and a relative link.
constexpr char AtomFeed[] = R"(<feed xmlns="http://www.w3.org/2005/Atom" xml:lang="en"><title>Blog</title>
<link rel="self" href="/atom"/>
<entry><title>Plain &amp; &lt;simple&gt;</title>
  <link rel="self" href="http://self.example/1"/><link rel="enclosure" href="http://e.example/1.mp3"/>
  <link rel="edit" href="http://e.example/edit"/><link rel="replies" href="http://e.example/replies"/>
  <link rel="alternate" type="application/json" href="http://json.example/1"/>
  <link rel="alternate" type="text/html" href="http://html.example/1"/>
  <summary>Tom &amp; Jerry &lt;b&gt;</summary></entry>
<entry><title type="html">&lt;b&gt;Bold&lt;/b&gt; &amp;amp; more</title><link href="/story/2"/>
  <content type="html">&lt;p&gt;One&lt;br&gt;Two&lt;/p&gt;</content></entry>
<entry xml:base="http://base.example/dir/"><title type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml">An <em>XHTML</em> title</div></title>
  <link rel="alternate" href="page3"/>
  <summary type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml"><p>Some <b>XHTML</b> text</p></div></summary>
  <content>ignored while there is a summary</content></entry>
</feed>)";

constexpr char PrefixedAtomFeed[] = R"(<a:feed xmlns:a="http://www.w3.org/2005/Atom"><a:entry><a:title>Prefixed</a:title>
<a:link href="http://p.example/1"/><a:summary>Sum</a:summary><title>not Atom</title></a:entry></a:feed>)";

constexpr char RdfFeed[] = R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns="http://purl.org/rss/1.0/">
<channel rdf:about="http://r.example/"><title>Channel</title><link>http://r.example/</link>
<items><rdf:Seq><rdf:li resource="http://r.example/1"/></rdf:Seq></items></channel>
<item rdf:about="http://r.example/1"><title>First</title><link>http://r.example/1</link><description>One</description></item>
<item rdf:about="http://r.example/2"><title>Second</title><link>relative/2</link></item>
</rdf:RDF>)";

constexpr char EncodedRss[] = R"(<rss version="2.0" xmlns:content="http://purl.org/rss/1.0/modules/content/"><channel>
<item><title>Encoded</title><link>http://c.example/</link><content:encoded><![CDATA[<p>Full <i>text</i></p>]]></content:encoded></item>
<item><title>Both</title><description>Short</description><content:encoded>Long</content:encoded></item>
</channel></rss>)";

class FeedFormatsTest : public ::testing::Test {
protected:
    FeedResult fetch(const QByteArray& path)
    {
        std::optional<FeedResult> result;
        const QMetaObject::Connection connection =
            QObject::connect(&reader, &FeedReader::finished, [&](const FeedResult& r) { result = r; });
        reader.fetch(server.url(QString::fromLatin1(path)).toString());
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, WaitLimitMs));
        QObject::disconnect(connection);
        return result.value_or(FeedResult{});
    }

    void expectItems(const FeedResult& result, const std::vector<Shown>& expected)
    {
        ASSERT_EQ(result.outcome, Outcome::Items);
        ASSERT_EQ(result.items.size(), expected.size());
        size_t i = 0;
        for (const Shown& shown : expected) {
            SCOPED_TRACE(i);
            const FeedItem& item = result.items[i++];
            EXPECT_EQ(item.title, QString::fromUtf8(shown.title));
            QString link = QString::fromUtf8(shown.link);
            if (link.startsWith(u"~/"))
                link = server.url(link.sliced(1)).toString();
            EXPECT_EQ(item.link, link);
            EXPECT_EQ(item.description, QString::fromUtf8(shown.description));
        }
    }

    TestHttpServer server;
    FeedReader reader;
};

TEST_F(FeedFormatsTest, ReadsAtomRss1AndRss2Feeds)
{
    const QByteArray gb2312 = QByteArray(R"(<?xml version="1.0" encoding="GB2312"?><feed xmlns="http://www.w3.org/2005/Atom">)")
        + "<entry><title>\xd0\xc2\xce\xc5</title><link href=\"http://g.example/\"/><summary>\xd6\xd0\xce\xc4</summary></entry></feed>";
    server.route("/atom", Response::ok(AtomDeclaration + QByteArray(AtomFeed), "application/atom+xml"));
    server.route("/prefixed", Response::ok(PrefixedAtomFeed));
    server.route("/rdf/feed", Response::ok(RdfFeed, "application/rdf+xml"));
    server.route("/encoded", Response::ok(EncodedRss));
    server.route("/gb2312", Response::ok(gb2312, "application/atom+xml"));
    const std::pair<const char*, std::vector<Shown>> cases[] = {
        {"/atom",
         {{"Plain & <simple>", "http://html.example/1", "Tom & Jerry <b>"},
          {"Bold & more", "~/story/2", "One\nTwo"},
          {"An XHTML title", "http://base.example/dir/page3", "Some XHTML text"}}},
        {"/prefixed", {{"Prefixed", "http://p.example/1", "Sum"}}},
        {"/rdf/feed", {{"First", "http://r.example/1", "One"}, {"Second", "~/rdf/relative/2", ""}}},
        {"/encoded", {{"Encoded", "http://c.example/", "Full text"}, {"Both", "", "Short"}}},
        {"/gb2312", {{"新闻", "http://g.example/", "中文"}}},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        expectItems(fetch(path), expected);
    }
}

// Faults of real servers: blank lines before the declaration, HTML names without their DTD, and
// relative links behind a redirect.
TEST_F(FeedFormatsTest, ReadsFeedTextThatRealServersSend)
{
    const QByteArray gbk = "\n\n  <?xml version=\"1.0\" encoding=\"GBK\"?><rss version=\"2.0\"><channel>"
                           "<item><title>\xd0\xc2\xce\xc5</title><description>\xd6\xd0\xce\xc4</description></item>"
                           "</channel></rss>";
    const QByteArray netscape = R"(<?xml version="1.0" encoding="ISO-8859-1"?>)"
        R"(<!DOCTYPE rss PUBLIC "-//Netscape Communications//DTD RSS 0.91//EN" "http://my.netscape.com/publish/formats/rss-0.91.dtd">)"
        "<rss version=\"0.91\"><channel><item><title>Caf&eacute;&nbsp;&copy; &hearts; &Omega; &amp;eacute;</title>"
        "<description>&lt;p&gt;&eacute;t&eacute;&lt;/p&gt; &mdash; <![CDATA[&eacute;]]></description></item></channel></rss>";
    const QByteArray relative = "<rss version=\"2.0\"><channel><item><title>R</title><link>/story/1</link></item>"
                                "<item><title>S</title><link> next/2 </link></item></channel></rss>";
    server.route("/gbk", Response::ok(gbk, "text/xml"));
    server.route("/netscape", Response::ok(netscape, "text/xml"));
    server.route("/moved", Response::redirect("/feeds/now.xml"));
    server.route("/feeds/now.xml", Response::ok(relative));
    const std::pair<const char*, std::vector<Shown>> cases[] = {
        {"/gbk", {{"新闻", "", "中文"}}},
        {"/netscape", {{"Café © ♥ Ω &eacute;", "", "été\n— é"}}},
        {"/moved", {{"R", "~/story/1", ""}, {"S", "~/feeds/next/2", ""}}},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        expectItems(fetch(path), expected);
    }
}

TEST_F(FeedFormatsTest, ANotModifiedAnswerShowsTheRememberedItems)
{
    FeedCache cache;
    reader.setCache(&cache);
    const auto feed = [](const char* title, const char* etag) {
        return Response::ok(QByteArray("<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><title>") + title
                            + "</title><link href=\"/a\"/></entry></feed>")
            .header("ETag", etag)
            .header("Last-Modified", "Tue, 03 Mar 2026 10:00:00 GMT");
    };
    server.route("/cond", feed("First", "\"v1\""));
    const FeedResult first = fetch("/cond");
    expectItems(first, {{"First", "~/a", ""}});

    server.route("/cond", Response::withStatus(304));
    const FeedResult again = fetch("/cond");
    const TestHttpServer::Request& conditional = server.requests().back();
    EXPECT_EQ(conditional.header("If-None-Match"), "\"v1\"");
    EXPECT_EQ(conditional.header("If-Modified-Since"), "Tue, 03 Mar 2026 10:00:00 GMT");
    expectItems(again, {{"First", "~/a", ""}});

    server.route("/cond", feed("Changed", "\"v2\""));
    expectItems(fetch("/cond"), {{"Changed", "~/a", ""}});
    EXPECT_EQ(cache.value(server.url(QStringLiteral("/cond")).toString()).etag, "\"v2\"");
    EXPECT_EQ(server.requests().front().header("If-None-Match"), ""); // nothing remembered yet
}

TEST(FeedParserTest, WhatIsNoFeedSaysWhyAndNamesTheFeedsOfAPage)
{
    const QByteArray page = R"(<html><head><link rel="stylesheet" href="/s.css">)"
                            R"(<LINK REL="alternate" TYPE="application/rss+xml" HREF="/feed.xml?a=1&amp;b=2">)"
                            R"(<link rel="alternate" type="application/atom+xml" href="http://other.example/atom"></head></html>)";
    FeedDiagnosis html;
    EXPECT_EQ(parseFeed(page, QString(), QUrl(QStringLiteral("http://site.example/blog/")), &html).outcome,
              Outcome::EmptyChannel);
    EXPECT_EQ(html.pageFeeds,
              (QStringList{QStringLiteral("http://site.example/feed.xml?a=1&b=2"),
                           QStringLiteral("http://other.example/atom")}));

    FeedDiagnosis broken;
    parseFeed("<rss>\n<channel>\n  <item></chan", QString(), QUrl(), &broken);
    ASSERT_TRUE(broken.parseError);
    EXPECT_EQ(broken.parseError->line, 3);

    FeedDiagnosis empty;
    parseFeed(R"(<feed xmlns="http://www.w3.org/2005/Atom"><title>No entries</title></feed>)", QStringLiteral("utf-8"),
              QUrl(), &empty);
    EXPECT_EQ(empty.format, QStringLiteral("Atom 1.0"));
    EXPECT_EQ(empty.encoding.source, EncodingChoice::Source::HttpCharset);
}

} // namespace

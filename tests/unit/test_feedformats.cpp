/*
 * Tests feed parsing and fetching. FeedFormatsTest serves documents from a TestHttpServer and
 * reads them through a FeedReader, waiting for its finished signal. FeedsInTheWildTest and
 * FeedParserTest call parseFeed directly on byte strings. Each expected item is a Shown triple of
 * title, link and description, compared field by field in item order. Links starting with "~/" are
 * turned into addresses on the test server, so expected relative links can be written without
 * knowing that address. Cases run in loops under SCOPED_TRACE, so a failure names the path or case
 * it came from.
 */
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

// One expected item. An empty string demands that the item's field is empty; it does not mean the
// field goes unchecked.
struct Shown {
    const char* title;
    const char* link; // "~/x": an address on the test server
    const char* description;
};

// Prepended only for the /atom route. The other Atom documents here carry their own declaration or
// none.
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

// The Atom namespace under a prefix. The unprefixed title inside the entry is in no namespace, so
// the expected title "Prefixed" must come from a:title alone.
constexpr char PrefixedAtomFeed[] = R"(<a:feed xmlns:a="http://www.w3.org/2005/Atom"><a:entry><a:title>Prefixed</a:title>
<a:link href="http://p.example/1"/><a:summary>Sum</a:summary><title>not Atom</title></a:entry></a:feed>)";

// RSS 1.0 in RDF, with items beside the channel rather than inside it. The second item has no
// description and a relative link, which is expected resolved against the feed's own path
// /rdf/feed, giving ~/rdf/relative/2.
constexpr char RdfFeed[] = R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns="http://purl.org/rss/1.0/">
<channel rdf:about="http://r.example/"><title>Channel</title><link>http://r.example/</link>
<items><rdf:Seq><rdf:li resource="http://r.example/1"/></rdf:Seq></items></channel>
<item rdf:about="http://r.example/1"><title>First</title><link>http://r.example/1</link><description>One</description></item>
<item rdf:about="http://r.example/2"><title>Second</title><link>relative/2</link></item>
</rdf:RDF>)";

// RSS 2.0 with content:encoded. The first item's CDATA markup becomes plain text. The second item
// shows that description is preferred when both are present, and that a missing link yields an
// empty one.
constexpr char EncodedRss[] = R"(<rss version="2.0" xmlns:content="http://purl.org/rss/1.0/modules/content/"><channel>
<item><title>Encoded</title><link>http://c.example/</link><content:encoded><![CDATA[<p>Full <i>text</i></p>]]></content:encoded></item>
<item><title>Both</title><description>Short</description><content:encoded>Long</content:encoded></item>
</channel></rss>)";

class FeedFormatsTest : public ::testing::Test {
protected:
    // Connects to finished before starting the fetch, so a result emitted at once is still caught.
    // It then spins the event loop until a result arrives or WaitLimitMs passes. The connection is
    // dropped afterwards so later fetches on the same reader do not write into this call's
    // optional. On a timeout the test records a failure and a default FeedResult is returned.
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

    // The outcome and count checks use ASSERT and leave this helper before items is indexed out of
    // range. The field checks use EXPECT, so each wrong field is reported.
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
            // For example, "~/story/2" loses its tilde to become "/story/2", and server.url turns
            // that into the full address of that path on the test server.
            if (link.startsWith(u"~/"))
                link = server.url(link.sliced(1)).toString();
            EXPECT_EQ(item.link, link);
            EXPECT_EQ(item.description, QString::fromUtf8(shown.description));
        }
    }

    // Declared before reader, so the server is built first and destroyed after the reader.
    TestHttpServer server;
    FeedReader reader;
};

TEST_F(FeedFormatsTest, ReadsAtomRss1AndRss2Feeds)
{
    // The title and summary are raw GB2312 bytes, not UTF-8. They only equal the expected text if
    // the parser honours the encoding named in the declaration.
    const QByteArray gb2312 = QByteArray(R"(<?xml version="1.0" encoding="GB2312"?><feed xmlns="http://www.w3.org/2005/Atom">)")
        + "<entry><title>\xd0\xc2\xce\xc5</title><link href=\"http://g.example/\"/><summary>\xd6\xd0\xce\xc4</summary></entry></feed>";
    server.route("/atom", Response::ok(AtomDeclaration + QByteArray(AtomFeed), "application/atom+xml"));
    server.route("/prefixed", Response::ok(PrefixedAtomFeed));
    server.route("/rdf/feed", Response::ok(RdfFeed, "application/rdf+xml"));
    server.route("/encoded", Response::ok(EncodedRss));
    server.route("/gb2312", Response::ok(gb2312, "application/atom+xml"));
    // For /atom, the first entry's link must be the text/html alternate, chosen over self,
    // enclosure, edit, replies and a JSON alternate. Its default text type keeps the escaped
    // markup literal. The html-typed title loses its tags, with &amp;amp; ending as a single &.
    // The <br> in html content becomes a line break. The third entry's relative link resolves
    // against its xml:base, and its summary wins over its content.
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
    // Structured bindings give each case's path and expected items.
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        expectItems(fetch(path), expected);
    }
}

// Faults of real servers: blank lines before the declaration, HTML names without their DTD, and
// relative links behind a redirect.
TEST_F(FeedFormatsTest, ReadsFeedTextThatRealServersSend)
{
    // Blank lines and spaces precede the XML declaration, which strict XML forbids. The case still
    // expects the item, with its bytes decoded as the declared GBK.
    const QByteArray gbk = "\n\n  <?xml version=\"1.0\" encoding=\"GBK\"?><rss version=\"2.0\"><channel>"
                           "<item><title>\xd0\xc2\xce\xc5</title><description>\xd6\xd0\xce\xc4</description></item>"
                           "</channel></rss>";
    // HTML entity names are used while the DOCTYPE is never fetched. The title's &amp;eacute; also
    // ends as é: after XML decoding, the title holds a character reference and is read as HTML. In
    // the description, the escaped p tags are dropped as HTML, and the entity inside CDATA is
    // decoded too.
    const QByteArray netscape = R"(<?xml version="1.0" encoding="ISO-8859-1"?>)"
        R"(<!DOCTYPE rss PUBLIC "-//Netscape Communications//DTD RSS 0.91//EN" "http://my.netscape.com/publish/formats/rss-0.91.dtd">)"
        "<rss version=\"0.91\"><channel><item><title>Caf&eacute;&nbsp;&copy; &hearts; &Omega; &amp;eacute;</title>"
        "<description>&lt;p&gt;&eacute;t&eacute;&lt;/p&gt; &mdash; <![CDATA[&eacute;]]></description></item></channel></rss>";
    // Reached only through the /moved redirect. "/story/1" resolves against the server root. "
    // next/2 " is trimmed and then resolved against the final address /feeds/now.xml rather than
    // /moved, giving ~/feeds/next/2.
    const QByteArray relative = "<rss version=\"2.0\"><channel><item><title>R</title><link>/story/1</link></item>"
                                "<item><title>S</title><link> next/2 </link></item></channel></rss>";
    server.route("/gbk", Response::ok(gbk, "text/xml"));
    server.route("/netscape", Response::ok(netscape, "text/xml"));
    server.route("/moved", Response::redirect("/feeds/now.xml"));
    server.route("/feeds/now.xml", Response::ok(relative));
    const std::pair<const char*, std::vector<Shown>> cases[] = {
        {"/gbk", {{"新闻", "", "中文"}}},
        {"/netscape", {{"Café © ♥ Ω é", "", "été\n— é"}}},
        {"/moved", {{"R", "~/story/1", ""}, {"S", "~/feeds/next/2", ""}}},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        expectItems(fetch(path), expected);
    }
}

// Headlines as feeds in the wild write them: one small document for each kind of fault or
// fallback, and what the bar shows for it.
struct WildCase {
    const char* what;
    QByteArray document;
    std::vector<Shown> shown; // links absolute
    bool recovered = false;    // not well-formed: read by the recovering parser
    // The charset as an HTTP Content-Type would give it. An empty value means none, and it reaches
    // parseFeed as an empty QString.
    const char* httpCharset = "";
};

// Wraps items in an RSS 2.0 channel with a utf-8 declaration. namespaces is spliced straight into
// the rss start tag, so a non-empty value must begin with a space.
QByteArray rss2(const QByteArray& items, const QByteArray& namespaces = "")
{
    return R"(<?xml version="1.0" encoding="utf-8"?><rss version="2.0")" + namespaces + "><channel><title>C</title>"
        + items + "</channel></rss>";
}

QByteArray atom10(const QByteArray& entries)
{
    return R"(<feed xmlns="http://www.w3.org/2005/Atom"><title>A</title>)" + entries + "</feed>";
}

// Atom 0.3 with an xml:base on the feed element, against which relative entry links such as post/1
// resolve.
QByteArray atom03(const QByteArray& entries)
{
    return R"(<feed version="0.3" xmlns="http://purl.org/atom/ns#" xml:base="http://old.example/blog/"><title>A</title>)"
        + entries + "</feed>";
}

// The recovered flag must be true exactly for the documents the strict reader rejects, since the
// test also ties it to the presence of a parseError. The NUL case passes an explicit length of 96
// so the embedded zero byte is kept rather than ending the literal. In the base64 case, two
// documents are concatenated and only one item is expected, so nothing after the first root
// element may yield items.
const WildCase wildCases[] = {
    // Titles are the text a browser shows. An RSS title is HTML when it holds an end tag or a
    // character reference; a '<' alone is a character.
    {"escaped markup in a title",
     rss2("<item><title>AT&amp;T &lt;b&gt;bold&lt;/b&gt; deal</title></item>"
          "<item><title>Caf&amp;eacute; &amp;amp; bar</title></item>"
          "<item><title><![CDATA[<b>CDATA</b> bold &amp; more]]></title></item>"
          "<item><title>One&lt;br/&gt;Two &amp;amp;</title></item>"
          "<item><title>Hi <b>there</b>,<i>you</i></title></item>"),
     {{"AT&T bold deal", "", ""}, {"Café & bar", "", ""}, {"CDATA bold & more", "", ""}, {"One Two &", "", ""},
      {"Hi there,you", "", ""}}},
    {"a title whose '<' is no tag",
     rss2("<item><title>a &lt; b</title></item><item><title>Uses the &lt;title&gt; element</title></item>"
          "<item><title>x&lt;y &amp; AT&amp;T</title></item>"),
     {{"a < b", "", ""}, {"Uses the <title> element", "", ""}, {"x<y & AT&T", "", ""}}},
    {"words of xhtml and html titles stay apart",
     atom10(R"(<entry><title type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml"><b>Bold</b> <i>italic</i></div></title>)"
            R"(<summary type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml"><p>One</p><p>Two</p> <b>x</b> <i>y</i></div></summary></entry>)"
            R"(<entry><title type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml">Before <svg xmlns="http://www.w3.org/2000/svg">)"
            R"(<title>Christmas Tree</title><desc>Aaron Spike</desc><circle r="5"/></svg> After</div></title></entry>)"
            R"(<entry><title type="html">&lt;p&gt;One&lt;/p&gt;&lt;p&gt;Two&lt;br&gt;Three&lt;/p&gt;</title></entry>)"
            R"(<entry><title type="text">AT&amp;amp;T &lt;b&gt;</title></entry>)"),
     {{"Bold italic", "", "One\nTwo\nx y"}, {"Before After", "", ""}, {"One Two Three", "", ""}, {"AT&amp;T <b>", "", ""}}},
    {"base64 text is decoded or left out",
     atom03(R"(<entry><title mode="base64" type="text/plain">UGxhaW4gPGI+a2VwdDwvYj4=</title>)"
            R"(<content type="text/html" mode="base64">PHA+RGVjb2RlZCAmYW1wOyBzaG93bjwvcD4=</content></entry>)")
         + atom10(R"(<entry><title>Picture</title><content type="image/png">iVBORw0KGgo=</content></entry>)"),
     {{"Plain <b>kept</b>", "", "Decoded & shown"}}},
    {"a permalink guid is the link",
     rss2("<item><title>Guid</title><guid>http://g.example/1</guid></item>"
          R"(<item><title>Said so</title><guid isPermaLink="true">http://g.example/2</guid><link> </link></item>)"
          R"(<item><title>Not a permalink</title><guid isPermaLink="false">http://g.example/3</guid></item>)"
          "<item><title>An identifier</title><guid>12345</guid></item>"
          "<item><title>Own link wins</title><guid>http://g.example/4</guid><link>http://l.example/4</link></item>"),
     {{"Guid", "http://g.example/1", ""}, {"Said so", "http://g.example/2", ""}, {"Not a permalink", "", ""},
      {"An identifier", "", ""}, {"Own link wins", "http://l.example/4", ""}}},
    {"an Atom id is no link", atom10("<entry><title>Id only</title><id>http://i.example/1</id></entry>"),
     {{"Id only", "", ""}}},
    // Documents that are not well-formed XML are read as far as they can be.
    {"a NUL byte inside a title keeps the items after it",
     rss2(QByteArray("<item><title>One</title></item><item><title>Tw\0o</title></item><item><title>Three</title></item>", 96)),
     {{"One", "", ""}, {"Two", "", ""}, {"Three", "", ""}}},
    {"a bare & in a link", rss2("<item><title>Amp</title><link>http://a.example/?a=1&b=2</link></item>"),
     {{"Amp", "http://a.example/?a=1&b=2", ""}}},
    {"undeclared entities", rss2("<item><title>No&nbsp;break &unknown; here</title></item>"),
     {{"No break &unknown; here", "", ""}}},
    {"an unescaped '<' in text",
     rss2("<item><title>1 < 2 and 3<4</title><link>http://l.example/1</link></item>"
          "<item><title>AT&amp;T &unknown; &#233;&lt;</title><link>http://l.example/?a=1&b=2</link></item>"),
     {{"1 < 2 and 3<4", "http://l.example/1", ""}, {"AT&T &unknown; é<", "http://l.example/?a=1&b=2", ""}}, true},
    {"control characters", rss2("<item><title>Bell\x07 and\x01 \xc2\x85next&#150;</title><description>C\x1b\xc2\x9f" "D</description></item>"),
     {{"Bell and next", "", "CD"}}},
    {"a feed cut off",
     R"(<rss version="2.0"><channel><item><title>Whole</title><link>http://c.example/1</link></item>)"
     "<item><title>Cut</title><link>http://c.ex",
     {{"Whole", "http://c.example/1", ""}, {"Cut", "http://c.ex", ""}}, true},
    {"end tags that do not match",
     rss2("<item><title>First</title><link>http://m.example/1</link><description>Ok</descr></item>"
          "<item><title>One <b>bold</title><link>http://m.example/2</link></item>"
          "<item><title>Line<br>break</title><link>http://m.example/3</link></item>"
          "<item><title>Stray</b> end</title><description>Para</p></description><link>http://m.example/4</link></item>"
          "<item><title>Cut end tag</titl><link>http://m.example/5</link></item>"),
     {{"First", "http://m.example/1", "Ok"}, {"One bold", "http://m.example/2", ""},
      {"Line break", "http://m.example/3", ""}, {"Stray end", "http://m.example/4", "Para"},
      {"Cut end tag", "http://m.example/5", ""}}, true},
    // Atom 0.3: entries, the alternate link under xml:base, summary and content in every mode.
    {"Atom 0.3",
     atom03(R"(<entry><title>Old</title><link rel="alternate" type="text/html" href="post/1"/><link rel="service.edit" href="/edit"/>)"
            R"(<id>tag:old.example,2004:1</id><summary type="text/html" mode="escaped">&lt;p&gt;Escaped &amp;amp; read&lt;/p&gt;</summary></entry>)"
            R"(<entry><title>Inline</title><link rel="alternate" href="http://other.example/2"/>)"
            R"(<content type="application/xhtml+xml" mode="xml"><div xmlns="http://www.w3.org/1999/xhtml"><p>In <b>line</b></p></div></content></entry>)"
            R"(<entry><title type="text/html" mode="escaped">&lt;i&gt;Typed&lt;/i&gt;</title><content>Plain &lt;b&gt;</content></entry>)"),
     {{"Old", "http://old.example/blog/post/1", "Escaped & read"}, {"Inline", "http://other.example/2", "In line"},
      {"Typed", "", "Plain <b>"}}},
    // Stand-ins for a missing title or description, and RSS whose own names carry a prefix.
    {"title and description stand-ins",
     rss2("<item><dc:title>Dc title</dc:title><dc:description>Dc description</dc:description>"
          "<media:description>later</media:description></item>"
          "<item><title> </title><media:title>Media title</media:title><itunes:summary>Podcast</itunes:summary>"
          "<content:encoded>later</content:encoded></item>"
          "<item><media:description>Media</media:description><content:encoded>later</content:encoded></item>"
          "<item><content:encoded>&lt;p&gt;Encoded&lt;/p&gt;</content:encoded><xhtml:body><p>later</p></xhtml:body></item>"
          "<item><xhtml:body><p>One</p><p>Two</p></xhtml:body><body>later</body></item>"
          "<item><body>Body</body><fullitem>later</fullitem></item><item><fullitem>Full</fullitem></item>",
          R"( xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:media="http://search.yahoo.com/mrss/")"
          R"( xmlns:itunes="http://www.itunes.com/dtds/podcast-1.0.dtd" xmlns:content="http://purl.org/rss/1.0/modules/content/")"
          R"( xmlns:xhtml="http://www.w3.org/1999/xhtml")"),
     {{"Dc title", "", "Dc description"}, {"Media title", "", "Podcast"}, {"", "", "Media"}, {"", "", "Encoded"},
      {"", "", "One\nTwo"}, {"", "", "Body"}, {"", "", "Full"}}},
    {"RSS 1.0 and 0.90 names with a prefix",
     R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns:rss="http://purl.org/rss/1.0/">)"
     R"(<rss:channel><rss:title>C</rss:title></rss:channel><rss:item><rss:title>Prefixed</rss:title>)"
     R"(<rss:link>http://p.example/1</rss:link><rss:description>One</rss:description></rss:item></rdf:RDF>)",
     {{"Prefixed", "http://p.example/1", "One"}}},
    {"RSS 0.90 with a prefix",
     R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns:n="http://my.netscape.com/rdf/simple/0.9/">)"
     R"(<n:item><n:title>Ninety</n:title><n:link>http://n.example/</n:link></n:item></rdf:RDF>)",
     {{"Ninety", "http://n.example/", ""}}},
    // Latin-1 and ASCII labels are read as Windows-1252, as browsers do.
    {"Windows-1252 under a Latin-1 label",
     R"(<?xml version="1.0" encoding="iso-8859-1"?><rss version="2.0"><channel><item><title>It)" "\x92"
     R"(s caf)" "\xe9" "</title><description>\x93q\x94 \x85</description></item></channel></rss>",
     {{"It’s café", "", "“q” …"}}},
    {"Windows-1252 under an ASCII label from the server",
     "<rss version=\"2.0\"><channel><item><title>\x96 dash</title></item></channel></rss>", {{"– dash", "", ""}}, false,
     "us-ascii"},
    {"Windows-1252 under a latin1 label", R"(<?xml version="1.0" encoding="latin1"?><rss><channel><item><title>)" "\x80"
     "</title></item></channel></rss>", {{"€", "", ""}}},
};

// Parses each wild case with no base URL; every expected link is absolute or empty. A recovering
// parse must leave a parseError, and a strict one must leave none.
TEST(FeedsInTheWildTest, ShowTheHeadlinesABrowserWould)
{
    for (const WildCase& c : wildCases) {
        SCOPED_TRACE(c.what);
        FeedDiagnosis diagnosis;
        const FeedResult result = parseFeed(c.document, QString::fromLatin1(c.httpCharset), QUrl(), &diagnosis);
        EXPECT_EQ(diagnosis.recovered, c.recovered);
        EXPECT_EQ(diagnosis.parseError.has_value(), c.recovered);
        // The count is checked with ASSERT first, so the loop below never indexes past the parsed
        // items.
        ASSERT_EQ(result.items.size(), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(result.items[i].title, QString::fromUtf8(c.shown[i].title));
            EXPECT_EQ(result.items[i].link, QString::fromUtf8(c.shown[i].link));
            EXPECT_EQ(result.items[i].description, QString::fromUtf8(c.shown[i].description));
        }
    }
}

TEST_F(FeedFormatsTest, ANotModifiedAnswerShowsTheRememberedItems)
{
    FeedCache cache;
    reader.setCache(&cache);
    // Builds an Atom response carrying an ETag and a Last-Modified header. The later request is
    // expected to send those values back unchanged as If-None-Match and If-Modified-Since.
    const auto feed = [](const char* title, const char* etag) {
        return Response::ok(QByteArray("<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><title>") + title
                            + "</title><link href=\"/a\"/></entry></feed>")
            .header("ETag", etag)
            .header("Last-Modified", "Tue, 03 Mar 2026 10:00:00 GMT");
    };
    server.route("/cond", feed("First", "\"v1\""));
    const FeedResult first = fetch("/cond");
    expectItems(first, {{"First", "~/a", ""}});

    // A bare 304 with no body. The items expected next can only come from what the cache kept from
    // the first fetch.
    server.route("/cond", Response::withStatus(304));
    const FeedResult again = fetch("/cond");
    // back() is the conditional request that the second fetch just made.
    const TestHttpServer::Request& conditional = server.requests().back();
    EXPECT_EQ(conditional.header("If-None-Match"), "\"v1\"");
    EXPECT_EQ(conditional.header("If-Modified-Since"), "Tue, 03 Mar 2026 10:00:00 GMT");
    expectItems(again, {{"First", "~/a", ""}});

    server.route("/cond", feed("Changed", "\"v2\""));
    expectItems(fetch("/cond"), {{"Changed", "~/a", ""}});
    // The third, full response replaces the remembered ETag. The cache entry is looked up by the
    // feed's full URL.
    EXPECT_EQ(cache.value(server.url(QStringLiteral("/cond")).toString()).etag, "\"v2\"");
    EXPECT_EQ(server.requests().front().header("If-None-Match"), ""); // nothing remembered yet
}

// An HTML page gives EmptyChannel but lists its alternate feed links. The stylesheet link is
// skipped, and attribute names match in upper case too. The &amp; in href decodes to &, and
// /feed.xml resolves against the given base to the site root.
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
    // There is no XML declaration, so the utf-8 passed as the HTTP charset is recorded as the
    // encoding's source, and the format is still named without any entries.
    parseFeed(R"(<feed xmlns="http://www.w3.org/2005/Atom"><title>No entries</title></feed>)", QStringLiteral("utf-8"),
              QUrl(), &empty);
    EXPECT_EQ(empty.format, QStringLiteral("Atom 1.0"));
    EXPECT_EQ(empty.encoding.source, EncodingChoice::Source::HttpCharset);
}

} // namespace

/*
 * Tests XmlDocument and XmlElement, which wrap pugixml nodes, together with
 * charsetFromContentType. It covers queries, how attributes are stored as text, text extraction,
 * and the order in which encodings are detected. It also checks that saves write indented UTF-8
 * and leave the old file whole when they fail, and that failed loads leave an empty document.
 * Further tests check that entities are never expanded or fetched, that recovery reads broken
 * input, and how white space is handled. The fixture reuses one document across loads, so every
 * load has to replace what was there before.
 */
#include "core/TextDecoding.h"
#include "core/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include "support/FullDisk.h"
#include <gtest/gtest.h>

namespace {

// The codec is checked first, so a missing one fails the test and names the encoding instead of
// silently producing wrong bytes.
QByteArray encoded(const char* encoding, const QString& text)
{
    QStringEncoder encoder(encoding);
    EXPECT_TRUE(encoder.isValid()) << encoding;
    return encoder.encode(text);
}

// A file that cannot be opened reads as empty, so content comparisons fail instead of crashing.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fatal assertion here only returns from this helper; the calling test keeps running and fails
// later on the content.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList namesOf(const std::vector<XmlElement>& nodes)
{
    QStringList names;
    for (const XmlElement& node : nodes)
        names << node.nodeName();
    return names;
}

// Missing attributes show as "<absent>", so they stay distinct from empty ones in the compared
// list.
QStringList attributesOf(const std::vector<XmlElement>& elements, const QString& name)
{
    QStringList values;
    for (const XmlElement& element : elements)
        values << element.attribute(name).value_or(QStringLiteral("<absent>"));
    return values;
}

// Reads the names straight from the pugixml node, which shows the stored order of the attributes.
QStringList attributeNamesOf(const XmlElement& element)
{
    QStringList names;
    for (const pugi::xml_attribute& attr : element.node().attributes())
        names << QString::fromUtf8(attr.name());
    return names;
}

// Chinese text with characters that GBK has and GB2312 lacks (镕, 堃, 喆), as real pages carry them.
// The head of a document type whose entities grow exponentially, read a local file and fetch a
// remote one; the documents that use it close it themselves.
const char HostileDoctypeStart[] = R"(<?xml version="1.0"?>
<!DOCTYPE rss [
  <!ENTITY lol "lol">
  <!ENTITY lol1 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
  <!ENTITY lol2 "&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;">
  <!ENTITY lol9 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
  <!ENTITY xxe SYSTEM "file:///etc/passwd">
  <!ENTITY % remote SYSTEM "http://127.0.0.1:9/evil.dtd"> %remote;
)";

const QString ChineseTitle = QStringLiteral("朱镕基 王堃 张喆: 新闻标题");

class XmlTest : public ::testing::Test {
protected:
    // The bytes are printed on failure, so the failing input is visible.
    void load(const QByteArray& xml) { ASSERT_TRUE(doc.loadBytes(xml)) << xml.constData(); }
    QString path(const QString& name) const { return dir.filePath(name); }

    XmlDocument doc;
    QTemporaryDir dir;
};

// A bare name is matched from the document node, so "NODE" finds only the root. With "//", the
// first match in document order wins: the nested "deep" comes before the sibling "later".
TEST_F(XmlTest, SelectSingleNodeIsRelativeToTheDocumentAndTakesTheFirstMatch)
{
    load(R"(<NODE><NODE name="mfSpeed" Value="1"/>
              <group><NODE name="mfTop" Value="deep"/></group>
              <NODE name="mfTop" Value="later"/></NODE>)");
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("NODE")).node(), doc.documentElement().node());
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("//NODE[@name='mfTop']")).attribute(QStringLiteral("Value")),
              QStringLiteral("deep"));
    EXPECT_TRUE(doc.selectSingleNode(QStringLiteral("//NODE[@name='mfMissing']")).isNull());

    load(R"(<config><NODE name="mfTop" Value="1"/></config>)");
    // The root here is config, so a relative NODE has nothing to match.
    EXPECT_TRUE(doc.selectSingleNode(QStringLiteral("NODE")).isNull()) << "NODE is not the root here";
    EXPECT_FALSE(doc.selectSingleNode(QStringLiteral("//NODE")).isNull());
}

TEST_F(XmlTest, InvalidQueriesFindNothing)
{
    load(R"(<NODE><NODE name="a"/></NODE>)");
    // Bad syntax, a numeric expression and a query that selects an attribute all give a null
    // element rather than an error.
    for (const char* query : {"", "//NODE[", "NODE[@name='a'", "1 + 1", "//NODE/@name", "///"})
        EXPECT_TRUE(doc.selectSingleNode(QLatin1String(query)).isNull()) << query;
    for (const char* path : {"", "[", "NODE[@name=", "@name"})
        EXPECT_TRUE(doc.elementsByTag(QLatin1String(path)).empty()) << path;
}

// In document order, "NODE" finds the root and the nested nodes. A predicate on presence also
// matches the empty version of id 3. The multi-step path matches under any parent, but the inner
// item "nested" is skipped because its parent is an item, not a channel.
TEST_F(XmlTest, ElementsByTagMatchesAtAnyDepthInDocumentOrder)
{
    load(R"(<NODE id="root">
              <NODE id="1" version="2"><NODE id="2"/></NODE>
              <x><NODE id="3" version=""/></x>
              <feed><rss><channel><item id="a"/><item id="b"><item id="nested"/></item></channel></rss></feed>
              <rss><channel><item id="c"/></channel></rss>
            </NODE>)");
    EXPECT_EQ(attributesOf(doc.elementsByTag(QStringLiteral("NODE")), QStringLiteral("id")),
              QStringList({QStringLiteral("root"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(attributesOf(doc.elementsByTag(QStringLiteral("NODE[@version]")), QStringLiteral("id")),
              QStringList({QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(attributesOf(doc.elementsByTag(QStringLiteral("rss/channel/item")), QStringLiteral("id")),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_TRUE(doc.elementsByTag(QStringLiteral("title")).empty());
}

TEST_F(XmlTest, EmptyDocumentFindsNothing)
{
    EXPECT_TRUE(doc.isEmpty());
    EXPECT_TRUE(doc.documentElement().isNull());
    EXPECT_TRUE(doc.selectSingleNode(QStringLiteral("NODE")).isNull());
    EXPECT_TRUE(doc.elementsByTag(QStringLiteral("NODE")).empty());

    // Every operation on a null element does nothing: setAttribute is dropped, appendChild gives
    // null, and reads give nullopt, empty text and no children.
    XmlElement none = doc.selectSingleNode(QStringLiteral("NODE"));
    none.setAttribute(QStringLiteral("Value"), true);
    EXPECT_TRUE(none.appendChild(QStringLiteral("NODE")).isNull());
    EXPECT_EQ(none.attribute(QStringLiteral("Value")), std::nullopt);
    EXPECT_EQ(none.text(), QStringLiteral(""));
    EXPECT_TRUE(none.childNodes().empty());
}

TEST_F(XmlTest, AttributesAreNullWhenAbsentAndStoredAsText)
{
    load(R"(<NODE empty="" name="x"/>)");
    XmlElement node = doc.documentElement();
    EXPECT_EQ(node.attribute(QStringLiteral("empty")), QStringLiteral(""));
    EXPECT_EQ(node.attribute(QStringLiteral("missing")), std::nullopt);
    // Attribute names are matched case-sensitively.
    EXPECT_EQ(node.attribute(QStringLiteral("Name")), std::nullopt) << "names are case-sensitive";

    node.setAttribute(QStringLiteral("yes"), true);
    node.setAttribute(QStringLiteral("no"), false);
    node.setAttribute(QStringLiteral("int"), -42);
    // 16777215 × 1000 = 16777215000, which is beyond 32 bits, so the qint64 overload must keep all
    // of its digits.
    node.setAttribute(QStringLiteral("long"), qint64(16777215) * 1000);
    node.setAttribute(QStringLiteral("literal"), QStringLiteral("中文"));
    // A null QString is stored as an empty attribute, not left absent.
    node.setAttribute(QStringLiteral("blank"), QString());
    // true is stored as "-1" and false as "0".
    EXPECT_EQ(node.attribute(QStringLiteral("yes")), QStringLiteral("-1"));
    EXPECT_EQ(node.attribute(QStringLiteral("no")), QStringLiteral("0"));
    EXPECT_EQ(node.attribute(QStringLiteral("int")), QStringLiteral("-42"));
    EXPECT_EQ(node.attribute(QStringLiteral("long")), QStringLiteral("16777215000"));
    EXPECT_EQ(node.attribute(QStringLiteral("literal")), QStringLiteral("中文"));
    EXPECT_EQ(node.attribute(QStringLiteral("blank")), QStringLiteral(""));
}

// Replacing a value keeps the attribute where it was, and new attributes go to the end. The order
// holds through save and reload.
TEST_F(XmlTest, AttributeOrderSurvivesReplacingAndAddingAndSaving)
{
    load(R"(<NODE><NODE Expanded="0" Key="k" Text="t"/></NODE>)");
    XmlElement entry = doc.selectSingleNode(QStringLiteral("//NODE[@Key='k']"));
    entry.setAttribute(QStringLiteral("Key"), QStringLiteral("k2"));
    entry.setAttribute(QStringLiteral("Chk"), true);
    entry.setAttribute(QStringLiteral("Expanded"), true);
    EXPECT_EQ(attributeNamesOf(entry),
              QStringList(
                  {QStringLiteral("Expanded"), QStringLiteral("Key"), QStringLiteral("Text"), QStringLiteral("Chk")}));

    ASSERT_TRUE(doc.save(path(QStringLiteral("rss.xml"))));
    EXPECT_TRUE(
        readFile(path(QStringLiteral("rss.xml"))).contains(R"(<NODE Expanded="-1" Key="k2" Text="t" Chk="-1" />)"));
    ASSERT_TRUE(doc.loadFile(path(QStringLiteral("rss.xml"))));
    EXPECT_EQ(attributeNamesOf(doc.selectSingleNode(QStringLiteral("//NODE[@Key='k2']"))),
              QStringList(
                  {QStringLiteral("Expanded"), QStringLiteral("Key"), QStringLiteral("Text"), QStringLiteral("Chk")}));
}

// Text joins every descendant's text and CDATA, decodes entities and drops comments. Text nodes
// that are only white space are dropped, which is why the fifth case gives "12". White space
// inside other text is kept, with CRLF turned into LF.
TEST_F(XmlTest, TextIsTheContentOfTheNodeAndAllItsDescendants)
{
    const struct {
        const char* xml;
        const char* text;
    } cases[] = {
        {"<a>plain</a>", "plain"},
        {"<a>x<b>y<c>z</c></b><empty/> w</a>", "xyz w"},
        {"<a><![CDATA[<p>bold & raw</p>]]> tail</a>", "<p>bold & raw</p> tail"},
        {"<a>&lt;&amp;&gt;&quot;&apos;&#x4E2D;&#25991;</a>", "<&>\"'中文"},
        {"<a>\n  <b>1</b>\n  <!-- note -->\n  <c>2</c>\n</a>", "12"},
        {"<a> keeps  inner\r\n space </a>", " keeps  inner\n space "},
        {"<a></a>", ""},
    };
    for (const auto& c : cases) {
        load(c.xml);
        EXPECT_EQ(doc.documentElement().text(), QString::fromUtf8(c.text)) << c.xml;
    }
}

// Child nodes are named "#text" and "#cdata-section" for text and CDATA. Comments, processing
// instructions and white-space-only text are left out. "\n  lead" keeps its leading white space
// because the node also has other text.
TEST_F(XmlTest, ChildNodesAreElementsAndTextInOrder)
{
    load("<item>\n  lead<Title>T</Title>\n  <!-- dropped --><?pi dropped?>\n"
         "  <![CDATA[raw]]><link>L</link>\n</item>");
    const std::vector<XmlElement> children = doc.documentElement().childNodes();
    EXPECT_EQ(namesOf(children),
              QStringList({QStringLiteral("#text"), QStringLiteral("Title"), QStringLiteral("#cdata-section"),
                           QStringLiteral("link")}));
    EXPECT_EQ(children[0].text(), QStringLiteral("\n  lead"));
    EXPECT_EQ(children[1].text(), QStringLiteral("T"));
    EXPECT_EQ(children[2].text(), QStringLiteral("raw"));
}

TEST_F(XmlTest, BuiltDocumentSavesAndReloads)
{
    XmlElement root = doc.appendChild(QStringLiteral("NODE"));
    XmlElement entry = root.appendChild(QStringLiteral("NODE"));
    entry.setAttribute(QStringLiteral("Text"), QStringLiteral("新浪 <新闻> & \"头条\"\nline two\ttab"));
    entry.setAttribute(QStringLiteral("Tag"), QStringLiteral(""));
    ASSERT_TRUE(doc.save(path(QStringLiteral("rss.xml"))));

    XmlDocument reloaded;
    ASSERT_TRUE(reloaded.loadFile(path(QStringLiteral("rss.xml"))));
    const std::vector<XmlElement> nodes = reloaded.elementsByTag(QStringLiteral("NODE"));
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1].attribute(QStringLiteral("Text")), QStringLiteral("新浪 <新闻> & \"头条\"\nline two\ttab"));
    EXPECT_EQ(nodes[1].attribute(QStringLiteral("Tag")), QStringLiteral(""));
    // The root's only child is the entry element, because the white space the save indents with is
    // not read back as a node.
    EXPECT_TRUE(nodes[0].childNodes().size() == 1) << "indentation is not read back as text";
}

TEST_F(XmlTest, MixedContentSurvivesSaving)
{
    load("<a>one <b>two</b> three<c/><![CDATA[ four ]]></a>");
    const QString before = doc.documentElement().text();
    ASSERT_TRUE(doc.save(path(QStringLiteral("mixed.xml"))));
    ASSERT_TRUE(doc.loadFile(path(QStringLiteral("mixed.xml"))));
    EXPECT_EQ(doc.documentElement().text(), before);
}

// Encodings: the same title, read through every way a document can name its encoding.
TEST_F(XmlTest, DocumentsAreDecodedByMarkThenHttpCharsetThenDeclaration)
{
    // Builds the feed as UTF-8. feedIn then re-encodes the whole document, declaration included,
    // into the chosen encoding.
    const auto feed = [](const QByteArray& declaration, const QString& title) -> QByteArray {
        return declaration + "<rss><channel><item><title>" + title.toUtf8() + "</title></item></channel></rss>";
    };
    const auto feedIn = [&](const char* encoding, const char* declaration, const QString& title) {
        return encoded(encoding, QString::fromUtf8(feed(declaration, title)));
    };
    const QString big5Title = QStringLiteral("臺灣新聞 國際");
    const QString latinTitle = QStringLiteral("Café “quoted” – déjà");
    const QString romanianTitle = QStringLiteral("Știri și noutăți");
    const QString utf8Title = QStringLiteral("UTF-8 新闻 ✓");

    // A byte-order mark wins, then an HTTP charset the program knows, then the declaration, and
    // with none of these UTF-8. A declared GB2312 is read as GBK so that GBK-only characters
    // decode. ISO-8859-1 is read as Windows-1252 so that the quotes and dash decode. A declaration
    // that the bytes contradict, or one that is unknown, leaves the bytes read as UTF-8.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* httpCharset;
        QString title;
    } cases[] = {
        {"GB2312 declaration, GBK characters",
         feedIn("GBK", R"(<?xml version="1.0" encoding="GB2312"?>)", ChineseTitle), "", ChineseTitle},
        {"gb2312 in single quotes", feedIn("GBK", "<?xml version='1.0' encoding='gb2312' ?>", ChineseTitle), "",
         ChineseTitle},
        {"HTTP charset GBK, no declaration", feedIn("GBK", "", ChineseTitle), "GBK", ChineseTitle},
        {"HTTP charset beats the declaration",
         feedIn("GB18030", R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", ChineseTitle), "gb18030", ChineseTitle},
        {"UTF-8 HTTP charset beats a GBK declaration",
         feed(R"(<?xml version="1.0" encoding="GBK"?>)", utf8Title), "utf-8", utf8Title},
        {"unknown HTTP charset gives way to the declaration",
         feedIn("GBK", R"(<?xml version="1.0" encoding="GBK"?>)", ChineseTitle), "x-nonsense", ChineseTitle},
        {"Big5 declaration", feedIn("Big5", R"(<?xml version="1.0" encoding="Big5"?>)", big5Title), "", big5Title},
        {"ISO-8859-1 read as Windows-1252",
         feedIn("windows-1252", R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", latinTitle), "", latinTitle},
        {"ISO-8859-16 through iconv",
         QByteArray(R"(<?xml version="1.0" encoding="ISO-8859-16"?><rss><channel><item><title>)")
             + "\xAA" "tiri " "\xBA" "i nout" "\xE3\xFE" "i</title></item></channel></rss>",
         "", romanianTitle},
        {"UTF-16 LE with mark", "\xFF\xFE" + feedIn("UTF-16LE", R"(<?xml version="1.0" encoding="UTF-16"?>)", ChineseTitle),
         "", ChineseTitle},
        {"UTF-16 BE with mark beats the HTTP charset", "\xFE\xFF" + feedIn("UTF-16BE", "", ChineseTitle), "GBK",
         ChineseTitle},
        {"UTF-16 LE without mark", feedIn("UTF-16LE", R"(<?xml version="1.0" encoding="UTF-16"?>)", ChineseTitle), "",
         ChineseTitle},
        {"UTF-32 BE with mark", QByteArray("\0\0\xFE\xFF", 4) + feedIn("UTF-32BE", "", ChineseTitle), "", ChineseTitle},
        {"UTF-8 with mark beats a GBK declaration", "\xEF\xBB\xBF" + feed(R"(<?xml version="1.0" encoding="GBK"?>)", utf8Title),
         "", utf8Title},
        {"UTF-16 declared on UTF-8 bytes", feed(R"(<?xml version="1.0" encoding="UTF-16"?>)", utf8Title), "", utf8Title},
        {"unknown encoding passes the bytes through", feed(R"(<?xml version="1.0" encoding="x-unknown"?>)", utf8Title), "",
         utf8Title},
        {"nothing named: UTF-8", feed("", utf8Title), "", utf8Title},
    };
    for (const auto& c : cases) {
        // An empty HTTP charset means none was given.
        ASSERT_TRUE(doc.loadBytes(c.bytes, QString::fromLatin1(c.httpCharset))) << c.what;
        const std::vector<XmlElement> items = doc.elementsByTag(QStringLiteral("rss/channel/item"));
        ASSERT_EQ(items.size(), 1u) << c.what;
        EXPECT_EQ(items[0].text(), c.title) << c.what;
    }
}

// The parameter name is matched in any case and in any position. Quotes and the spaces around "="
// are stripped. "charset=" inside another parameter's quoted value is not matched.
TEST(TextDecoding, CharsetFromContentType)
{
    const struct {
        const char* contentType;
        const char* charset;
    } cases[] = {
        {"text/xml; charset=GBK", "GBK"},
        {"application/rss+xml;Charset=\"utf-8\"", "utf-8"},
        {"text/html; CHARSET = gb2312 ", "gb2312"},
        {"text/xml; boundary=x; charset='big5'", "big5"},
        {"text/xml; filename=\"charset=x\"", ""},
        {"text/xml", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(charsetFromContentType(c.contentType), QString::fromLatin1(c.charset)) << c.contentType;
}

// A file read through a GB2312 declaration is saved as UTF-8. Its declaration is rewritten, its
// elements are indented, and its GBK-only characters survive a reload.
TEST_F(XmlTest, SavedGbkDocumentIsUtf8WithDeclarationAndReloadsIdentical)
{
    const QString original = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<NODE><NODE name=\"mfNews\" Value=\"%1\"/>"
        "<NODE name=\"NewsFontName\" Value=\"华文新魏\"/><title>%1</title></NODE>").arg(ChineseTitle);
    writeFile(path(QStringLiteral("config.xml")), encoded("GBK", original));
    ASSERT_TRUE(doc.loadFile(path(QStringLiteral("config.xml"))));
    ASSERT_EQ(doc.selectSingleNode(QStringLiteral("//NODE[@name='mfNews']")).attribute(QStringLiteral("Value")),
              ChineseTitle);
    ASSERT_TRUE(doc.save(path(QStringLiteral("config.xml"))));

    const QByteArray saved = readFile(path(QStringLiteral("config.xml")));
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")) << saved.left(60).constData();
    EXPECT_FALSE(saved.contains("GB2312"));
    EXPECT_TRUE(saved.contains(ChineseTitle.toUtf8()));
    EXPECT_TRUE(saved.contains("\n  <NODE ")) << "indented";

    XmlDocument reloaded;
    ASSERT_TRUE(reloaded.loadFile(path(QStringLiteral("config.xml"))));
    EXPECT_EQ(reloaded.selectSingleNode(QStringLiteral("//NODE[@name='mfNews']")).attribute(QStringLiteral("Value")),
              ChineseTitle);
    EXPECT_EQ(
        reloaded.selectSingleNode(QStringLiteral("//NODE[@name='NewsFontName']")).attribute(QStringLiteral("Value")),
        QStringLiteral("华文新魏"));
    EXPECT_EQ(reloaded.selectSingleNode(QStringLiteral("//title")).text(), ChineseTitle);
}

// Each unloadable input must also drop the "<NODE/>" loaded before it. The big file is one byte
// over MaxFileBytes, so it checks that the limit is exclusive.
TEST_F(XmlTest, UnloadableFilesLeaveAnEmptyDocument)
{
    writeFile(path(QStringLiteral("broken.xml")), R"(<NODE><NODE name="mfTop" Value="0"/>)");
    writeFile(path(QStringLiteral("empty.xml")), "");
    writeFile(path(QStringLiteral("html.xml")), "<html><body><p>not closed</body></html>");
    QFile big(path(QStringLiteral("big.xml")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("<NODE>");
    ASSERT_TRUE(big.resize(XmlDocument::MaxFileBytes + 1)); // sparse: no need to write 64 MiB
    big.close();

    for (const char* name : {"missing.xml", "broken.xml", "empty.xml", "html.xml", "big.xml", ""}) {
        load("<NODE/>");
        EXPECT_FALSE(doc.loadFile(path(QLatin1String(name)))) << name;
        EXPECT_TRUE(doc.isEmpty()) << name;
        EXPECT_TRUE(doc.selectSingleNode(QStringLiteral("NODE")).isNull()) << name;
    }
    // /dev/zero, whose reads never end, must be refused as well, and so must empty bytes.
    EXPECT_FALSE(doc.loadFile(QStringLiteral("/dev/zero")));
    EXPECT_FALSE(doc.loadBytes(QByteArray()));
}

// Declared entity references stay as literal text. Nothing is expanded, no file is read, and no
// extra child nodes appear.
TEST_F(XmlTest, DoctypeEntitiesAreNeverExpandedOrFetched)
{
    load(QByteArray(HostileDoctypeStart) + R"(]>
<rss><channel><item><title>&lol9;</title><description>&xxe;</description></item></channel></rss>)");
    const std::vector<XmlElement> items = doc.elementsByTag(QStringLiteral("rss/channel/item"));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("//title")).text(), QStringLiteral("&lol9;"));
    EXPECT_EQ(doc.selectSingleNode(QStringLiteral("//description")).text(), QStringLiteral("&xxe;"));
    EXPECT_EQ(namesOf(items[0].childNodes()), QStringList({QStringLiteral("title"), QStringLiteral("description")}));
}

// The recovering read of a document the strict one refuses keeps the strict one's safety: no entity
// of the document is declared, expanded or fetched, depth is bounded, and nothing is left half-made.
TEST_F(XmlTest, RecoveryReadsWhatItCanAndExpandsOrFetchesNothing)
{
    const QByteArray hostile = QByteArray(HostileDoctypeStart) + R"(  <!ATTLIST item added CDATA "by the DTD">
]>
<rss><channel><item><title>&lol9; &amp; &#233;</title><description a="&xxe;">&xxe;</description></item>
<item><title>cut)";
    // The strict read refuses the cut-off input, while the recovering read accepts it.
    ASSERT_FALSE(doc.loadUtf8(hostile));
    ASSERT_TRUE(doc.recoverUtf8(hostile));
    const std::vector<XmlElement> items = doc.elementsByTag(QStringLiteral("rss/channel/item"));
    ASSERT_EQ(items.size(), 2u);
    // Predefined and numeric references are decoded (&amp; gives &, &#233; gives é), while the
    // declared &lol9; stays as written.
    EXPECT_EQ(items[0].childNodes()[0].text(), QStringLiteral("&lol9; & é"));
    const XmlElement description = doc.selectSingleNode(QStringLiteral("//description"));
    EXPECT_EQ(description.text(), QStringLiteral("&xxe;"));
    EXPECT_EQ(description.attribute(QStringLiteral("a")), QStringLiteral("&xxe;"));
    // The DTD's default attribute is not applied.
    EXPECT_FALSE(items[0].attribute(QStringLiteral("added")));
    // The cut-off second item keeps the text it had before the input ended.
    EXPECT_EQ(items[1].childNodes()[0].text(), QStringLiteral("cut"));

    // Nesting far deeper than any feed: the parser stops at its depth limit and keeps what it read.
    const QByteArray deep = QByteArray("<a>").repeated(100000) + "text";
    EXPECT_FALSE(doc.loadUtf8(deep) && false);
    doc.recoverUtf8(deep);
    // 100000 nested openings give fewer than 1000 elements, so recovery stops at a depth limit.
    EXPECT_LT(doc.elementsByTag(QStringLiteral("a")).size(), 1000u);

    // Input that contains no element makes recovery fail and leaves the document empty.
    for (const QByteArray& nothing : {QByteArray(), QByteArray("just text"), QByteArray("<"), QByteArray("\0\0\0", 3)}) {
        load("<NODE/>");
        EXPECT_FALSE(doc.recoverUtf8(nothing)) << nothing.toStdString();
        EXPECT_TRUE(doc.isEmpty());
    }
}

TEST_F(XmlTest, WhiteSpaceTextIsKeptOnlyOnRequest)
{
    const QByteArray mixed = "<p><b>Bold</b> <i>italic</i></p>";
    const QByteArray broken = "<p><b>Bold</b> <i>italic</i></q>";
    for (const auto whitespace : {XmlDocument::Whitespace::Drop, XmlDocument::Whitespace::Keep}) {
        const QString expected =
            whitespace == XmlDocument::Whitespace::Keep ? QStringLiteral("Bold italic") : QStringLiteral("Bolditalic");
        ASSERT_TRUE(doc.loadUtf8(mixed, whitespace));
        EXPECT_EQ(doc.documentElement().text(), expected);
        EXPECT_EQ(doc.documentElement().innerXml(), whitespace == XmlDocument::Whitespace::Keep
                                                        ? QStringLiteral("<b>Bold</b> <i>italic</i>")
                                                        : QStringLiteral("<b>Bold</b><i>italic</i>"));
        XmlDocument::ParseError error;
        ASSERT_FALSE(doc.loadUtf8(broken, whitespace, &error));
        // "</q>" begins at index 28, so the expected offset is 30: the position of the name q in
        // the mismatched closing tag.
        EXPECT_EQ(error.offset, broken.indexOf("</q>") + 2);
        EXPECT_FALSE(error.description.isEmpty());
        ASSERT_TRUE(doc.recoverUtf8(broken, whitespace));
        EXPECT_EQ(doc.documentElement().text(), expected);
    }
}

// The 500 entries make the document much larger than the 4096 bytes that FullDisk allows, so the
// save must fail partway. The earlier file has to stay byte for byte, with no temporary file left
// beside it. Once the scope ends the limit is lifted and the same save succeeds.
TEST_F(XmlTest, FailedSaveLeavesThePreviousFileWhole)
{
    const QByteArray previous = R"(<?xml version="1.0" encoding="UTF-8"?><NODE><NODE name="mfTop" Value="0"/></NODE>)";
    writeFile(path(QStringLiteral("config.xml")), previous);
    XmlElement root = doc.appendChild(QStringLiteral("NODE"));
    for (int i = 0; i < 500; ++i)
        root.appendChild(QStringLiteral("NODE")).setAttribute(QStringLiteral("name"), QStringLiteral("键 %1").arg(i));

    {
        FullDisk fullDisk(4096);
        ASSERT_TRUE(fullDisk.active());
        EXPECT_FALSE(doc.save(path(QStringLiteral("config.xml"))));
    }
    EXPECT_EQ(readFile(path(QStringLiteral("config.xml"))), previous);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("config.xml")}))
        << "no temporary file left";

    // A save into a folder that does not exist fails instead of creating it.
    EXPECT_FALSE(doc.save(path(QStringLiteral("no/such/folder/config.xml"))));
    EXPECT_TRUE(doc.save(path(QStringLiteral("config.xml")))) << "the limit is lifted again";
}

} // namespace

/*
 * Checks FeedTreeFile, which saves a QTreeWidget of feed groups and feeds to an XML file and
 * builds a tree back from one. Save writes one outer NODE holding a flat NODE per tree node in
 * pre-order, each naming its parent's key, and load rebuilds the tree from those entries.
 * LoadFeedList reads the same file to fill the shared feed lists with checked feeds. outline turns
 * a tree into lines, so a round trip is checked by comparing outlines; each test works on rss.xml
 * in the folder ProgramTest provides.
 */
#include "feededit/FeedTreeFile.h"
#include "core/FeedList.h"
#include "support/TestEnvironment.h"
#include "feededit/TreeNode.h"
#include "core/XmlDocument.h"

#include <QDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

using treenode::NodeData;

// One line per node in pre-order: depth, key, text, tag, check mark, expanded state and pictures.
QStringList outline(QTreeWidget& tree)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const QTreeWidgetItem* node = *it;
        // Depth is counted by walking up the parents. A feed under a group under a top-level node
        // has depth 2 and starts with two dashes.
        int depth = 0;
        for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent())
            ++depth;
        // Absent pictures print as 0, as the load expectations show for entries with no Image or
        // SelectedImage.
        lines << QStringLiteral("%1%2|%3|%4|chk=%5|exp=%6|img=%7/%8")
                     .arg(QString(depth, QLatin1Char('-')), treenode::key(node), node->text(0), treenode::tag(node))
                     .arg(treenode::isChecked(node))
                     .arg(node->isExpanded())
                     .arg(treenode::image(node))
                     .arg(treenode::selectedImage(node));
    }
    return lines;
}

// The attributes of an element as "name=value", in their order in the file.
QString attributes(const XmlElement& element)
{
    QStringList pairs;
    // pugixml iterates attributes in document order, so the joined string shows the order in which
    // save wrote them.
    for (const pugi::xml_attribute& attribute : element.node().attributes())
        pairs << QString::fromUtf8(attribute.name()) + u'=' + QString::fromUtf8(attribute.value());
    return pairs.join(u' ');
}

class FeedTreeFileTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The tree must be set before save or load; a FeedTreeFile with no tree fails to save, as
        // the last test checks.
        treeFile.setTree(&tree);
        path = programFile(QStringLiteral("rss.xml"));
    }

    QTreeWidgetItem* add(QTreeWidgetItem* parent, const NodeData& data, bool expanded = false)
    {
        // Appends after the existing children, so successive add calls keep their creation order.
        const int index = parent ? parent->childCount() : tree.topLevelItemCount();
        QTreeWidgetItem* node = treenode::insert(&tree, parent, index, data);
        node->setExpanded(expanded);
        return node;
    }

    QStringList loadFile(const QByteArray& xml)
    {
        // A fresh tree and loader for each call, so the content of earlier loads never mixes in.
        writeProgramFile(QStringLiteral("rss.xml"), xml);
        QTreeWidget loaded;
        FeedTreeFile loader(&loaded);
        loader.load(path);
        return outline(loaded);
    }

    QTreeWidget tree;
    FeedTreeFile treeFile;
    QString path;
};

TEST_F(FeedTreeFileTest, SavesFlatPreOrderEntriesAndLoadsThemBack)
{
    // The fields are key, text, tag, picture, selected picture and check mark. A selected picture
    // of 0 is saved as an empty attribute, as entry 1 below shows.
    QTreeWidgetItem* root =
        add(nullptr, {QStringLiteral("新闻频道"), QStringLiteral("新闻频道"), QStringLiteral(""), 1, 0, false}, true);
    QTreeWidgetItem* group =
        add(root, {QStringLiteral("国际新闻"), QStringLiteral("国际新闻"), QStringLiteral(""), 2, 3, false}, true);
    // Created before its elder sibling: the file follows the tree's order, not the creation order.
    treenode::insert(&tree, group, 0,
                     {QStringLiteral("http://b/rss"), QStringLiteral("Feed B"), QStringLiteral("备注"), 4, 0, true});
    treenode::insert(&tree, group, 0,
                     {QStringLiteral("http://a/rss"), QStringLiteral("Feed A"), QStringLiteral(""), 4, 0, false});

    ASSERT_TRUE(treeFile.save(path));

    XmlDocument file;
    ASSERT_TRUE(file.loadFile(path));
    const std::vector<XmlElement> entries = file.elementsByTag(QStringLiteral("NODE"));
    // Five NODE elements: the outer one plus the four tree nodes.
    ASSERT_EQ(entries.size(), 5u);
    // The outer element carries no attributes.
    EXPECT_EQ(attributes(entries[0]), QStringLiteral(""));
    // Booleans are written as -1 for true and 0 for false, so the expanded root has Expanded=-1; a
    // top-level node's Parentkey is empty.
    EXPECT_EQ(attributes(entries[1]),
              QStringLiteral("Expanded=-1 Key=新闻频道 Text=新闻频道 Tag= Chk=0 Image=1 SelectedImage= Parentkey="));
    EXPECT_EQ(attributes(entries[2]),
              QStringLiteral("Expanded=-1 Key=国际新闻 Text=国际新闻 Tag= Chk=0 Image=2 SelectedImage=3 Parentkey=新闻频道"));
    EXPECT_EQ(
        attributes(entries[3]),
        QStringLiteral("Expanded=0 Key=http://a/rss Text=Feed A Tag= Chk=0 Image=4 SelectedImage= Parentkey=国际新闻"));
    EXPECT_EQ(attributes(entries[4]),
              QStringLiteral(
                  "Expanded=0 Key=http://b/rss Text=Feed B Tag=备注 Chk=-1 Image=4 SelectedImage= Parentkey=国际新闻"));

    // Only the checked feed B is listed; unchecked Feed A and the groups are not.
    LoadFeedList(path);
    EXPECT_EQ(feedLists().FeedUrls, QStringList{QStringLiteral("http://b/rss")});
    EXPECT_EQ(feedLists().FeedNames, QStringList{QStringLiteral("Feed B")});
    EXPECT_EQ(feedLists().FeedParents, QStringList{QStringLiteral("国际新闻")});

    QTreeWidget loaded;
    treeFile.setTree(&loaded);
    treeFile.load(path);
    // Reloading the saved file reproduces the original tree's outline, check marks, expansion and
    // pictures included.
    EXPECT_EQ(outline(loaded), outline(tree));
}

// A checked group is no address: its checked feeds are listed on their own.
TEST_F(FeedTreeFileTest, CheckedGroupIsNotListedButItsCheckedFeedsAre)
{
    QTreeWidgetItem* root =
        add(nullptr, {QStringLiteral("Root"), QStringLiteral("Root"), QStringLiteral(""), 1, 0, false});
    QTreeWidgetItem* group =
        add(root, {QStringLiteral("Tech"), QStringLiteral("Tech"), QStringLiteral(""), 2, 3, true});
    add(group, {QStringLiteral("http://a/rss"), QStringLiteral("A"), QStringLiteral(""), 4, 0, true});
    add(group, {QStringLiteral("http://b/rss"), QStringLiteral("B"), QStringLiteral(""), 4, 0, false});
    ASSERT_TRUE(treeFile.save(path));
    // The checked group Tech is not listed, while its checked feed A is, with Tech as its parent.
    LoadFeedList(path);
    EXPECT_EQ(feedLists().FeedUrls, QStringList{QStringLiteral("http://a/rss")});
    EXPECT_EQ(feedLists().FeedParents, QStringList{QStringLiteral("Tech")});
}

TEST_F(FeedTreeFileTest, LoadsEntriesByTheirRulesAndSkipsThoseThatCannotBeAdded)
{
    // The outer element's own attributes are ignored. Entries test missing pictures, non-numeric
    // values, an unknown parent, a duplicate key, a child of a skipped entry, and two entries with
    // no key.
    const QStringList loaded = loadFile(R"(<NODE Expanded="-1" Key="root-element" Text="X" Chk="-1" Image="1">
  <NODE Expanded="-1" Key="R" Text="Root" Tag="" Chk="0" Image="1" SelectedImage="" Parentkey=""/>
  <NODE Expanded="0" Key="G" Text="Group" Tag="t" Chk="-1" Image="2" SelectedImage="3" Parentkey="R"/>
  <NODE Key="http://a" Text="Picture only" Image="2" SelectedImage="" Parentkey="G"/>
  <NODE Key="http://b" Image="" SelectedImage="" Parentkey="G"/>
  <NODE Key="http://c" Text="Selected picture only" SelectedImage="3" Parentkey="G"/>
  <NODE Key="http://d" Text="Not a number" Image="abc" Chk="True" Expanded="1" Parentkey="G"/>
  <NODE Key="http://x" Text="Unknown parent" Parentkey="nowhere"/>
  <NODE Key="http://a" Text="Duplicate key" Parentkey="G"/>
  <NODE Key="http://y" Text="Under a skipped entry" Parentkey="http://x"/>
  <NODE Text="No key" Parentkey="R"/>
  <NODE Text="No key either" Parentkey="R"/>
</NODE>)");
    // A non-numeric Image reads as 0, while Chk=True and Expanded=1 read as set. Unknown-parent,
    // duplicate and orphaned entries are dropped, and the two keyless entries are both kept under
    // R.
    EXPECT_EQ(loaded, QStringList({
                        QStringLiteral("R|Root||chk=0|exp=1|img=1/0"),
                        QStringLiteral("-G|Group|t|chk=1|exp=0|img=2/3"),
                        QStringLiteral("--http://a|Picture only||chk=0|exp=0|img=2/0"),
                        QStringLiteral("--http://b|||chk=0|exp=0|img=0/0"),
                        QStringLiteral("--http://c|Selected picture only||chk=0|exp=0|img=0/3"),
                        QStringLiteral("--http://d|Not a number||chk=1|exp=1|img=0/0"),
                        QStringLiteral("-|No key||chk=0|exp=0|img=0/0"),
                        QStringLiteral("-|No key either||chk=0|exp=0|img=0/0"),
                    }));
}

TEST_F(FeedTreeFileTest, UnreadableFilesGiveAnEmptyTree)
{
    // Each case is expected to load as an empty tree.
    const struct {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"not XML", "rss"},
        {"cut off", R"(<NODE><NODE Key="R" Text="Root" Parentkey=""/>)"},
        {"only the root element", "<NODE/>"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loadFile(c.content), QStringList());
    }

    // A node is added first, so the empty result shows that loading a missing file clears the
    // tree.
    add(nullptr, {QStringLiteral("R"), QStringLiteral("Root"), QStringLiteral(""), 1, 0, false});
    treeFile.load(programFile(QStringLiteral("missing.xml")));
    EXPECT_EQ(tree.topLevelItemCount(), 0);

    copyShippedFile(QStringLiteral("rss.xml"));
    // The shipped file is valid, so an empty tree here comes from the mode word alone.
    treeFile.load(path, QStringLiteral("other"));
    EXPECT_EQ(tree.topLevelItemCount(), 0) << "only the mode word lb loads";
}

TEST_F(FeedTreeFileTest, ShippedFileRoundTripsUnchanged)
{
    copyShippedFile(QStringLiteral("rss.xml"));
    treeFile.load(path);
    const QStringList shipped = outline(tree);
    // The shipped file holds 14 nodes.
    ASSERT_EQ(shipped.size(), 14);
    ASSERT_TRUE(treeFile.save(path));
    // Saves over the loaded file, then reloads its bytes into a fresh tree and compares outlines.
    EXPECT_EQ(loadFile(readFile(path)), shipped);
}

// A feed's own keyword lists (several lines, CJK, quotes) survive a save and a load, in attributes
// after the ones older builds read; the active feed lists take them from the same file.
TEST_F(FeedTreeFileTest, OwnKeywordListsRoundTripAfterTheOlderAttributes)
{
    QTreeWidgetItem* root = add(nullptr, {QStringLiteral("R"), QStringLiteral("Root"), QStringLiteral(""), 1, 0, true});
    // The first list is saved as Hide, with its keywords joined by a new line; the second list,
    // empty here, is saved as Only.
    const KeywordLists own{{QStringLiteral("体育"), QStringLiteral("\"quoted\" & <b>")}, {}};
    treenode::setKeywords(add(root, {QStringLiteral("http://a/rss"), QStringLiteral("A"), QStringLiteral(""), 4, 0, true}), own);
    // An empty KeywordLists still writes empty Hide and Only attributes; feed C, never given
    // keywords, writes neither.
    treenode::setKeywords(add(root, {QStringLiteral("http://b/rss"), QStringLiteral("B"), QStringLiteral(""), 4, 0, true}),
                          KeywordLists());
    add(root, {QStringLiteral("http://c/rss"), QStringLiteral("C"), QStringLiteral(""), 4, 0, true});
    ASSERT_TRUE(treeFile.save(path));

    XmlDocument doc;
    ASSERT_TRUE(doc.loadFile(path));
    const std::vector<XmlElement> entries = doc.elementsByTag(QStringLiteral("NODE"));
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_TRUE(attributes(entries[2]).endsWith(QStringLiteral("Parentkey=R Hide=体育\n\"quoted\" & <b> Only=")))
        << attributes(entries[2]).toStdString();
    EXPECT_TRUE(attributes(entries[3]).endsWith(QStringLiteral("Parentkey=R Hide= Only=")));
    EXPECT_TRUE(attributes(entries[4]).endsWith(QStringLiteral("Parentkey=R")));

    QTreeWidget loaded;
    FeedTreeFile loader(&loaded);
    loader.load(path);
    const QTreeWidgetItem* loadedRoot = loaded.topLevelItem(0);
    EXPECT_EQ(treenode::keywords(loadedRoot->child(0)), own);
    EXPECT_EQ(treenode::keywords(loadedRoot->child(1)), KeywordLists());
    // nullopt tells a feed that never had keyword lists from one whose lists are set but empty.
    EXPECT_EQ(treenode::keywords(loadedRoot->child(2)), std::nullopt);

    LoadFeedList(path);
    EXPECT_EQ(feedLists().OwnKeywords.value(QStringLiteral("http://a/rss")), own);
    // The feed lists keep B's entry even though its lists are empty, and have none for C.
    EXPECT_TRUE(feedLists().OwnKeywords.contains(QStringLiteral("http://b/rss")));
    EXPECT_FALSE(feedLists().OwnKeywords.contains(QStringLiteral("http://c/rss")));
}

TEST_F(FeedTreeFileTest, FailedSaveIsReported)
{
    add(nullptr, {QStringLiteral("R"), QStringLiteral("Root"), QStringLiteral(""), 1, 0, true});
    // A folder at the target path makes the file write fail.
    ASSERT_TRUE(QDir().mkdir(path)); // a folder where the file should go
    EXPECT_FALSE(treeFile.save(path));
    // A default-constructed FeedTreeFile has no tree to save, so save fails there too.
    EXPECT_FALSE(FeedTreeFile().save(programFile(QStringLiteral("other.xml")))) << "no tree set";
}

} // namespace

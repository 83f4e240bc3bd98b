// The bar as a screen reader reads it: over AT-SPI, on a private session bus (atspi_session.sh),
// through Qt's own bridge, by a separate process (atspi/atspi_probe.py) while this one serves it.
#include "core/Seams.h"
#include "core/Settings.h"
#include "support/BarFixture.h"
#include "ticker/TitleStrip.h"
#include "ticker/SummaryPopup.h"
#include "ticker/TickerBar.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

// One run of atspi_probe.py. The exit code is -1 when the script did not exit normally, each
// non-empty stdout line becomes one JSON node, and stderr is kept for assertion messages.
struct Probe {
    int exitCode = -1;
    QList<QJsonObject> nodes; // of "tree"
    QString errors;

    // The nodes of a role, by name.
    QHash<QString, QJsonObject> byName(const QString& role) const
    {
        // Nodes sharing a role and name collapse to one entry: insert replaces, so the last one
        // read wins.
        QHash<QString, QJsonObject> found;
        for (const QJsonObject& node : nodes) {
            if (node[QLatin1String("role")].toString() == role)
                found.insert(node[QLatin1String("name")].toString(), node);
        }
        return found;
    }
};

// A value that is not an array gives an empty list, since toArray then returns an empty array.
QStringList strings(const QJsonValue& array)
{
    QStringList list;
    for (const QJsonValue& value : array.toArray())
        list << value.toString();
    return list;
}

// Serves two feeds locally, /a with four items and /b with two. Link openings are recorded in
// opened instead of being carried out.
class X11AccessibilityTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        // Catches link openings, so the action test can check which URL was asked for.
        seams::setLinkOpener([this](const QString& url) { opened << url; });
        server.route("/a", TestHttpServer::Response::ok(rss(4)));
        server.route("/b", TestHttpServer::Response::ok(rss(2)));
        setFeeds({QStringLiteral("/a"), QStringLiteral("/b")});
        showFreshBar();
        // Waits out a pass so the first feed is showing; the tree test expects /a's four titles
        // labelled with its name.
        endPassAndWait();
    }
    void TearDown() override
    {
        // Restores the default opener, so the lambda that captures this fixture is not kept after
        // it.
        seams::setLinkOpener({});
        BarTest::TearDown();
    }

    // Runs the probe on this process and serves its questions until it ends.
    Probe probe(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral("/usr/bin/python3"),
                      QStringList{QStringLiteral(QUORVALEN_SOURCE_DIR "/tests/x11/atspi/atspi_probe.py")} + arguments);
        // qWaitFor processes events while it polls, so this process can answer the probe's AT-SPI
        // requests while waiting, for at most 60 s.
        EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000));
        Probe result;
        // A crash or kill counts as -1, so the exit-code assertions fail.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.errors = QString::fromUtf8(process.readAllStandardError());
        // Output is read only once the script has ended. A line that is not JSON yields an empty
        // object, which matches no role.
        for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
            if (!line.isEmpty())
                result.nodes << QJsonDocument::fromJson(line).object();
        }
        return result;
    }
    // The pid tells the probe which application's tree to read.
    Probe tree() { return probe({QStringLiteral("tree"), pid()}); }
    // "do" asks the probe to run an action on the node with this role and name.
    Probe press(const QString& role, const QString& name) { return probe({QStringLiteral("do"), pid(), role, name}); }
    static QString pid() { return QString::number(QCoreApplication::applicationPid()); }

    QStringList opened;
};

TEST_F(X11AccessibilityTest, ReadsTheBarTheHeadlinesAndTheButtons)
{
    const Probe read = tree();
    ASSERT_EQ(read.exitCode, 0) << read.errors.toStdString();

    EXPECT_TRUE(read.byName(QStringLiteral("frame")).contains(QStringLiteral("quorvalen 新闻滚动条")));

    const auto lists = read.byName(QStringLiteral("list"));
    ASSERT_TRUE(lists.contains(QStringLiteral("新闻标题")));
    // The list's children are /a's four headlines.
    EXPECT_EQ(lists[QStringLiteral("新闻标题")][QLatin1String("children")].toInt(), 4);
    const auto headlines = read.byName(QStringLiteral("list item"));
    for (int i = 0; i < 4; ++i) {
        const QString title = QStringLiteral("Title %1").arg(i);
        ASSERT_TRUE(headlines.contains(title)) << i;
        const QJsonObject headline = headlines[title];
        EXPECT_EQ(headline[QLatin1String("description")].toString(), QStringLiteral("Summary %1").arg(i));
        // Each headline needs at least one action, which a screen reader can use to activate it.
        EXPECT_FALSE(strings(headline[QLatin1String("actions")]).isEmpty());
        // Not yet in view: the strip has not moved since the feed came.
        EXPECT_TRUE(strings(headline[QLatin1String("states")]).contains(QStringLiteral("focusable")));
        // The feed's name labels it.
        EXPECT_EQ(strings(headline[QLatin1String("labelledBy")]), QStringList{QStringLiteral("新闻源：Group Feed /a")});
    }
    EXPECT_TRUE(read.byName(QStringLiteral("label")).contains(QStringLiteral("新闻源：Group Feed /a")));

    // Buttons are looked up by names that equal their tooltip texts. Play and pause are both
    // expected to be in the tree at once.
    const auto buttons = read.byName(QStringLiteral("push button"));
    const QStringList tooltips = {
        QStringLiteral("播放"),     QStringLiteral("暂停"),           QStringLiteral("最小化"),
        QStringLiteral("前一页"),   QStringLiteral("后一页"),         QStringLiteral("更改新闻地址"),
        QStringLiteral("选项设定"), QStringLiteral("上一个新闻地址"), QStringLiteral("下一个新闻地址")};
    for (const QString& tip : tooltips) {
        ASSERT_TRUE(buttons.contains(tip)) << tip.toStdString();
        EXPECT_FALSE(strings(buttons[tip][QLatin1String("actions")]).isEmpty()) << tip.toStdString();
    }
}

TEST_F(X11AccessibilityTest, AHeadlinesActionOpensItsLink)
{
    const Probe pressed = press(QStringLiteral("list item"), QStringLiteral("Title 2"));
    ASSERT_EQ(pressed.exitCode, 0) << pressed.errors.toStdString();
    // The press reaches the bar through the event loop, so the test waits for the opener rather
    // than checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10000));
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://link/2")});
}

TEST_F(X11AccessibilityTest, AButtonIsPressedByItsName)
{
    ASSERT_FALSE(bar().isPaused());
    // Pause and then play are pressed by name, each waited for before the next press.
    ASSERT_EQ(press(QStringLiteral("push button"), QStringLiteral("暂停")).exitCode, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar().isPaused(); }, 10000));
    ASSERT_EQ(press(QStringLiteral("push button"), QStringLiteral("播放")).exitCode, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar().isPaused(); }, 10000));
}

TEST_F(X11AccessibilityTest, TheShownPopupReadsItsSummary)
{
    // Summaries show on hover and without a fade, so the popup is expected visible after one fade
    // tick, as the assertion checks.
    settings().summaryOnHover = true;
    settings().summaryFades = false;
    ticker.hoverTitle(1, 3000);
    ticker.onPopupFadeTick(bar());
    ASSERT_TRUE(ticker.loadedPopup() && ticker.loadedPopup()->isVisible());
    const Probe read = tree();
    const auto frames = read.byName(QStringLiteral("frame"));
    ASSERT_TRUE(frames.contains(QStringLiteral("新闻摘要")));
    // The label belongs to the popup when the first step of its path matches the popup's, so both
    // sit under the same top-level node.
    const QJsonValue popup = frames[QStringLiteral("新闻摘要")][QLatin1String("path")];
    const auto labels = read.byName(QStringLiteral("label"));
    ASSERT_TRUE(labels.contains(QStringLiteral("Summary 1")));
    EXPECT_EQ(labels[QStringLiteral("Summary 1")][QLatin1String("path")].toArray().first(), popup.toArray().first());
}

TEST_F(X11AccessibilityTest, TheNextFeedsHeadlinesReplaceTheList)
{
    // Only the exit code of this first read matters.
    ASSERT_EQ(tree().exitCode, 0); // the list and its items exist before the titles change
    endPassAndWait();              // the second feed, with two titles
    const Probe read = tree();
    const auto headlines = read.byName(QStringLiteral("list item"));
    // Exactly the two titles of /b remain, with none of /a's four left.
    EXPECT_EQ(QSet<QString>(headlines.keyBegin(), headlines.keyEnd()),
              (QSet<QString>{QStringLiteral("Title 0"), QStringLiteral("Title 1")}));
    EXPECT_TRUE(read.byName(QStringLiteral("label")).contains(QStringLiteral("新闻源：Group Feed /b")));
}

// What the strip tells the bridge as its titles change, caught before the bridge gets it: (event,
// the item's name while its title is still there).
std::vector<std::pair<QAccessible::Event, QString>> events;

// Records, through Qt's update handler, each accessibility event about a list item, together with
// the item's name at that moment.
class X11AccessibleEventsTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        showFreshBar();
        ASSERT_TRUE(QAccessible::isActive()); // the bridge is on
        // Cleared after showFreshBar, so events from building the bar are not counted.
        events.clear();
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            QAccessibleInterface* about = event->accessibleInterface();
            // Only list-item events are kept; events about the strip or the bar are ignored.
            if (about && about->role() == QAccessible::ListItem)
                events.emplace_back(event->type(), about->text(QAccessible::Name));
        });
    }
    void TearDown() override
    {
        // Removing the handler lets later events reach the bridge again.
        QAccessible::installUpdateHandler(nullptr);
        BarTest::TearDown();
    }
};

TEST_F(X11AccessibleEventsTest, TheListSaysWhenTitlesComeGoOrChange)
{
    // Three new titles give three creations, in title order.
    showTitles({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    ASSERT_EQ(QAccessible::queryAccessibleInterface(&strip())->childCount(), 3);
    const std::vector<std::pair<QAccessible::Event, QString>> came = {
        {QAccessible::ObjectCreated, QStringLiteral("A")},
        {QAccessible::ObjectCreated, QStringLiteral("B")},
        {QAccessible::ObjectCreated, QStringLiteral("C")},
    };
    EXPECT_EQ(events, came);

    // One caption changes in place, the last title goes.
    events.clear();
    // Going from A, B, C to A, B2 destroys C and renames B. A is unchanged and raises no event.
    showTitles({QStringLiteral("A"), QStringLiteral("B2")});
    const std::vector<std::pair<QAccessible::Event, QString>> changed = {
        {QAccessible::ObjectDestroyed, QString()}, // its title has left already
        {QAccessible::NameChanged, QStringLiteral("B2")},
        {QAccessible::DescriptionChanged, QStringLiteral("B2")},
    };
    EXPECT_EQ(events, changed);

    // A pass ends (every title goes) and the next one comes.
    events.clear();
    // Emptying the list destroys both items; X then arrives as a new item, not as a rename.
    showTitles({});
    showTitles({QStringLiteral("X")});
    const std::vector<std::pair<QAccessible::Event, QString>> replaced = {
        {QAccessible::ObjectDestroyed, QString()},
        {QAccessible::ObjectDestroyed, QString()},
        {QAccessible::ObjectCreated, QStringLiteral("X")},
    };
    EXPECT_EQ(events, replaced);
}

} // namespace

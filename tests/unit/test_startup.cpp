#include "core/FeedList.h"
#include "platform/Platform.h"
#include "core/RuntimeState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "app/Startup.h"
#include "support/TestEnvironment.h"
#include "ticker/Ticker.h"
#include "app/Wiring.h"
#include "ticker/TickerBar.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryFile>

namespace {

class StartupTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        copyShippedFile(QStringLiteral("config.xml"));
        copyShippedFile(QStringLiteral("rss.xml"));
    }
    // Each test starts "its own" executable, so instance locks of earlier tests do not interfere.
    QString executable() const { return programFile(QStringLiteral("quorvalen")); }

    Ticker ticker;
    Wiring wiring{ticker};
};

TEST_F(StartupTest, WithoutArgumentShowsTheBarAndArmsTheSchedule)
{
    EXPECT_EQ(runStartup(ticker, {}, executable()), StartupResult::ShowBar);
    EXPECT_TRUE(state().ScheduleArmed);
    EXPECT_FLOAT_EQ(state().DefaultGradientAngle, 90.0f);
    EXPECT_EQ(settings().scrollSpeed, 8);
    EXPECT_FALSE(feedLists().FeedUrls.first().isEmpty());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(processEnds.empty());
}

// The list of seen headlines is read at start-up only while headlines are shown at most N times; a
// damaged one says so, is kept aside, and the program starts with an empty list.
TEST_F(StartupTest, ADamagedListOfSeenHeadlinesIsNamedOnlyWhenInUse)
{
    writeProgramFile(QStringLiteral("seen.xml"), "<seen><h");
    EXPECT_EQ(runStartup(ticker, {QStringLiteral("/start")}, executable()), StartupResult::LoadHidden);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(QFileInfo::exists(programFile(QStringLiteral("seen.xml"))));

    writeProgramFile(QStringLiteral("config.xml"),
                     QString::fromUtf8(readFile(programFile(QStringLiteral("config.xml"))))
                         .replace(QStringLiteral("</NODE>\n"), QStringLiteral("<NODE name=\"mfShowTimes\" Value=\"2\"/></NODE>\n"))
                         .toUtf8());
    Ticker restarted;
    EXPECT_EQ(runStartup(restarted, {QStringLiteral("/start")}, executable() + QStringLiteral("2")), StartupResult::LoadHidden);
    EXPECT_EQ(settings().maxShows, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("现在从空的列表重新开始"))) << messages[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(programFile(QStringLiteral("seen.xml"))));
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("seen.xml.damaged-*")}).size(), 1);
    EXPECT_TRUE(restarted.barState().seen().entries().isEmpty());
}

TEST_F(StartupTest, AnyArgumentStartsHiddenAndDisarmed)
{
    const std::pair<QStringList, StartupResult> cases[] = {
        {{QStringLiteral("/start")}, StartupResult::LoadHidden},
        {{QStringLiteral("whatever"), QStringLiteral("else")}, StartupResult::LoadHidden},
        {{QStringLiteral("")}, StartupResult::ShowBar},
    };
    int run = 0;
    for (const auto& [arguments, expected] : cases) {
        resetState();
        ticker.setTickerShown(true);
        EXPECT_EQ(runStartup(ticker, arguments, executable() + QString::number(run++)), expected) << qPrintable(arguments.join(u' '));
        EXPECT_EQ(state().ScheduleArmed, expected == StartupResult::ShowBar);
        EXPECT_EQ(ticker.tickerShown(), expected == StartupResult::ShowBar);
    }
}

TEST_F(StartupTest, SecondInstanceEndsSilently)
{
    ASSERT_TRUE(platform::acquireSingleInstanceLock(executable()));
    EXPECT_EQ(runStartup(ticker, {}, executable()), StartupResult::Ended);
    EXPECT_EQ(processEnds, std::vector<int>{0});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(settings().scrollSpeed, 0); // nothing was read
}

// A bar started hidden (as autostart does) is reached by launching the program again: the second
// launch tells the first, which shows its bar as the tray's show would, and ends without a word.
TEST_F(StartupTest, ASecondLaunchShowsTheRunningBar)
{
    ASSERT_EQ(runStartup(ticker, {QStringLiteral("/start")}, executable()), StartupResult::LoadHidden);
    ASSERT_FALSE(ticker.tickerShown());
    QSignalSpy shown(&ticker, &Ticker::shownChanged);

    Ticker second;
    EXPECT_EQ(runStartup(second, {}, executable()), StartupResult::Ended);
    EXPECT_EQ(processEnds, std::vector<int>{0});
    ASSERT_TRUE(shown.wait(20000));
    EXPECT_TRUE(ticker.tickerShown());
    ASSERT_NE(ticker.loadedBar(), nullptr);
    EXPECT_TRUE(ticker.loadedBar()->isVisible());
    EXPECT_TRUE(messages.empty());
}

// Without a notification area a hidden start could never be reached: the bar shows, and one message
// says why.
TEST_F(StartupTest, WithoutANotificationAreaTheBarShowsAndTheMessageSaysWhy)
{
    seams::setTrayCheck([] { return false; });
    for (const QStringList& arguments : {QStringList{QStringLiteral("/start")}, QStringList{}}) {
        messages.clear();
        Ticker started;
        EXPECT_EQ(runStartup(started, arguments, executable() + QString::number(arguments.size())),
                  StartupResult::ShowBar);
        EXPECT_TRUE(started.tickerShown());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, MessageIcon::Information);
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("没有通知区域"))) << messages[0].text.toStdString();
    }
}

TEST_F(StartupTest, MissingFeedListIsNoError)
{
    QFile::remove(programFile(QStringLiteral("rss.xml")));
    EXPECT_EQ(runStartup(ticker, {}, executable()), StartupResult::ShowBar);
    EXPECT_EQ(feedLists().FeedUrls, QStringList{QString()});
    EXPECT_EQ(feedLists().FeedNames, QStringList{QString()});
    EXPECT_TRUE(messages.empty());
}

// A damaged feed list is named with its line, and kept for the user to mend; the bar still starts.
TEST_F(StartupTest, DamagedFeedListIsNamedAndKept)
{
    const QByteArray damaged = "<NODE>\n<NODE Key=\"http://a\" Chk=\"-1\">\n</NODE>";
    const QString path = writeProgramFile(QStringLiteral("rss.xml"), damaged);
    EXPECT_EQ(runStartup(ticker, {}, executable()), StartupResult::ShowBar);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("无法读取新闻地址文件 %1:不是格式正确的 XML 文件(第 3 行第 7 列出错)\n"
                                               "文件保持原样,没有改动。修复或删除它后,请重新启动程序。").arg(path));
    EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(readFile(path), damaged);
}

TEST_F(StartupTest, BrokenSettingsEndTheProcess)
{
    writeProgramFile(QStringLiteral("config.xml"), configXml({{QStringLiteral("mfRtime"), QString()}}));
    EXPECT_EQ(runStartup(ticker, {}, executable()), StartupResult::Ended);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("读取配置文件错误,请重新安装程序!\n\n文件:%1\n原因:缺少设置项 mfRtime")
                                    .arg(programFile(QStringLiteral("config.xml"))));
    EXPECT_EQ(processEnds, std::vector<int>{1});
}

// A save interrupted between writing its temporary file and renaming it leaves that file behind; the
// user's own copies beside the files, whatever their names, stay.
TEST_F(StartupTest, LeftoversOfInterruptedSavesAreRemovedAndNothingElse)
{
    QStringList leftovers;
    for (const char* name : {"config.xml", "rss.xml"}) {
        const QString path = programFile(QString::fromLatin1(name));
        // A save that stops just before its rename.
        QTemporaryFile saving(QFileInfo(path).dir().filePath(QStringLiteral(".%1.XXXXXX.quorvalen-save").arg(QLatin1String(name))));
        saving.setAutoRemove(false);
        ASSERT_TRUE(saving.open());
        leftovers << QFileInfo(saving.fileName()).fileName();
    }
    const QStringList others = {
        QStringLiteral("config.xml"), QStringLiteral("rss.xml"), QStringLiteral("config.xml.backup"),
        QStringLiteral("rss.xml.backup"), QStringLiteral("rss.xml.202405"), QStringLiteral("config.xml.before"),
        QStringLiteral("config.xml.a1B2c3"), QStringLiteral(".config.xml.abcdefg.quorvalen-save"),
        QStringLiteral(".config.xml.abcdef.quorvalen-save.old"), QStringLiteral("config.xml.abcdef.quorvalen-save"),
        QStringLiteral(".notes.txt.abcdef.quorvalen-save"),
    };
    for (const QString& name : others.mid(2))
        writeProgramFile(name, "<NODE/>");

    EXPECT_EQ(runStartup(ticker, {}, executable()), StartupResult::ShowBar);
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(programFile(name))) << qPrintable(name);
    for (const QString& name : others)
        EXPECT_TRUE(QFileInfo::exists(programFile(name))) << qPrintable(name);
}

// Installed: the user's folder is seeded from the shipped files on the first start, and a damaged
// copy of the user's still stops with the message; the shipped files are never written.
TEST_F(StartupTest, InstalledProgramSeedsAndReadsTheUsersCopy)
{
    const QString user = programFile(QStringLiteral("home/.config/quorvalen"));
    seams::setFolders({user, folder.path(), programFile(QStringLiteral("bin/quorvalen"))});
    const QByteArray shipped = readFile(programFile(QStringLiteral("config.xml")));

    EXPECT_EQ(runStartup(ticker, {}, user), StartupResult::ShowBar);
    EXPECT_EQ(readFile(user + QStringLiteral("/config.xml")), shipped);
    EXPECT_EQ(readFile(user + QStringLiteral("/rss.xml")), readFile(programFile(QStringLiteral("rss.xml"))));
    EXPECT_FALSE(feedLists().FeedUrls.first().isEmpty());
    EXPECT_TRUE(messages.empty());

}

// Installed: reinstalling never touches the user's copy, so a damaged one is offered to be put aside
// (kept, under another name) for a start from the shipped settings.
TEST_F(StartupTest, InstalledProgramOffersToPutADamagedCopyAside)
{
    const QString user = programFile(QStringLiteral("home/.config/quorvalen"));
    seams::setFolders({user, folder.path(), programFile(QStringLiteral("bin/quorvalen"))});
    const QString config = user + QStringLiteral("/config.xml");
    const QByteArray damaged = configXml({{QStringLiteral("mfTop"), QStringLiteral("yes")}});
    writeProgramFile(QStringLiteral("home/.config/quorvalen/config.xml"), damaged);
    QStringList questions;
    bool answer = false;
    seams::setQuestionHandler([&](const QString& text, const QString&, QObject*) {
        questions << text;
        return answer;
    });

    EXPECT_EQ(runStartup(ticker, {}, user), StartupResult::Ended);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("读取配置文件错误,请重新安装程序!\n\n文件:%1\n原因:设置项 mfTop 的值“yes”无效\n\n"
                                           "要把这个文件改名保留在原处,并从安装时的设置重新开始吗?").arg(config));
    EXPECT_EQ(processEnds, std::vector<int>{1});
    EXPECT_EQ(readFile(config), damaged);

    answer = true;
    processEnds.clear();
    EXPECT_EQ(runStartup(ticker, {}, user + QStringLiteral("/again")), StartupResult::ShowBar);
    EXPECT_TRUE(processEnds.empty());
    EXPECT_TRUE(messages.empty());
    const QString aside = config + QStringLiteral(".damaged-20261213-100000");
    EXPECT_EQ(readFile(aside), damaged);
    EXPECT_EQ(readFile(config), readFile(programFile(QStringLiteral("config.xml"))));
    EXPECT_FALSE(feedLists().FeedUrls.first().isEmpty()); // the feed list was not touched

    // A folder in the file's place goes aside as it is, beside the first one kept.
    QFile::remove(config);
    ASSERT_TRUE(QDir().mkdir(config));
    EXPECT_EQ(runStartup(ticker, {}, user + QStringLiteral("/third")), StartupResult::ShowBar);
    EXPECT_TRUE(QFileInfo(aside + QStringLiteral("-2")).isDir());
    EXPECT_TRUE(QFileInfo(config).isFile());
}

// A link in the place of config.xml whose target is gone: the message names both, and the start from
// the installed settings puts the link aside and works.
TEST_F(StartupTest, DanglingLinkInPlaceOfTheSettingsIsNamedWithItsTarget)
{
    const QString user = programFile(QStringLiteral("home/.config/quorvalen"));
    seams::setFolders({user, folder.path(), programFile(QStringLiteral("bin/quorvalen"))});
    ASSERT_TRUE(QDir().mkpath(user));
    writeProgramFile(QStringLiteral("home/.config/quorvalen/rss.xml"), readFile(programFile(QStringLiteral("rss.xml"))));
    const QString config = user + QStringLiteral("/config.xml");
    const QString target = programFile(QStringLiteral("gone/config.xml"));
    ASSERT_TRUE(QFile::link(target, config));
    QStringList questions;
    seams::setQuestionHandler([&](const QString& text, const QString&, QObject*) {
        questions << text;
        return true;
    });
    EXPECT_EQ(runStartup(ticker, {}, user), StartupResult::ShowBar);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(config));
    EXPECT_TRUE(questions[0].contains(target));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(QFileInfo(config).isFile());
    EXPECT_TRUE(QFileInfo(config + QStringLiteral(".damaged-20261213-100000")).isSymLink());
}

} // namespace

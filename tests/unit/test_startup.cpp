#include "core/FeedList.h"
#include "platform/Platform.h"
#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "app/Startup.h"
#include "support/TestEnvironment.h"
#include "ticker/Ticker.h"
#include "app/Wiring.h"

#include <QDir>
#include <QFileInfo>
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
    EXPECT_EQ(settings().mfSpeed, 8);
    EXPECT_FALSE(feedLists().FeedUrls.first().isEmpty());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(processEnds.empty());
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
    EXPECT_EQ(settings().mfSpeed, 0); // nothing was read
}

TEST_F(StartupTest, MissingFeedListIsNoError)
{
    QFile::remove(programFile(QStringLiteral("rss.xml")));
    EXPECT_EQ(runStartup(ticker, {}, executable()), StartupResult::ShowBar);
    EXPECT_EQ(feedLists().FeedUrls, QStringList{QString()});
    EXPECT_EQ(feedLists().FeedNames, QStringList{QString()});
    EXPECT_TRUE(messages.empty());
}

TEST_F(StartupTest, BrokenSettingsEndTheProcess)
{
    writeProgramFile(QStringLiteral("config.xml"), configXml({{QStringLiteral("mfRtime"), QString()}}));
    EXPECT_EQ(runStartup(ticker, {}, executable()), StartupResult::Ended);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("读取配置文件错误,请重新安装程序!"));
    EXPECT_EQ(processEnds, std::vector<int>{1});
}

// A save interrupted between writing its temporary file and renaming it leaves that file behind.
TEST_F(StartupTest, LeftoversOfInterruptedSavesAreRemoved)
{
    QStringList leftovers;
    for (const char* name : {"config.xml", "rss.xml"}) {
        QTemporaryFile saving(programFile(QString::fromLatin1(name)) + QStringLiteral(".XXXXXX")); // QSaveFile's naming
        saving.setAutoRemove(false);
        ASSERT_TRUE(saving.open());
        leftovers << QFileInfo(saving.fileName()).fileName();
    }
    leftovers << QStringLiteral("config.xml.a1B2c3");
    const QStringList others = {
        QStringLiteral("config.xml"), QStringLiteral("rss.xml"), QStringLiteral("config.xml.abcde"),
        QStringLiteral("config.xml.abcdefg"), QStringLiteral("config.xml.ab-def"), QStringLiteral("config.xmlXabcdef"),
        QStringLiteral("myconfig.xml.abcdef"), QStringLiteral("notes.txt.abcdef"),
    };
    for (const QString& name : leftovers + others.mid(2))
        writeProgramFile(name, "<NODE/>");
    QDir(folder.path()).mkdir(QStringLiteral("rss.xml.folder")); // the pattern, but not a file

    EXPECT_EQ(runStartup(ticker, {}, executable()), StartupResult::ShowBar);
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(programFile(name))) << qPrintable(name);
    for (const QString& name : others + QStringList{QStringLiteral("rss.xml.folder")})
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

    writeProgramFile(QStringLiteral("home/.config/quorvalen/config.xml"),
                     configXml({{QStringLiteral("mfTop"), QStringLiteral("yes")}}));
    EXPECT_EQ(runStartup(ticker, {}, user + QStringLiteral("/again")), StartupResult::Ended);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("读取配置文件错误,请重新安装程序!"));
    EXPECT_EQ(readFile(programFile(QStringLiteral("config.xml"))), shipped);
}

} // namespace

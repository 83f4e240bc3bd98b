/*
 * Tests the settings dialog's version check against a local HTTP server. SetUp loads the shipped
 * config, points the update-server seam at the test server and only then builds the dialog. Each
 * test routes the version file, presses the button through check() and compares the messages the
 * program recorded. TearDown undoes these steps in reverse order.
 */
#include "settings/SettingsDialog.h"
#include "core/HttpRequest.h"
#include "core/Settings.h"
#include "core/SettingsFile.h"
#include "support/Controls.h"
#include "support/TestEnvironment.h"
#include "support/TestHttpServer.h"
#include "ticker/Ticker.h"
#include "settings/VersionCheck.h"
#include "core/Version.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Message templates the cases expect: newer version found (%1 is the offered version), already up
// to date, and check failed.
const QString Newer = QStringLiteral("Ondravi 已经推出最新版 %1 欢迎下载!");
const QString Latest = QStringLiteral("您的Ondravi已经是最新版本!");
const QString Failed = QStringLiteral("检测新版本失败!");

class VersionCheckTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        copyShippedFile(QStringLiteral("config.xml"));
        ASSERT_TRUE(LoadSettings(programFile(QStringLiteral("config.xml"))));
        seams::setUpdateServer(server.url(QString()).toString());
        dialog = std::make_unique<SettingsDialog>(ticker);
    }
    void TearDown() override
    {
        dialog.reset();
        seams::setUpdateServer(QString());
        ProgramTest::TearDown();
    }

    // Presses the button and waits for the answer; the messages shown.
    QStringList check()
    {
        // The request is looked up only after the click, so the click is what creates it as a
        // child of the dialog. The spy then waits up to ten seconds for its finished signal.
        child<QPushButton>(dialog.get(), "checkVersionButton")->click();
        auto* request = dialog->findChild<HttpRequest*>();
        QSignalSpy answered(request, &HttpRequest::finished);
        EXPECT_TRUE(answered.wait(10000));
        QStringList texts;
        for (const RecordedMessage& message : messages)
            texts << message.text;
        return texts;
    }

    TestHttpServer server;
    Ticker ticker;
    std::unique_ptr<SettingsDialog> dialog;
};

// The trailing NODE without a version attribute must be skipped: with an empty offered list it
// adds no message.
QByteArray versions(const QStringList& offered)
{
    QByteArray xml = "<?xml version=\"1.0\"?><root>";
    for (const QString& version : offered)
        xml += "<NODE version=\"" + version.toUtf8() + "\"/>";
    return xml + "<NODE other=\"1\"/></root>";
}

// Version 9.4 must count as newer while 9.34 does not, which rules out comparing 4 against 34 as
// whole numbers. Each offered version yields its own message. One unreadable version makes the
// whole answer a single failure, even when it comes before a valid one.
TEST_F(VersionCheckTest, ComparesEveryOfferedVersionWithOurs)
{
    const struct { QStringList offered; QStringList shown; } cases[] = {
        {{QStringLiteral("9.34")}, {Latest}},
        {{QStringLiteral("9.4")}, {Newer.arg(QStringLiteral("9.4"))}},
        {{QStringLiteral("10")}, {Newer.arg(QStringLiteral("10"))}},
        {{QStringLiteral("9.2")}, {Latest}},
        {{QStringLiteral("abc")}, {Failed}},
        {{QStringLiteral("9.34"), QStringLiteral("11")}, {Latest, Newer.arg(QStringLiteral("11"))}},
        {{QStringLiteral("x"), QStringLiteral("11")}, {Failed}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        messages.clear();
        server.route("/images/QVversion.xml", TestHttpServer::Response::ok(versions(c.offered)));
        EXPECT_EQ(check(), c.shown) << c.offered.join(u',').toStdString();
        // After each answer the button is enabled again, so the next case can press it.
        EXPECT_TRUE(child<QPushButton>(dialog.get(), "checkVersionButton")->isEnabled());
    }
    // The version file is fetched with GET.
    EXPECT_EQ(server.requests().back().method, "GET");
}

// What the check compares with is shown: the panel names the program's version.
TEST_F(VersionCheckTest, TheAboutPanelShowsOurVersion)
{
    const QLabel* version = child<QLabel>(dialog.get(), "versionLabel");
    EXPECT_EQ(version->text(), QStringLiteral("版本 %1").arg(QLatin1String(ProgramVersion)));
    EXPECT_TRUE(child<QGroupBox>(dialog.get(), "aboutPanel")->rect().contains(version->geometry()));
    EXPECT_FALSE(version->geometry().intersects(child<QLabel>(dialog.get(), "programFolderLink")->geometry()));
}

// An error status with a plausible body, a refused connection and a body that is not XML all end
// the check silently, without even the failure message.
TEST_F(VersionCheckTest, NothingFetchedSaysNothing)
{
    server.route("/images/QVversion.xml", TestHttpServer::Response::withStatus(404, "<NODE version=\"99\"/>"));
    EXPECT_TRUE(check().isEmpty());
    seams::setUpdateServer(TestHttpServer::refusedUrl().toString());
    EXPECT_TRUE(check().isEmpty());
    server.route("/images/QVversion.xml", TestHttpServer::Response::ok("not xml <"));
    // The route is changed before the seam is pointed back at the working server, so the next
    // check fetches the broken body.
    seams::setUpdateServer(server.url(QString()).toString());
    EXPECT_TRUE(check().isEmpty());
}

} // namespace

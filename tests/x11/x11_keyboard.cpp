// The bar from the keyboard on a real display: the global chord, keys typed through XTEST (xdotool)
// and the keyboard given back to the window that had it.
#include "core/Seams.h"
#include "core/Settings.h"
#include "support/BarFixture.h"
#include "ticker/TitleStrip.h"
#include "ticker/TickerBar.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWindow>

namespace {

class X11KeyboardTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        seams::setLinkOpener([this](const QString& url) { opened << url; });
        server.route("/a", TestHttpServer::Response::ok(rss(3)));
        setFeeds({QStringLiteral("/a")});
        other.setWindowTitle(QStringLiteral("other"));
        other.resize(300, 200);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 10000));
        showFreshBar();
        endPassAndWait();
    }
    void TearDown() override
    {
        seams::setLinkOpener({});
        BarTest::TearDown();
    }

    // Types keys as the user would, into whichever window has the keyboard.
    static void type(const QString& keys)
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
        ASSERT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000));
        ASSERT_EQ(xdotool.exitCode(), 0);
    }
    int framed() { return strip().focusedTitle(); }

    QWidget other;
    QStringList opened;
};

TEST_F(X11KeyboardTest, TheChordGivesTheBarTheKeyboardAndEscapeGivesItBack)
{
    QTest::qWait(300);
    EXPECT_EQ(QApplication::activeWindow(), &other); // showing the bar took nothing

    type(QStringLiteral("ctrl+alt+n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip().hasFocus(); }, 10000));
    EXPECT_EQ(framed(), 0);

    type(QStringLiteral("Right"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return framed() == 1; }, 10000));
    type(QStringLiteral("Return"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10000));
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://link/1")});

    type(QStringLiteral("Escape"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }, 10000));
    EXPECT_EQ(framed(), -1);
}

TEST_F(X11KeyboardTest, AnotherWindowTakingTheKeyboardKeepsIt)
{
    type(QStringLiteral("ctrl+alt+n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip().hasFocus(); }, 10000));
    QWidget third;
    third.resize(200, 100);
    third.show();
    third.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&third, 10000));
    EXPECT_EQ(framed(), -1); // the bar let go
    QTest::qWait(300);
    EXPECT_EQ(QApplication::activeWindow(), &third); // and took nothing back
    EXPECT_TRUE(bar().windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
}

} // namespace

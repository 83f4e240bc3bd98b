// The real program in the notification area of a trayer panel: its icon shows and hides the bar,
// opens the menu, and the menu's exit removes the icon and ends the process.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs xdotool with these arguments and waits up to ten seconds. It returns the trimmed standard
// output, so a run that fails or times out gives whatever was read, often an empty string.
QString xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Ids of the visible windows that xdotool finds with this search option and pattern, one per
// output line. Empty lines are dropped, so no match gives an empty list.
QStringList visibleWindows(const QString& option, const QString& pattern)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), option, pattern})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The bar counts as shown while any visible window's name matches the anchored pattern exactly.
bool barShown() { return !visibleWindows(QStringLiteral("--name"), QStringLiteral("^Ondravi$")).isEmpty(); }

class X11TrayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A copy of the program folder, so this run has an executable (and an instance lock) of its own.
        ASSERT_TRUE(folder.isValid());
        // The built program's folder comes from a compile-time macro; the executable and both XML
        // files are copied from it.
        const QDir app(QStringLiteral(QUORVALEN_APP_DIR));
        for (const char* name : {"quorvalen", "config.xml", "rss.xml"})
            ASSERT_TRUE(QFile::copy(app.filePath(QLatin1String(name)), folder.filePath(QLatin1String(name))));
        QFile config(folder.filePath(QStringLiteral("config.xml")));
        ASSERT_TRUE(config.open(QIODevice::ReadWrite));
        // Rewrites the Itra setting's value from -1 to 0 in the copy. The replacement needs this
        // exact text; without it the file is written back unchanged.
        QByteArray text = config.readAll().replace("name=\"Itra\" Value=\"-1\"", "name=\"Itra\" Value=\"0\"");
        // Truncating after the read empties the file, so the edited text replaces the old one
        // instead of being appended.
        config.resize(0);
        config.write(text);
        config.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the program's XDG configuration lookups at the temporary folder.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("xdg")));
        // Dropped so the started program does not inherit the test environment's platform choice.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(environment);
        program.start(folder.filePath(QStringLiteral("quorvalen")), {});
        ASSERT_TRUE(program.waitForStarted());
    }
    void TearDown() override
    {
        // The test's exit path normally ends the process already; the kill only covers runs that
        // stopped early.
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }
    // The icon: the program's small window that trayer embedded.
    QString iconWindow()
    {
        // Skips any window whose geometry text contains "1920x"; the first other visible window of
        // the class is taken as the icon.
        for (const QString& id : visibleWindows(QStringLiteral("--class"), QStringLiteral("quorvalen"))) {
            const QString geometry = xdotool({QStringLiteral("getwindowgeometry"), id});
            if (!geometry.contains(QStringLiteral("1920x")))
                return id;
        }
        return QString();
    }
    // Moves the pointer 5 px into the icon and clicks the X button number given ("1" left, "3"
    // right), with 80 ms between repeated clicks.
    void clickIcon(const QString& icon, const QString& button, int repeat)
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), icon, QStringLiteral("5"), QStringLiteral("5"),
                 QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat),
                 QStringLiteral("--delay"), QStringLiteral("80"), button});
    }

    QTemporaryDir folder;
    QProcess program;
};

TEST_F(X11TrayTest, IconShowsHidesOpensTheMenuAndExits)
{
    QString icon;
    // The lambda stores each lookup in icon, so the id found is kept once the wait succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(icon = iconWindow()).isEmpty(); }, 15000)) << "no tray icon";
    ASSERT_TRUE(QTest::qWaitFor(barShown, 10000));

    // A double click hides the bar; the same double click again shows it.
    clickIcon(icon, QStringLiteral("1"), 2);
    EXPECT_TRUE(QTest::qWaitFor([] { return !barShown(); }, 10000));
    clickIcon(icon, QStringLiteral("1"), 2);
    EXPECT_TRUE(QTest::qWaitFor(barShown, 10000));

    // The menu shows up as one more visible window of the program's class, so the count before the
    // right click is the baseline.
    const int before = visibleWindows(QStringLiteral("--class"), QStringLiteral("quorvalen")).size();
    clickIcon(icon, QStringLiteral("3"), 1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return visibleWindows(QStringLiteral("--class"), QStringLiteral("quorvalen")).size() > before; }, 10000))
        << "no menu";
    // The key goes to the open menu and picks its exit item through that item's mnemonic.
    xdotool({QStringLiteral("key"), QStringLiteral("x")}); // 退出(&X)
    EXPECT_TRUE(program.waitForFinished(10000));
    // After the process ends, no window of its class other than the excluded geometry may remain.
    EXPECT_TRUE(iconWindow().isEmpty());
}

} // namespace

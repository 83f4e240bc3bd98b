/*
 * Tests the platform layer's Linux side: a key filter, autostart kept as an XDG desktop entry
 * behind a registry-style read, write and delete interface, and link and folder opening through a
 * replaceable opener. It also covers a cursor-source seam, a single-instance lock that another
 * process's flock holds, the return of freed large buffers to the system, and Qt window effects on
 * the offscreen platform. Fixtures change process-wide state in SetUp and restore it in TearDown:
 * XDG_CONFIG_HOME for autostart, the link opener for links. Several tests use real system pieces,
 * namely the gio launcher, named pipes, fork and mallinfo2.
 */
#include "platform/Platform.h"
#include "core/Seams.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QRegion>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <memory>
#include <thread>
#include <vector>
#include <poll.h>
#include <csignal>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A missing or unreadable file reads as empty instead of failing the test.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT inside a void helper returns only from the helper, so the calling test goes on after a
// failed open.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

// --- keyboard filter ---

TEST(FilterKeyAscii, PassesAllowedCharactersAndSwallowsTheRest)
{
    struct Case {
        int key;
        const char* allowed;
        bool backspace;
        int expected;
    };
    // The key is returned when it is in allowed, compared without regard to case ('B' passes with
    // "abc"), and 8 only when backspace is allowed. Anything else returns 0, key 0 included.
    const Case cases[] = {
        {'7', "0123456789", true, '7'},
        {8, "0123456789", true, 8},
        {'a', "0123456789", true, 0},
        {'-', "0123456789", true, 0},
        {'B', "abc", false, 'B'},
        {'b', "abc", false, 'b'},
        {'d', "abc", false, 0},
        {8, "abc", false, 0},
        {0, "abc", true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::FilterKeyAscii(c.key, QString::fromLatin1(c.allowed), c.backspace), c.expected)
            << "key " << c.key << " allowed " << c.allowed << " backspace " << c.backspace;
}

// --- autostart entries ---

class Autostart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Whether the variable was set is kept apart from its value, because TearDown must tell an
        // unset variable from an empty one when restoring it.
        savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        // Every autostart call in these tests then works under the temporary folder, not the
        // user's real configuration.
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    }
    void TearDown() override
    {
        if (hadConfigHome)
            qputenv("XDG_CONFIG_HOME", savedConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    // The entry file the platform code is expected to use under the temporary config home.
    QString entryFile() const { return home.filePath(QStringLiteral("config/autostart/quorvalen.desktop")); }

    QTemporaryDir home;
    QByteArray savedConfigHome;
    bool hadConfigHome = false;
    const QString name = QStringLiteral("quorvalen");
};

TEST_F(Autostart, FolderFollowsXdgConfigHome)
{
    EXPECT_EQ(platform::autostartFolder(), home.filePath(QStringLiteral("config/autostart")));
}

TEST_F(Autostart, MissingValueReadsFalseAndEmpty)
{
    // Starts non-empty, to check that a miss clears the string instead of leaving the old value.
    QString text = QStringLiteral("left over");
    EXPECT_FALSE(platform::ReadRegistryString(name, text));
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(Autostart, WriteCreatesTheFolderAndEveryDataReadsBackUnchanged)
{
    // Values a desktop entry's escaping must carry unchanged: quotes, backslashes including the
    // two characters backslash and n, leading and trailing spaces, a real newline, a tab and a
    // carriage return, and non-ASCII text.
    const QString data[] = {
        platform::autostartCommand(QStringLiteral("/opt/news ticker/quorvalen"), QStringLiteral("/start")),
        QStringLiteral(R"("quoted" and \back\slash\ with \\ double \n not a newline)"),
        QStringLiteral("  leading and trailing spaces  "),
        QStringLiteral("line\nbreak\ttab\rreturn"),
        QStringLiteral("/home/用户/新闻/quorvalen /start"),
        QStringLiteral("x"),
    };
    // The first write also creates config/autostart, which does not exist yet; each later write
    // replaces the entry, and the read must return exactly the string written.
    for (const QString& value : data) {
        ASSERT_TRUE(platform::WriteRegistryString(name, value)) << qPrintable(value);
        QString text;
        EXPECT_TRUE(platform::ReadRegistryString(name, text));
        EXPECT_EQ(text, value);
    }
}

TEST_F(Autostart, WrittenFileIsADesktopEntryWithEscapedExec)
{
    const QString command = platform::autostartCommand(QStringLiteral("/opt/a \\b/quorvalen"), QStringLiteral("/start"));
    ASSERT_TRUE(platform::WriteRegistryString(name, command));
    // Split on '\n', so the first element is the group header line.
    const QList<QByteArray> lines = readFile(entryFile()).split('\n');
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "[Desktop Entry]");
    EXPECT_TRUE(lines.contains("Type=Application"));
    EXPECT_TRUE(lines.contains("Name=quorvalen"));
    EXPECT_TRUE(lines.contains("X-GNOME-Autostart-enabled=true"));
    // Backslash escaped once by the Exec quoting and once more by the string escaping.
    EXPECT_TRUE(lines.contains(R"(Exec="/opt/a \\\\b/quorvalen" /start)"));
}

// The entry as a desktop starts it: GLib's launcher runs the program at each of these paths with "/start".
TEST_F(Autostart, EntryStartsTheProgramThroughARealLauncher)
{
    // gio launch starts an entry the way a desktop session would, so the quoting is checked by a
    // real consumer of the format.
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    ASSERT_FALSE(gio.isEmpty()) << "gio (libglib2.0-bin) is needed";
    // The launcher does not wait for the program: the program reports through a pipe the test waits on.
    const QString marker = home.filePath(QStringLiteral("started"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(marker).constData(), 0600), 0);
    // Opened afresh for each start, so that the end of the previous writer is not seen again.
    const auto readReport = [](int reader) {
        QByteArray report;
        // Reads until the writer closes the pipe (EOF or POLLHUP) or nothing arrives for 10
        // seconds, then closes the descriptor it was given.
        pollfd ready{reader, POLLIN, 0};
        char buffer[4096];
        while (::poll(&ready, 1, 10000) > 0) {
            const ssize_t n = ::read(reader, buffer, sizeof buffer);
            if (n <= 0)
                break;
            report.append(buffer, qsizetype(n));
            if (ready.revents & POLLHUP)
                break;
        }
        ::close(reader);
        return QString::fromUtf8(report);
    };
    // Folder names holding characters that the shell, the Exec field's quoting and its % field
    // codes each treat in their own way; the program's file name adds %s and a space.
    const QString folders[] = {
        QStringLiteral("plain"),       QStringLiteral("with space"), QStringLiteral(R"(dq"sq')"),
        QStringLiteral("dollar$HOME"), QStringLiteral("back`tick`"), QStringLiteral(R"(back\slash\n)"),
        QStringLiteral("100%"),        QStringLiteral("%f %u %%"),   QStringLiteral("semi;amp&pipe|<>*?#~()"),
        QStringLiteral("a=b"),         QStringLiteral("50%=half"),   QStringLiteral("-dash"),
    };
    for (const QString& folderName : folders) {
        const QString program = home.filePath(folderName + QStringLiteral("/quor%svalen x"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(program).path()));
        // The script writes its own path and its arguments, joined by '|', into the pipe named by
        // MARKER, so the report must be the program path followed by "|/start".
        writeFile(program, "#!/bin/sh\nprintf '%s|%s' \"$0\" \"$*\" > \"$MARKER\"\n");
        ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ASSERT_TRUE(platform::WriteRegistryString(name, platform::autostartCommand(program, QStringLiteral("/start"))));

        // Opened non-blocking before the launch, so this open does not wait for a writer, and the
        // script's open for writing finds a reader already there instead of blocking.
        const int reader = ::open(QFile::encodeName(marker).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        QProcess launcher;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MARKER"), marker);
        launcher.setProcessEnvironment(environment);
        launcher.start(gio, {QStringLiteral("launch"), entryFile()});
        // The launcher must exit within 10 seconds, and with status 0.
        ASSERT_TRUE(launcher.waitForFinished(10000));
        EXPECT_EQ(launcher.exitCode(), 0) << qPrintable(folderName) << launcher.readAllStandardError().constData();
        EXPECT_EQ(readReport(reader), program + QStringLiteral("|/start")) << qPrintable(folderName);
    }
}

TEST_F(Autostart, EntryWithoutExecOrMarkedHiddenReadsAsMissing)
{
    ASSERT_TRUE(QDir().mkpath(platform::autostartFolder()));
    // An entry with no Exec, one whose only Exec is in another group, and one marked Hidden=true
    // each read as no entry.
    const QByteArray entries[] = {
        "[Desktop Entry]\nType=Application\nName=quorvalen\n",
        "[Other Group]\nExec=/usr/bin/elsewhere\n",
        "[Desktop Entry]\nExec=/opt/quorvalen /start\nHidden=true\n",
    };
    for (const QByteArray& entry : entries) {
        writeFile(entryFile(), entry);
        QString text = QStringLiteral("left over");
        EXPECT_FALSE(platform::ReadRegistryString(name, text)) << entry.constData();
        EXPECT_TRUE(text.isEmpty());
    }
}

TEST_F(Autostart, ReadsEntriesWrittenByOtherTools)
{
    ASSERT_TRUE(QDir().mkpath(platform::autostartFolder()));
    // CRLF line ends, a comment, spaces around '=' and a second group with an Exec of its own:
    // only the Exec of the Desktop Entry group is taken, trimmed of the spaces around '='.
    writeFile(entryFile(), "# made by hand\r\n[Desktop Entry]\r\nName=quorvalen\r\nExec = \"/opt/q\" /start\r\n"
                           "[Desktop Action x]\r\nExec=other\r\n");
    QString text;
    EXPECT_TRUE(platform::ReadRegistryString(name, text));
    EXPECT_EQ(text, QStringLiteral("\"/opt/q\" /start"));
}

TEST_F(Autostart, DeleteRemovesTheEntryAndIgnoresAMissingOne)
{
    // Deleting when there is no entry must do nothing harmful; the last call repeats this after a
    // real removal.
    platform::DeleteRegistryValue(name);
    ASSERT_TRUE(platform::WriteRegistryString(name, QStringLiteral("x")));
    platform::DeleteRegistryValue(name);
    QString text;
    EXPECT_FALSE(platform::ReadRegistryString(name, text));
    EXPECT_FALSE(QFile::exists(entryFile()));
    platform::DeleteRegistryValue(name);
}

TEST_F(Autostart, WriteFailsWhenTheFolderCannotBeMade)
{
    // A plain file named config stands where the folder must go, so config/autostart cannot be
    // created and the write reports false.
    writeFile(home.filePath(QStringLiteral("config")), "a file where the folder should be");
    EXPECT_FALSE(platform::WriteRegistryString(name, QStringLiteral("x")));
}

TEST(AutostartCommand, QuotesTheProgramPath)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/opt/quorvalen"), QStringLiteral(R"("/opt/quorvalen" /start)")},
        {QStringLiteral("/home/me/my apps/quorvalen"), QStringLiteral(R"("/home/me/my apps/quorvalen" /start)")},
        {QStringLiteral(R"(/a"b`c$d\e/quorvalen)"), QStringLiteral(R"("/a\"b\`c\$d\\e/quorvalen" /start)")},
        {QStringLiteral("/100%/quorvalen"),
         QStringLiteral(R"(sh -c "exec \"\$0\" \"\$@\"" "/100%%/quorvalen" /start)")},
    };
    for (const auto& [program, expected] : cases)
        EXPECT_EQ(platform::autostartCommand(program, QStringLiteral("/start")), expected);
    // With an empty argument the command is just the quoted path, with no trailing space.
    EXPECT_EQ(platform::autostartCommand(QStringLiteral("/opt/quorvalen"), QString()), QStringLiteral(R"("/opt/quorvalen")"));
}

// --- links ---

class Links : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Replaces the real opener so that links are recorded, not launched; TearDown puts an
        // empty function back.
        seams::setLinkOpener([this](const QString& url) { opened.push_back(url); });
    }
    void TearDown() override { seams::setLinkOpener({}); }

    std::vector<QString> opened;
};

TEST_F(Links, OpensAbsoluteWebLinks)
{
    // Scheme and host are lowercased, surrounding whitespace is trimmed and non-ASCII path text is
    // kept as it is. Characters a strict parser rejects (space, |, {, }, ^, `, ") are
    // percent-encoded, and so is a % not followed by two hex digits: 100%zz becomes 100%25zz.
    const std::pair<const char*, const char*> cases[] = {
        {"http://example.com/news/1.html", "http://example.com/news/1.html"},
        {"https://example.com/a?b=c&d=e#f", "https://example.com/a?b=c&d=e#f"},
        {"HTTPS://Example.COM/x", "https://example.com/x"},
        {"\n  http://example.com/padded  \n", "http://example.com/padded"},
        {"http://example.com/新闻/1", "http://example.com/新闻/1"},
        // What a browser opens although a strict parser refuses it.
        {"http://example.com/two words.html", "http://example.com/two%20words.html"},
        {"http://example.com/a|b?q={x}^y", "http://example.com/a%7Cb?q=%7Bx%7D%5Ey"},
        {"http://example.com/`quoted\"", "http://example.com/%60quoted%22"},
        {"http://example.com/100%zz", "http://example.com/100%25zz"},
        {"https://example.com/search?q=a b&c=\"d\"", "https://example.com/search?q=a%20b&c=%22d%22"},
    };
    for (const auto& [link, expected] : cases) {
        opened.clear();
        EXPECT_TRUE(platform::openLink(QString::fromUtf8(link))) << link;
        EXPECT_EQ(opened, std::vector<QString>{QString::fromUtf8(expected)}) << link;
    }
}

TEST_F(Links, IgnoresEverythingElse)
{
    // Only absolute http and https links with a host are opened. Other schemes, plain paths, empty
    // or blank text, a missing host, a host holding a space or '|', and links with no scheme all
    // return false.
    const char* const links[] = {
        "javascript:alert(1)", "file:///etc/passwd", "/usr/bin/xterm", "news/item.html", "", "   ",
        "http://", "https:///path", "ftp://example.com/file", "mailto:a@example.com", "http://exa mple.com/",
        "http://exa|mple.com/", "//example.com/no-scheme",
    };
    for (const char* link : links)
        EXPECT_FALSE(platform::openLink(QString::fromUtf8(link))) << link;
    EXPECT_TRUE(opened.empty());
}

// The settings dialog shows the program's folder: a local path, which openLink rightly refuses.
TEST_F(Links, OpensAFolderAsAFileUrl)
{
    // The path becomes a file URL with an empty host, so three slashes in all, and goes to the
    // same opener.
    platform::openFolder(QStringLiteral("/home/someone/.config/quorvalen"));
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("file:///home/someone/.config/quorvalen")});
}

// --- pointer ---

TEST(CursorPos, ComesFromTheInstalledSource)
{
    // An installed source takes over cursorPos; an empty function brings back QCursor::pos.
    seams::setCursorSource([] { return QPoint(123, 45); });
    EXPECT_EQ(platform::cursorPos(), QPoint(123, 45));
    seams::setCursorSource({});
    EXPECT_EQ(platform::cursorPos(), QCursor::pos());
}

// --- single instance ---

TEST(SingleInstanceLock, OnePerExecutablePath)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = folder.filePath(QStringLiteral("a/quorvalen"));
    const QString second = folder.filePath(QStringLiteral("b/quorvalen"));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("a"))));
    writeFile(first, "exe");
    const QString link = folder.filePath(QStringLiteral("link-to-first"));
    ASSERT_TRUE(QFile::link(first, link));

    // A second acquire for a key this process already holds fails. A symlink to the same file and
    // a path through ".." also fail, so the key is the file the path leads to, while a program of
    // the same name in another folder gets a lock of its own.
    EXPECT_TRUE(platform::acquireSingleInstanceLock(first));
    EXPECT_FALSE(platform::acquireSingleInstanceLock(first));
    EXPECT_FALSE(platform::acquireSingleInstanceLock(link));
    EXPECT_FALSE(platform::acquireSingleInstanceLock(folder.filePath(QStringLiteral("a/../a/quorvalen"))));
    EXPECT_TRUE(platform::acquireSingleInstanceLock(second));
}

// What a killed instance leaves behind never stops the next: an empty lock (killed between creating
// and writing it), one naming a process that is gone, a removal lock beside it. Only a live owner does.
TEST(SingleInstanceLock, OnlyALiveOwnerHoldsIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Leftover {
        const char* name;
        QByteArray content;
        bool removalLock;
    };
    const Leftover leftovers[] = {
        {"empty", QByteArray(), false},
        {"gone", "2147483646\nquorvalen\nsomehost\n", false},
        {"removal lock too", "2147483646\nquorvalen\nsomehost\n", true},
    };
    for (const auto& [name, content, removalLock] : leftovers) {
        SCOPED_TRACE(name);
        const QString key = folder.filePath(QString::fromLatin1(name));
        // The lock path for a key comes from the platform code, so each leftover is written
        // exactly where acquire looks.
        const QString lock = platform::singleInstanceLockPath(key);
        writeFile(lock, content);
        if (removalLock)
            writeFile(lock + QStringLiteral(".rmlock"), content);
        // Acquire succeeds over each leftover, and the second call then fails, which shows the
        // lock is really held.
        EXPECT_TRUE(platform::acquireSingleInstanceLock(key));
        EXPECT_FALSE(platform::acquireSingleInstanceLock(key));
    }

    // Another process holds it until it is killed.
    const QString key = folder.filePath(QStringLiteral("owned"));
    const QByteArray lock = QFile::encodeName(platform::singleInstanceLockPath(key));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The child takes an exclusive flock on the lock file, reports 'y' or 'n' through the pipe,
    // and sleeps in pause until it is killed.
    const pid_t owner = ::fork();
    ASSERT_GE(owner, 0);
    if (owner == 0) {
        const int fd = ::open(lock.constData(), O_RDWR | O_CREAT, 0600);
        const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        // _exit keeps the forked child from running the parent's exit handlers and test teardown.
        if (::write(ready[1], &held, 1) != 1)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    // The parent waits for that byte, so acquire is tried only once the child's flock is in place.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_FALSE(platform::acquireSingleInstanceLock(key));
    ::kill(owner, SIGKILL);
    ::waitpid(owner, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The kernel releases the killed child's flock when its descriptors close, and waitpid made
    // sure the child was gone, so the lock is free again.
    EXPECT_TRUE(platform::acquireSingleInstanceLock(key));
}

// --- memory ---

// A buffer grown to tens of MiB and then freed, as Qt's network thread grows the headers of a server
// that never ends them until the header deadline cuts it, goes back to the system every time, not
// only the first: the heap keeps none of it.
TEST(LargeBuffers, GoBackToTheSystemEachTimeTheyAreFreed)
{
#if defined(__SANITIZE_ADDRESS__)
    // Heap figures under the sanitizer's allocator do not follow the rules this test measures.
    GTEST_SKIP() << "the sanitizer's allocator has rules of its own";
#endif
    // Applied before the thread below starts allocating.
    platform::returnLargeBuffersAtOnce();
    // On a thread of its own, like Qt's network thread, with the small allocations its work makes in
    // between.
    std::vector<size_t> heldInHeap;
    std::thread network([&heldInHeap] {
        // A 1012-byte line (10 bytes of name, 1000 filler, CRLF): reaching 20 MiB takes about
        // 20723 appends, so the buffer is reallocated many times while 64-byte blocks pile up
        // beside it.
        const QByteArray line = "X-Filler: " + QByteArray(1000, 'x') + "\r\n";
        for (int round = 0; round < 3; ++round) {
            {
                std::vector<std::unique_ptr<char[]>> meanwhile;
                QByteArray headers;
                while (headers.size() < 20 * 1024 * 1024) {
                    headers.append(line);
                    meanwhile.push_back(std::make_unique<char[]>(64));
                }
            }
            // fordblks is the free space the heap keeps; it is measured after the scope has freed
            // both the buffer and the small blocks.
            heldInHeap.push_back(mallinfo2().fordblks);
        }
    });
    network.join();
    // Every round must stay under 8 MiB, not only the first.
    for (size_t round = 0; round < heldInHeap.size(); ++round)
        EXPECT_LT(heldInHeap[round], size_t(8 * 1024 * 1024)) << "round " << round;
}

// --- window effects on the offscreen platform: the Qt side of each effect ---

class WindowEffects : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Frameless, so the flag tests can check that an effect keeps this flag.
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 40, 20);
        window.show();
        // Waits for the window to be exposed, so windowHandle is set before any effect is applied.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
};

TEST_F(WindowEffects, OpacityIsClampedToTheByteRange)
{
    // Alpha is clamped to 0..255 and divided by 255: 128 gives about 0.502, 300 gives 1.0 and -5
    // gives 0.0.
    const std::pair<int, double> cases[] = {{128, 128 / 255.0}, {300, 1.0}, {-5, 0.0}, {0, 0.0}, {255, 1.0}};
    for (const auto& [alpha, expected] : cases) {
        platform::setWindowOpacity(&window, alpha);
        EXPECT_NEAR(window.windowOpacity(), expected, 1.0 / 255) << alpha;
    }
}

TEST_F(WindowEffects, InputTransparencyAndTopmostAreWindowFlags)
{
    QWindow* handle = window.windowHandle();
    ASSERT_NE(handle, nullptr);
    // Each effect sets or clears its own window flag and leaves FramelessWindowHint in place.
    const std::pair<void (*)(QWidget*, bool), Qt::WindowType> effects[] = {
        {platform::setInputTransparent, Qt::WindowTransparentForInput},
        {platform::setStaysOnTop, Qt::WindowStaysOnTopHint},
    };
    for (const auto& [apply, flag] : effects) {
        apply(&window, true);
        EXPECT_TRUE(handle->flags().testFlag(flag));
        EXPECT_TRUE(handle->flags().testFlag(Qt::FramelessWindowHint));
        apply(&window, false);
        EXPECT_FALSE(handle->flags().testFlag(flag));
    }
}

TEST(WindowEffectsWithoutWindow, AreIgnored)
{
    QWidget unshown;
    // Never shown, so it has no window handle; the effects must not create one, and null widgets
    // must be ignored.
    ASSERT_EQ(unshown.windowHandle(), nullptr);
    platform::setInputTransparent(&unshown, true);
    platform::setStaysOnTop(&unshown, true);
    EXPECT_EQ(unshown.windowHandle(), nullptr);
    platform::setInputTransparent(nullptr, true);
    platform::setStaysOnTop(nullptr, true);
    platform::setWindowOpacity(nullptr, 10);
    platform::applyMagentaColorKey(nullptr);
}

TEST(MagentaKeyRegion, KeepsEveryPixelButMagenta)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, 10, 10, QColor(255, 0, 255));
    painter.fillRect(15, 5, 1, 1, QColor(255, 0, 255));
    painter.fillRect(2, 2, 1, 1, QColor(254, 0, 255)); // nearly magenta stays
    painter.end();

    // Every pixel that is not exactly magenta: the white right half minus the dot at (15,5), plus
    // the near-magenta pixel at (2,2) inside the magenta square.
    const QRegion expected = QRegion(10, 0, 10, 10).subtracted(QRegion(15, 5, 1, 1)) + QRegion(2, 2, 1, 1);
    EXPECT_EQ(platform::magentaKeyRegion(image), expected);
}

TEST_F(WindowEffects, ColorKeyMasksTheMagentaPartOfTheRendering)
{
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(QColor(255, 0, 255)));
    QWidget white(&window);
    white.setAutoFillBackground(true);
    white.setPalette(QPalette(Qt::white));
    white.setGeometry(20, 0, 20, 20);
    white.show();

    platform::applyMagentaColorKey(&window);
    // The magenta background is cut out, leaving only the white child from x 20 to 40.
    EXPECT_EQ(window.mask(), QRegion(20, 0, 20, 20));

    // A new picture is keyed whole, not within the old mask.
    white.setGeometry(10, 0, 30, 20);
    platform::applyMagentaColorKey(&window);
    // The new mask starts at x 10, outside the old one.
    EXPECT_EQ(window.mask(), QRegion(10, 0, 30, 20));
}

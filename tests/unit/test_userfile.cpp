#include "core/UserFile.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Content = "<opml version=\"2.0\"/>\n";

struct stat statOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

// What a path is before and after an export into it: replaced (a new inode with the content), written
// into (the same node, still of its kind) or refused (with a message naming the path).
class UserFileTest : public ProgramTest {};

TEST_F(UserFileTest, ReplacesOnlyRegularFilesAndWritesIntoPipesAndDevices)
{
    const QString existing = writeProgramFile(QStringLiteral("old.opml"), "old content that is longer");
    const QString fifo = programFile(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A reader that is already there, so that opening the pipe for writing does not wait.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    struct Case {
        const char* name;
        QString path;
        bool replaced;   // a new file in place of the old one
        bool writtenInto; // the same node, written into
        const char* error; // part of the refusal, or null
    };
    const Case cases[] = {
        {"new file", programFile(QStringLiteral("new.opml")), true, false, nullptr},
        {"existing file", existing, true, false, nullptr},
        {"pipe", fifo, false, true, nullptr},
        {"/dev/null", QStringLiteral("/dev/null"), false, true, nullptr},
        {"/dev/full", QStringLiteral("/dev/full"), false, false, "/dev/full"},
        {"folder", folder.path(), false, false, "文件夹"},
        {"missing folder", programFile(QStringLiteral("missing/x.opml")), false, false, "missing/x.opml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const struct stat before = statOf(c.path);
        const std::optional<QString> error = userfile::write(c.path, Content);
        const struct stat after = statOf(c.path);
        if (c.error) {
            ASSERT_TRUE(error.has_value());
            EXPECT_TRUE(error->contains(QString::fromUtf8(c.error))) << qPrintable(*error);
            EXPECT_EQ(after.st_mode, before.st_mode) << "the node is left as it was";
            EXPECT_EQ(after.st_rdev, before.st_rdev);
            continue;
        }
        EXPECT_FALSE(error.has_value()) << qPrintable(error.value_or(QString()));
        if (c.replaced) {
            EXPECT_TRUE(S_ISREG(after.st_mode));
            EXPECT_EQ(readFile(c.path), Content);
        }
        if (c.writtenInto) {
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
        }
    }
    char received[256] = {};
    EXPECT_EQ(::read(reader, received, sizeof received), Content.size());
    EXPECT_EQ(QByteArray(received), Content);
    ::close(reader);
}

} // namespace

/*
 * Tests the saved record of how often each headline was shown, keyed by any string. A
 * SeenHeadlines object is loaded from a file with the current date, counted into with countShown
 * and countOpened, and told through noteInFeed which headlines feeds still carry. It is written
 * with save and waitForSaves, and a second object reads the same file back. The cases cover the
 * cap on counts, expiry of entries no feed carried for 30 days, the bound on entries, and damage
 * to the whole file or to single entries.
 */
#include "core/SeenHeadlines.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

namespace {

const QDate Today(2026, 12, 13);

class SeenHeadlinesTest : public ProgramTest {
protected:
    QString path() const { return programFile(SeenHeadlines::FileName); }
};

TEST_F(SeenHeadlinesTest, CountsAcrossARestartAndAnOpenedHeadlineCountsAsSeenAtOnce)
{
    {
        SeenHeadlines seen;
        // A missing file gives nullopt; only a damaged file yields a message.
        EXPECT_EQ(seen.load(path(), Today), std::nullopt) << "a missing list is an empty one, without a word";
        seen.countShown(QStringLiteral("http://a/1"), Today);
        seen.countShown(QStringLiteral("http://a/1"), Today);
        seen.countShown(QStringLiteral("标题 “引号” & <b>"), Today);
        seen.countOpened(QStringLiteral("http://a/2"), Today);
        seen.save();
        seen.waitForSaves();
        EXPECT_TRUE(QFile::exists(path()));
        // No save call follows this count, yet the next object reads it back with a count of 1.
        seen.countShown(QStringLiteral("http://a/3"), Today); // saved as the list goes
    }
    SeenHeadlines again;
    EXPECT_EQ(again.load(path(), Today), std::nullopt);
    EXPECT_EQ(again.times(QStringLiteral("http://a/1")), 2);
    EXPECT_EQ(again.times(QStringLiteral("标题 “引号” & <b>")), 1);
    // An opened headline is given the capped count, 10, in one step. An oversized count in the
    // file is cut to the same 10.
    EXPECT_EQ(again.times(QStringLiteral("http://a/2")), 10) << "as often as any limit asks";
    EXPECT_EQ(again.times(QStringLiteral("http://a/3")), 1);
    EXPECT_EQ(again.times(QStringLiteral("http://a/4")), 0);
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral(".*quorvalen-save")}, QDir::Hidden | QDir::Files).isEmpty());
}

// An entry lives while feeds carry its headline, and for 30 days after.
TEST_F(SeenHeadlinesTest, ForgetsWhatNoFeedCarriedFor30Days)
{
    SeenHeadlines seen;
    seen.load(path(), Today);
    seen.countShown(QStringLiteral("kept"), Today);
    seen.countShown(QStringLiteral("carried"), Today);
    seen.countShown(QStringLiteral("gone"), Today);
    // All three were carried on the first day and "carried" is renewed on day 20. On day 30 all
    // three survive, so exactly 30 days is still kept. On day 31 "gone" is 31 days old and goes,
    // while "carried" is only 11 days old.
    seen.noteInFeed({QStringLiteral("carried")}, Today.addDays(20));
    seen.noteInFeed({}, Today.addDays(30));
    EXPECT_EQ(seen.entries().size(), 3);
    seen.noteInFeed({QStringLiteral("kept")}, Today.addDays(31));
    EXPECT_EQ(seen.times(QStringLiteral("kept")), 1);
    EXPECT_EQ(seen.times(QStringLiteral("carried")), 1);
    EXPECT_EQ(seen.times(QStringLiteral("gone")), 0);
    seen.save();
    seen.waitForSaves();

    SeenHeadlines later;
    // Pruning also runs at load: on day 51, "carried" (last seen day 20) is 31 days old and
    // dropped, and "kept" (day 31) is 20 days old.
    later.load(path(), Today.addDays(51)); // "carried" was last in a feed 31 days before
    EXPECT_EQ(later.times(QStringLiteral("kept")), 1);
    EXPECT_EQ(later.times(QStringLiteral("carried")), 0);
}

// Beyond the bound the entries a feed carried longest ago go first.
TEST_F(SeenHeadlinesTest, NeverGrowsPastItsBound)
{
    SeenHeadlines seen;
    seen.load(path(), Today);
    for (int i = 0; i < 100; ++i)
        seen.countShown(QStringLiteral("old %1").arg(i), Today.addDays(-1));
    for (int i = 0; i < SeenHeadlines::MaxEntries; ++i)
        seen.countShown(QStringLiteral("new %1").arg(i), Today);
    // Trimming happens here, cutting 100 plus MaxEntries entries back to MaxEntries by removing
    // the 100 last carried a day earlier.
    seen.noteInFeed({}, Today);
    EXPECT_EQ(seen.entries().size(), SeenHeadlines::MaxEntries);
    EXPECT_EQ(seen.times(QStringLiteral("old 0")), 0);
    EXPECT_EQ(seen.times(QStringLiteral("new 0")), 1);
}

TEST_F(SeenHeadlinesTest, ADamagedListStartsAfreshAndIsKeptAside)
{
    struct Case {
        const char* what;
        QByteArray content;
    };
    const Case cases[] = {
        {"not XML", "<seen><h id=\"a\" n=\"1\""},
        {"another document", "<NODE/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied between cases so that exactly one set-aside copy is there to find.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        writeProgramFile(SeenHeadlines::FileName, c.content);
        SeenHeadlines seen;
        const std::optional<QString> damaged = seen.load(path(), Today);
        ASSERT_TRUE(damaged.has_value());
        EXPECT_TRUE(damaged->contains(QStringLiteral("现在从空的列表重新开始"))) << damaged->toStdString();
        EXPECT_TRUE(seen.entries().isEmpty());
        const QStringList aside = QDir(folder.path()).entryList({QStringLiteral("seen.xml.damaged-*")});
        ASSERT_EQ(aside.size(), 1);
        // The set-aside copy is byte-for-byte the damaged content.
        EXPECT_EQ(readFile(programFile(aside.first())), c.content);
    }
}

// Entries a hand or another program got wrong are left out; the rest is read.
TEST_F(SeenHeadlinesTest, SkipsEntriesThatDoNotRead)
{
    // Skipped are the empty id, the non-numeric count, the unreadable date and the element not
    // named h. "many" is kept with its 99 cut to 10, which leaves two entries.
    writeProgramFile(SeenHeadlines::FileName,
                     "<seen><h id=\"good\" n=\"3\" d=\"2026-12-01\"/><h id=\"\" n=\"1\" d=\"2026-12-01\"/>"
                     "<h id=\"count\" n=\"x\" d=\"2026-12-01\"/><h id=\"date\" n=\"1\" d=\"yesterday\"/>"
                     "<h id=\"many\" n=\"99\" d=\"2026-12-01\"/><other id=\"o\" n=\"1\" d=\"2026-12-01\"/></seen>");
    SeenHeadlines seen;
    EXPECT_EQ(seen.load(path(), Today), std::nullopt);
    EXPECT_EQ(seen.entries().size(), 2);
    EXPECT_EQ(seen.times(QStringLiteral("good")), 3);
    EXPECT_EQ(seen.times(QStringLiteral("many")), 10);
}

} // namespace

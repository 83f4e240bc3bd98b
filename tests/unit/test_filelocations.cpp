/*
 * Checks how the program finds its folders and files: locate chooses the settings and data folders
 * from where the executable lies, seedSettingsFolder copies shipped files into the user's settings
 * folder, and picturePath resolves a picture setting against both folders. The fixture installs a
 * user settings folder and a shipped data folder under the test's program folder through
 * seams::setFolders, and userFile and shippedFile build paths inside them. Seeding and picture
 * lookup read those installed folders, so a test that seeds from shipped files calls ship() first.
 */
#include "core/FileLocations.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class FileLocationsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        seams::setFolders({programFile(QStringLiteral("home/.config/quorvalen")),
                           programFile(QStringLiteral("usr/share/quorvalen")), QString()});
    }
    QString userFile(const QString& name) const { return seams::settingsFile(name); }
    QString shippedFile(const QString& name) const { return seams::dataFile(name); }
    void ship()
    {
        writeProgramFile(QStringLiteral("usr/share/quorvalen/config.xml"), "<NODE>shipped config</NODE>");
        writeProgramFile(QStringLiteral("usr/share/quorvalen/rss.xml"), "<NODE>shipped feeds</NODE>");
    }
};

TEST_F(FileLocationsTest, AConfigBesideTheExecutableMeansPortable)
{
    // A config.xml beside the executable marks a portable copy: both settings and data are read
    // from the executable's own folder.
    writeProgramFile(QStringLiteral("app/config.xml"), "<NODE/>");
    const QString executable = programFile(QStringLiteral("app/quorvalen"));
    const seams::Folders folders = filelocations::locate(executable);
    EXPECT_EQ(folders.settings, programFile(QStringLiteral("app")));
    EXPECT_EQ(folders.data, programFile(QStringLiteral("app")));
    EXPECT_EQ(folders.executable, executable);
}

TEST_F(FileLocationsTest, InstalledUsesTheXdgConfigHomeAndTheSharedData)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // With no config.xml beside the executable, settings go under XDG_CONFIG_HOME and data under
    // share beside the bin folder, here prefix/share.
    qputenv("XDG_CONFIG_HOME", programFile(QStringLiteral("xdg")).toUtf8());
    const QString executable = programFile(QStringLiteral("prefix/bin/quorvalen"));
    const seams::Folders folders = filelocations::locate(executable);
    // The variable is put back right after locate, before any expectation runs.
    qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_EQ(folders.settings, programFile(QStringLiteral("xdg/quorvalen")));
    EXPECT_EQ(folders.data, programFile(QStringLiteral("prefix/share/quorvalen")));
    EXPECT_EQ(folders.executable, executable);
}

TEST_F(FileLocationsTest, FirstStartSeedsTheUsersFolderFromTheShippedFiles)
{
    ship();
    // Seeding copies both shipped files into the empty user folder and reports success.
    ASSERT_TRUE(filelocations::seedSettingsFolder());
    EXPECT_EQ(readFile(userFile(QStringLiteral("config.xml"))), "<NODE>shipped config</NODE>");
    EXPECT_EQ(readFile(userFile(QStringLiteral("rss.xml"))), "<NODE>shipped feeds</NODE>");
}

TEST_F(FileLocationsTest, SeedingNeverReplacesTheUsersFiles)
{
    ship();
    struct Case {
        const char* name;
        QByteArray config; // null: absent before seeding
        QByteArray feeds;
        QByteArray configAfter;
        QByteArray feedsAfter;
    };
    const Case cases[] = {
        // An upgrade: the user's settings and feeds stay.
        {"both kept", "mine", "my feeds", "mine", "my feeds"},
        // A settings folder whose config.xml was never completed (an interrupted first start).
        {"feeds kept, config seeded", QByteArray(), "my feeds", "<NODE>shipped config</NODE>", "my feeds"},
        // A user who removed the feed list keeps it removed: only a first start seeds.
        {"config kept, no feeds", "mine", QByteArray(), "mine", QByteArray()},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty settings folder and then writes only the files the case
        // has.
        QDir(seams::settingsFolder()).removeRecursively();
        QDir().mkpath(seams::settingsFolder());
        // A null array skips the write, so that file is absent; an empty but non-null one would
        // still be written.
        for (const auto& [name, content] : {std::pair{"config.xml", c.config}, std::pair{"rss.xml", c.feeds}})
            if (!content.isNull())
                writeProgramFile(QStringLiteral("home/.config/quorvalen/") + QLatin1String(name), content);
        EXPECT_TRUE(filelocations::seedSettingsFolder()) << c.name;
        EXPECT_EQ(readFile(userFile(QStringLiteral("config.xml"))), c.configAfter) << c.name;
        EXPECT_EQ(readFile(userFile(QStringLiteral("rss.xml"))), c.feedsAfter) << c.name;
    }
}

TEST_F(FileLocationsTest, NothingToSeedFromLeavesNoConfig)
{
    writeProgramFile(QStringLiteral("usr/share/quorvalen/rss.xml"), "<NODE/>");
    // With no shipped config.xml there is nothing to seed from; the call fails and writes no
    // config.
    EXPECT_FALSE(filelocations::seedSettingsFolder());
    EXPECT_FALSE(QFile::exists(userFile(QStringLiteral("config.xml"))));
}

TEST_F(FileLocationsTest, RelativePicturesAreTheUsersFirstThenTheShippedOnes)
{
    // Only the user folder holds logo/mine.gif; the other relative names fall through to the
    // shipped folder.
    writeProgramFile(QStringLiteral("home/.config/quorvalen/logo/mine.gif"), "GIF");
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("logo/mine.gif"), userFile(QStringLiteral("logo/mine.gif"))},
        {QStringLiteral("logo/VOXA-NEWS.gif"), shippedFile(QStringLiteral("logo/VOXA-NEWS.gif"))},
        {QStringLiteral("BackPic 0.jpg"), shippedFile(QStringLiteral("BackPic/BackPic 0.jpg"))},
        {QStringLiteral("backpic 0.jpg"), shippedFile(QStringLiteral("backpic 0.jpg"))},
        {QStringLiteral("/elsewhere/pic.jpg"), QStringLiteral("/elsewhere/pic.jpg")},
        {QString(), QString()},
    };
    for (const auto& [setting, expected] : cases)
        EXPECT_EQ(seams::picturePath(setting), expected) << qPrintable(setting);
}

// The colour-keyed background pictures ship as PNG; settings that name the BMP files they were find them.
TEST_F(FileLocationsTest, StoredBmpBackgroundsFindTheirPng)
{
    // Only BackPic 3 has a PNG shipped, so BackPic 4.bmp keeps its BMP path; a BMP in the user's
    // folder is not turned into a PNG either.
    writeProgramFile(QStringLiteral("usr/share/quorvalen/BackPic/BackPic 3.png"), "PNG");
    writeProgramFile(QStringLiteral("home/.config/quorvalen/own.bmp"), "BMP");
    const QString shippedPng = shippedFile(QStringLiteral("BackPic/BackPic 3.png"));
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("BackPic/BackPic 3.bmp"), shippedPng},
        {shippedFile(QStringLiteral("BackPic/BackPic 3.bmp")), shippedPng},
        {QStringLiteral("own.bmp"), userFile(QStringLiteral("own.bmp"))},
        {QStringLiteral("BackPic/BackPic 4.bmp"), shippedFile(QStringLiteral("BackPic/BackPic 4.bmp"))},
    };
    for (const auto& [setting, expected] : cases)
        EXPECT_EQ(seams::picturePath(setting), expected) << qPrintable(setting);
}

} // namespace

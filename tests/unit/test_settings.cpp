/*
 * Tests reading and writing the XML settings file of named key elements, and the helpers that
 * convert its text values. LoadSettings fills the global settings record. On a fatal fault it
 * shows one exclamation message and ends the process with code 1, and the fixture captures both in
 * messages and processEnds. WriteSettings rewrites only the requested keys inside the existing
 * file and reports Saved, ConfigBroken or SaveFailed. settingsChanges() sits above both: it
 * updates the record and emits changed once per changed key. The last tests pin the SettingSteps
 * scales, time-of-day parsing, and the swap between BGR integers and ARGB values.
 */
#include "core/BgrColor.h"
#include "core/PromptTime.h"
#include "core/SettingBounds.h"
#include "core/Settings.h"
#include "core/SettingsChanges.h"
#include "core/SettingsFile.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include "support/FullDisk.h"
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SettingsTest : public ProgramTest {
protected:
    QString configPath() const { return programFile(QStringLiteral("config.xml")); }
    // Writes the bytes as config.xml and returns LoadSettings' success flag; any message it raises
    // lands in messages.
    bool load(const QByteArray& xml)
    {
        writeProgramFile(QStringLiteral("config.xml"), xml);
        return LoadSettings(configPath());
    }
    QString valueInFile(const QString& key) const
    {
        // Expects Value to follow the name attribute after one space. An absent key makes the
        // match fail, and captured(1) then gives an empty string.
        const QRegularExpression re(QStringLiteral("name=\"%1\" Value=\"([^\"]*)\"").arg(key));
        return re.match(QString::fromUtf8(readFile(configPath()))).captured(1);
    }
    // The message names the file and the reason.
    void expectLoadFailure(const QString& reason,
                           const QString& lead = QStringLiteral("读取配置文件错误,请重新安装程序!"))
    {
        // Each failure yields exactly one message and one process end with code 1. The text is the
        // lead line, a blank line, then the path and the reason on lines of their own.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("%1\n\n文件:%2\n原因:%3").arg(lead, configPath(), reason));
        EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(messages[0].title, QStringLiteral("quorvalen"));
        EXPECT_EQ(processEnds, std::vector<int>{1});
    }
};

TEST_F(SettingsTest, ShippedFileLoadsEveryKey)
{
    ASSERT_TRUE(load(configXml()));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(processEnds.empty());
    const SettingsRecord& s = settings();
    EXPECT_EQ(s.barGradientStart, 4194304);
    EXPECT_EQ(s.scrollSpeed, 8);
    EXPECT_TRUE(s.barFades);
    EXPECT_FALSE(s.summaryFades);
    EXPECT_EQ(s.customPromptText, QStringLiteral("欢迎使用 quorvalen 新闻滚动条!"));
    EXPECT_EQ(s.summaryFontSize, QStringLiteral("10.5"));
    // The table has 58 keys, but the shipped file lacks the monitor key and the headline-choice
    // keys and still loads without a message, so those keys are optional.
    EXPECT_EQ(settingKeys().size(), 58u);
    EXPECT_TRUE(s.screenName.isEmpty()); // the shipped file predates it: the primary monitor
    // ... and the headline choices: all off
    EXPECT_TRUE(s.hideWords.isEmpty());
    EXPECT_TRUE(s.onlyWords.isEmpty());
    EXPECT_FALSE(s.oneStream);
    EXPECT_EQ(s.maxShows, 0);
    EXPECT_FALSE(s.markNew);
    EXPECT_EQ(s.calmSeconds, 0); // and calm mode: the headlines scroll
}

TEST_F(SettingsTest, ElementOrderAndDepthDoNotMatter)
{
    ASSERT_TRUE(load(configXml()));
    const SettingsRecord inOrder = settings();

    // Same keys, reversed and nested one level deeper.
    QStringList lines = QString::fromUtf8(configXml()).split(QLatin1Char('\n'));
    QStringList keyLines = lines.filter(QStringLiteral("name="));
    std::reverse(keyLines.begin(), keyLines.end());
    // Keys are found by their name attribute wherever they sit. Reversed and nested under an extra
    // element, they must give the same value for each key, compared through settingText.
    const QString shuffled = QStringLiteral("<NODE><group>") + keyLines.join(QLatin1Char('\n')) + QStringLiteral("</group></NODE>");
    // Cleared so that a value left over from the first load cannot hide a key the second load
    // failed to read.
    resetSettings();
    ASSERT_TRUE(load(shuffled.toUtf8()));
    for (const SettingKeyInfo& key : settingKeys())
        EXPECT_EQ(settingText(settings(), key), settingText(inOrder, key)) << key.name;
}

TEST_F(SettingsTest, UnreadableFilesEndTheProgramWithTheMessage)
{
    struct Case {
        const char* what;
        QByteArray xml;
        QString reason;
    };
    const Case cases[] = {
        {"first key missing", configXml({{QStringLiteral("Color1"), QString()}}), QStringLiteral("缺少设置项 Color1")},
        {"last key missing", configXml({{QStringLiteral("DesForeColor"), QString()}}), QStringLiteral("缺少设置项 DesForeColor")},
        {"Integer not a number", configXml({{QStringLiteral("mfSpeed"), QStringLiteral("abc")}}), QStringLiteral("设置项 mfSpeed 的值“abc”无效")},
        {"Integer out of range", configXml({{QStringLiteral("mfHeight"), QStringLiteral("40000")}}), QStringLiteral("设置项 mfHeight 的值“40000”无效")},
        {"Long not a number", configXml({{QStringLiteral("Color4"), QStringLiteral("white")}}), QStringLiteral("设置项 Color4 的值“white”无效")},
        {"empty Boolean", configXml({{QStringLiteral("mfTop"), QStringLiteral("")}}), QStringLiteral("设置项 mfTop 的值“”无效")},
        {"Boolean word", configXml({{QStringLiteral("mfAbd"), QStringLiteral("yes")}}), QStringLiteral("设置项 mfAbd 的值“yes”无效")},
        {"no Value attribute", QString::fromUtf8(configXml()).replace(QStringLiteral("name=\"Dtra\" Value=\"255\""), QStringLiteral("name=\"Dtra\"")).toUtf8(),
         QStringLiteral("缺少设置项 Dtra")},
        {"not XML", "<NODE>\n<NODE name=", QStringLiteral("不是格式正确的 XML 文件(第 2 行第 11 列出错)")},
        {"empty file", "", QStringLiteral("文件是空的")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both capture lists are cleared so that the exactly-one checks in expectLoadFailure see
        // only this case.
        messages.clear();
        processEnds.clear();
        EXPECT_FALSE(load(c.xml));
        expectLoadFailure(c.reason);
    }
}

// Nothing but a regular file of sane size is read: a pipe would block the start for ever, before any
// window shows.
TEST_F(SettingsTest, WhatIsNotARegularFileOfSaneSizeIsRefusedUnread)
{
    // Encoded for the POSIX calls symlink and mkfifo, which take a local 8-bit path.
    const QByteArray path = QFile::encodeName(configPath());
    // Reinstalling mends a missing or damaged file, not what stands in its place.
    const QString unreadable = QStringLiteral("无法读取配置文件!它必须是程序可以读取的普通文件。");
    struct Case {
        const char* what;
        std::function<void()> make;
        QString reason;
        QString lead = QStringLiteral("读取配置文件错误,请重新安装程序!");
    };
    // Only the missing file and the oversized one keep the default lead. A link, folder or pipe
    // gets the unreadable lead, because reinstalling would not clear what occupies the path.
    const Case cases[] = {
        {"missing", [] {}, QStringLiteral("文件不存在")},
        {"dangling link", [&] { ASSERT_EQ(::symlink("nowhere.xml", path.constData()), 0); },
         QStringLiteral("这是一个链接,它指向的 %1 不存在").arg(QFileInfo(configPath()).absolutePath() + QStringLiteral("/nowhere.xml")),
         unreadable},
        {"folder", [&] { ASSERT_TRUE(QDir().mkdir(configPath())); }, QStringLiteral("这是一个文件夹,不是文件"),
         unreadable},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(path.constData(), 0600), 0); },
         QStringLiteral("这不是普通文件(而是管道、设备或套接字)"), unreadable},
        {"100 MB", [&] {
             QFile big(configPath());
             ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(100 * 1000 * 1000));
         },
         QStringLiteral("文件太大(100000000 字节,最多 67108864 字节)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        processEnds.clear();
        // Clears whatever the previous case left, a folder or a file or link, so that each make()
        // starts from an empty path. Both calls simply fail when nothing is there.
        QDir().rmdir(configPath());
        QFile::remove(configPath());
        c.make();
        EXPECT_FALSE(LoadSettings(configPath()));
        expectLoadFailure(c.reason, c.lead);
    }
    // Permission bits do not stop root from reading, so this case could not fail and is skipped.
    if (::geteuid() == 0)
        return; // root reads it all the same
    messages.clear();
    processEnds.clear();
    QDir().rmdir(configPath());
    writeProgramFile(QStringLiteral("config.xml"), configXml());
    // Owner write only, with no read bit, so opening the file to read it is refused.
    ASSERT_TRUE(QFile::setPermissions(configPath(), QFile::WriteOwner));
    EXPECT_FALSE(LoadSettings(configPath()));
    expectLoadFailure(QStringLiteral("没有读取这个文件的权限"), unreadable);
}

TEST_F(SettingsTest, KeysBeforeTheFailureKeepTheirNewValues)
{
    // Color3 comes before mfSpeed, so its new value is applied before the bad speed stops the
    // load, and it is not rolled back.
    EXPECT_FALSE(load(configXml(
        {{QStringLiteral("Color3"), QStringLiteral("123")}, {QStringLiteral("mfSpeed"), QStringLiteral("fast")}})));
    EXPECT_EQ(settings().shadowColor, 123);
    // mfSpeed does not parse, so scrollSpeed keeps the record's earlier 0 rather than the shipped
    // 8.
    EXPECT_EQ(settings().scrollSpeed, 0);
}

// The shipped picture's name is kept as written, so that a Save leaves it relative and a folder that
// moves keeps its picture; reading the picture finds it in the BackPic folder.
TEST_F(SettingsTest, BackgroundPictureNamesReadAsStored)
{
    const QString absolute = QStringLiteral("/home/user/pictures/sea.jpg");
    for (const QString& stored : {QStringLiteral("BackPic 0.jpg"), QStringLiteral("backpic 0.jpg"), absolute}) {
        ASSERT_TRUE(load(configXml({{QStringLiteral("mfBackpic"), stored}})));
        EXPECT_EQ(settings().summaryPicture, stored);
    }
    // A relative name is resolved inside the BackPic folder of the program files only when the
    // picture is read.
    EXPECT_EQ(seams::picturePath(QStringLiteral("BackPic 0.jpg")), programFile(QStringLiteral("BackPic/BackPic 0.jpg")));
}

TEST_F(SettingsTest, TextConversions)
{
    // Whitespace is trimmed and fractions round half to even: 10.5 becomes 10 and 11.5 becomes 12.
    // Out-of-range or empty text gives nullopt.
    EXPECT_EQ(parseSettingInteger(QStringLiteral(" 12 "), -32768, 32767), 12);
    EXPECT_EQ(parseSettingInteger(QStringLiteral("10.5"), -32768, 32767), 10);
    EXPECT_EQ(parseSettingInteger(QStringLiteral("11.5"), -32768, 32767), 12);
    EXPECT_EQ(parseSettingInteger(QStringLiteral("-32768"), -32768, 32767), -32768);
    EXPECT_EQ(parseSettingInteger(QStringLiteral("32768"), -32768, 32767), std::nullopt);
    EXPECT_EQ(parseSettingInteger(QStringLiteral(""), -32768, 32767), std::nullopt);

    const std::pair<const char*, std::optional<bool>> booleans[] = {
        {"-1", true}, {"0", false}, {"1", true}, {"True", true}, {"False", false}, {"true", true}, {"", std::nullopt},
        {"x", std::nullopt},
    };
    for (const auto& [text, expected] : booleans)
        EXPECT_EQ(parseSettingBool(QString::fromLatin1(text)), expected) << text;

    // The non-optional forms convert text that is already known to be good.
    EXPECT_TRUE(settingBool(QStringLiteral("True")));
    EXPECT_FALSE(settingBool(QStringLiteral("0")));
    EXPECT_DOUBLE_EQ(settingNumber(QStringLiteral("10.5")), 10.5);
    EXPECT_EQ(settingColor(QStringLiteral("16777215")), 16777215);
}

TEST_F(SettingsTest, WriteUsesTheFileTextForms)
{
    ASSERT_TRUE(load(configXml()));
    settings().alwaysOnTop = false;
    settings().reserveScreenEdge = true;
    settings().summaryBackColor = 16777215;
    settings().summaryFontSize = QStringLiteral("10.5");
    settings().scrollSpeed = 12;
    settings().feedUrl = QStringLiteral("http://changed.example/");
    // Only the listed keys are written. feedUrl is changed but not listed, so mfUrl keeps its
    // shipped value.
    ASSERT_EQ(WriteSettings({SettingKey::AlwaysOnTop, SettingKey::ReserveScreenEdge, SettingKey::SummaryBackColor,
                             SettingKey::SummaryFontSize, SettingKey::ScrollSpeed}),
              SettingsWrite::Saved);
    // Booleans are written as -1 for true and 0 for false, numbers in decimal, and the font size
    // as its stored text.
    EXPECT_EQ(valueInFile(QStringLiteral("mfOntop")), QStringLiteral("0"));
    EXPECT_EQ(valueInFile(QStringLiteral("mfAbd")), QStringLiteral("-1"));
    EXPECT_EQ(valueInFile(QStringLiteral("Color4")), QStringLiteral("16777215"));
    EXPECT_EQ(valueInFile(QStringLiteral("DesFontSize")), QStringLiteral("10.5"));
    EXPECT_EQ(valueInFile(QStringLiteral("mfSpeed")), QStringLiteral("12"));
    EXPECT_EQ(valueInFile(QStringLiteral("mfUrl")),
              QStringLiteral("https://www.theguardian.com/world/rss")); // not asked for, not written
}

TEST_F(SettingsTest, WriteSkipsKeysMissingFromTheFile)
{
    // mfTop is missing from the file. Writing it neither adds it nor fails the save, and the other
    // key is still written.
    writeProgramFile(QStringLiteral("config.xml"), configXml({{QStringLiteral("mfTop"), QString()}}));
    settings().dockAtTop = true;
    settings().alwaysOnTop = true;
    ASSERT_EQ(WriteSettings({SettingKey::DockAtTop, SettingKey::AlwaysOnTop}), SettingsWrite::Saved);
    EXPECT_FALSE(QString::fromUtf8(readFile(configPath())).contains(QStringLiteral("mfTop")));
    EXPECT_EQ(valueInFile(QStringLiteral("mfOntop")), QStringLiteral("-1"));
}

// The monitor key is added to a file that predates it, as a key element of its own, so that the
// builds that predate it keep reading their keys from the same file.
TEST_F(SettingsTest, MonitorKeyIsAddedToAnOlderFileAndReadBack)
{
    ASSERT_TRUE(load(configXml()));
    settings().screenName = QStringLiteral("HDMI-1 \"左\"");
    ASSERT_EQ(WriteSettings({SettingKey::ScreenName, SettingKey::ScrollSpeed}), SettingsWrite::Saved);
    const QString file = QString::fromUtf8(readFile(configPath()));
    // The new key appears once, as its own element, and all of the table's first 51 keys remain in
    // the file.
    EXPECT_EQ(file.count(QStringLiteral("name=\"mfMonitor\"")), 1);
    for (const SettingKeyInfo& key : settingKeys().first(51))
        EXPECT_TRUE(file.contains(QStringLiteral("name=\"%1\"").arg(QLatin1String(key.name)))) << key.name;
    resetSettings();
    ASSERT_TRUE(LoadSettings(configPath()));
    EXPECT_EQ(settings().screenName, QStringLiteral("HDMI-1 \"左\""));
    // Clearing the name and writing again updates the one element rather than adding a second, and
    // the empty value reads back as empty.
    settings().screenName.clear();
    ASSERT_EQ(WriteSettings({SettingKey::ScreenName}), SettingsWrite::Saved);
    EXPECT_EQ(QString::fromUtf8(readFile(configPath())).count(QStringLiteral("name=\"mfMonitor\"")), 1);
    ASSERT_TRUE(LoadSettings(configPath()));
    EXPECT_TRUE(settings().screenName.isEmpty());
}

// The keys of the headline choices are added like the monitor's; a list keeps its lines (written as
// character references: a line break written as it is would read back as a space). A value that does
// not convert leaves its choice off with a warning, and the program goes on.
TEST_F(SettingsTest, HeadlineChoiceKeysReadBackAndABadValueOnlyWarns)
{
    ASSERT_TRUE(load(configXml()));
    SettingsRecord& s = settings();
    s.hideWords = QStringLiteral("体育\n\"AI\" & <b>");
    s.onlyWords = QStringLiteral("新闻");
    s.oneStream = true;
    s.maxShows = 3;
    s.markNew = true;
    const QList<SettingKey> keys = {SettingKey::HideWords, SettingKey::OnlyWords, SettingKey::OneStream,
                                    SettingKey::MaxShows, SettingKey::MarkNew};
    ASSERT_EQ(WriteSettings(keys), SettingsWrite::Saved);
    const QString file = QString::fromUtf8(readFile(configPath()));
    // &#10; is the character reference for the line break; on reading, attribute normalisation
    // would turn a raw newline into a space.
    EXPECT_TRUE(file.contains(QStringLiteral("体育&#10;"))) << file.toStdString();
    // Copied before the reset so that every key can be compared through settingText after
    // reloading.
    const SettingsRecord written = s;
    resetSettings();
    ASSERT_TRUE(LoadSettings(configPath()));
    for (const SettingKeyInfo& key : settingKeys())
        EXPECT_EQ(settingText(settings(), key), settingText(written, key)) << key.name;
    EXPECT_TRUE(messages.empty());

    QString damaged = file;
    damaged.replace(QStringLiteral("name=\"mfShowTimes\" Value=\"3\""), QStringLiteral("name=\"mfShowTimes\" Value=\"abc\""));
    // An empty mfNewMark counts as unset and gets no warning, unlike the two invalid words.
    damaged.replace(QStringLiteral("name=\"mfNewMark\" Value=\"-1\""), QStringLiteral("name=\"mfNewMark\" Value=\"\""));
    damaged.replace(QStringLiteral("name=\"mfOneStream\" Value=\"-1\""), QStringLiteral("name=\"mfOneStream\" Value=\"maybe\""));
    resetSettings();
    ASSERT_TRUE(load(damaged.toUtf8()));
    EXPECT_TRUE(processEnds.empty());
    EXPECT_EQ(settings().maxShows, 0);
    EXPECT_FALSE(settings().oneStream);
    EXPECT_FALSE(settings().markNew);
    EXPECT_EQ(settings().onlyWords, QStringLiteral("新闻"));
    // A single warning lists both bad values and ends no process. The badly read choices stay off,
    // while onlyWords still loads.
    ASSERT_EQ(messages.size(), 1u) << "an empty value is no choice and no fault";
    EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messages[0].text, QStringLiteral("以下设置无法读取,现在按未设置处理:\n设置项 mfOneStream 的值“maybe”无效\n"
                                               "设置项 mfShowTimes 的值“abc”无效\n\n文件:%1").arg(configPath()));
}

TEST_F(SettingsTest, WriteWithoutRootNodeWarnsAndLeavesTheFile)
{
    // The first has a root other than NODE and the second is not well-formed XML. Both give
    // ConfigBroken and leave the bytes unchanged.
    const QByteArray cases[] = {
        "<config><NODE name=\"mfOntop\" Value=\"0\"/></config>",
        "<NODE><NODE name=",
    };
    for (const QByteArray& content : cases) {
        messages.clear();
        writeProgramFile(QStringLiteral("config.xml"), content);
        settings().alwaysOnTop = true;
        EXPECT_EQ(WriteSettings({SettingKey::AlwaysOnTop}), SettingsWrite::ConfigBroken);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("配置文件错误,请重新安装程序!"));
        EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(readFile(configPath()), content);
    }
}

TEST_F(SettingsTest, WriteWithoutFileCreatesNone)
{
    // With no file there is nothing to update, so ConfigBroken is reported and no file is created.
    EXPECT_EQ(WriteSettings({SettingKey::AlwaysOnTop}), SettingsWrite::ConfigBroken);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(QFile::exists(configPath()));
}

TEST_F(SettingsTest, ChineseTextSurvivesSaveAndLoad)
{
    ASSERT_TRUE(load(configXml()));
    // Non-ASCII text and the XML specials & and < must survive escaping and the UTF-8 round trip.
    settings().titleFontName = QStringLiteral("华文新魏");
    settings().customPromptText = QStringLiteral("今晚八点:系统维护 & <升级>");
    ASSERT_EQ(WriteSettings({SettingKey::TitleFontName, SettingKey::CustomPromptText}), SettingsWrite::Saved);
    resetSettings();
    ASSERT_TRUE(LoadSettings(configPath()));
    EXPECT_EQ(settings().titleFontName, QStringLiteral("华文新魏"));
    EXPECT_EQ(settings().customPromptText, QStringLiteral("今晚八点:系统维护 & <升级>"));
}

// A full disk during the save: the previous file must stay whole.
TEST_F(SettingsTest, FailedSaveLeavesThePreviousFile)
{
    ASSERT_TRUE(load(configXml()));
    const QByteArray before = readFile(configPath());
    // 4000 copies of U+65B0 are 12000 bytes in UTF-8, which the save cannot finish writing while
    // FullDisk is active.
    settings().customPromptText = QString(4000, QChar(0x65B0));

    SettingsWrite written;
    {
        FullDisk fullDisk(512);
        ASSERT_TRUE(fullDisk.active());
        written = WriteSettings({SettingKey::CustomPromptText});
    }

    EXPECT_EQ(written, SettingsWrite::SaveFailed);
    // Byte-identical afterwards: the failed write left the old content whole.
    EXPECT_EQ(readFile(configPath()), before);
}

// Whoever shows a setting hears of exactly the keys whose values changed, once the record holds them.
TEST_F(SettingsTest, ChangesAnnounceEachChangedKey)
{
    ASSERT_TRUE(load(configXml()));
    QSignalSpy changed(&settingsChanges(), &SettingsChanges::changed);
    QStringList seen;
    // The slot reads settings() when the signal fires, so the expected text proves the record
    // already holds the new value.
    QObject::connect(&settingsChanges(), &SettingsChanges::changed, &settingsChanges(), [&seen](SettingKey key) {
        const SettingKeyInfo& info = settingKeyInfo(key);
        seen << QLatin1String(info.name) + QLatin1Char('=') + settingText(settings(), info);
    });
    SettingsRecord edited = settings();
    edited.scrollSpeed = qint16(edited.scrollSpeed + 4);
    edited.alwaysOnTop = !edited.alwaysOnTop;
    settingsChanges().apply(edited);
    // One signal per changed key, here speed before on-top, with the Boolean shown as -1 or 0.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("mfSpeed=%1").arg(edited.scrollSpeed),
                                 QStringLiteral("mfOntop=%1").arg(edited.alwaysOnTop ? -1 : 0)}));
    settingsChanges().apply(edited); // the same values again: nothing to tell
    EXPECT_EQ(changed.count(), 2);

    edited.dockAtTop = !edited.dockAtTop;
    // save writes the listed key to the file and announces it, which brings the count to 3.
    ASSERT_EQ(settingsChanges().save(edited, {SettingKey::DockAtTop}), SettingsWrite::Saved);
    EXPECT_EQ(valueInFile(QStringLiteral("mfTop")), edited.dockAtTop ? QStringLiteral("-1") : QStringLiteral("0"));
    EXPECT_EQ(changed.count(), 3);
}

// A save that cannot write the file leaves the record and the listeners as they were.
TEST_F(SettingsTest, FailedChangeKeepsTheRecordAndTellsNobody)
{
    ASSERT_TRUE(load(configXml()));
    // A root other than NODE makes the write fail with ConfigBroken.
    writeProgramFile(QStringLiteral("config.xml"), "<other/>");
    const SettingsRecord before = settings();
    QSignalSpy changed(&settingsChanges(), &SettingsChanges::changed);
    SettingsRecord edited = before;
    edited.scrollSpeed = qint16(before.scrollSpeed + 4);
    EXPECT_EQ(settingsChanges().save(edited, {SettingKey::ScrollSpeed}), SettingsWrite::ConfigBroken);
    // When the write fails, the record is not updated and no signal is sent.
    EXPECT_EQ(settings().scrollSpeed, before.scrollSpeed);
    EXPECT_EQ(changed.count(), 0);
}

TEST(SettingSteps, MapStepsAndValuesBothWays)
{
    using namespace settingsteps;
    // Speed has steps 0 to 10, each worth 4: 10/4 = 2.5 rounds to the even 2, giving 8, and 14/4 =
    // 3.5 rounds to 4, giving 16. Opacity steps by 20 from 55: (200 − 55)/20 = 7.25 gives step 7
    // and value 55 + 140 = 195.
    const struct { SettingSteps steps; double stored; int step; qint16 value; } cases[] = {
        {Speed, 10, 2, 8},       // half way rounds to even
        {Speed, 14, 4, 16},
        {Speed, -40, 0, 0},      // beyond the ends: the nearer end
        {Speed, 400, 10, 40},
        {Opacity, 200, 7, 195},  // offset 55
        {Opacity, 255, 10, 255},
        {Opacity, 0, 0, 55},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.steps.step(c.stored), c.step) << c.stored;
        EXPECT_EQ(c.steps.value(c.step), c.value) << c.stored;
    }
    // Step 11 is past the last step, 10, so value returns the top value, 10 × 4 = 40.
    EXPECT_EQ(Speed.value(11), 40); // a step beyond the range is held at its end
}

TEST(PromptTime, ReadsTheTimeOfDayOfDateTimeTexts)
{
    // The time is read from the end of the text whether or not a date comes first, with either
    // date separator. Empty text, impossible hours and words give nullopt.
    const std::pair<const char*, std::optional<QTime>> cases[] = {
        {"12:00:00", QTime(12, 0)},
        {"7:05:09", QTime(7, 5, 9)},
        {"2026-12-13 23:59:59", QTime(23, 59, 59)},
        {"2026/1/2 8:00:00", QTime(8, 0)},
        {"", std::nullopt},
        {"25:00:00", std::nullopt},
        {"noon", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(promptTimeOfDay(QString::fromLatin1(text)), expected) << text;
}

TEST(BgrColor, SwapsRedAndBlueBothWays)
{
    // Red and blue swap bytes and the RGB side carries alpha 0xFF: 0x123456 becomes 0xFF563412,
    // and rgbToBgr drops the alpha again.
    const std::pair<qint32, quint32> cases[] = {
        {0x000000, 0xFF000000u}, {0x0000FF, 0xFFFF0000u}, {0xFF0000, 0xFF0000FFu}, {0x123456, 0xFF563412u},
    };
    for (const auto& [bgr, rgb] : cases) {
        EXPECT_EQ(bgrToRgb(bgr), rgb) << bgr;
        EXPECT_EQ(rgbToBgr(rgb), bgr) << bgr;
    }
}

} // namespace

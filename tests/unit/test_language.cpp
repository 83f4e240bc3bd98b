// The program's language: which one a user's locale gets, what installing it changes, and whether
// the translations are complete.
#include "core/Language.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// Turns Latin-1 literals into a QStringList so the test tables can be written briefly.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* name : list)
        result << QString::fromLatin1(name);
    return result;
}

// As QLocale::system().uiLanguages() gives them for LANG, LC_MESSAGES and LANGUAGE.
TEST(Language, TheFirstPreferredLanguageThatIsChineseOrTranslatedElseEnglish)
{
    // The first entry that is Chinese or translated wins. "de-DE" matches neither, so it gets
    // "en". "fr" then "zh-CN" reaches zh_CN. C and an empty list both get zh_CN.
    const struct {
        QStringList preferred;
        const char* language;
    } cases[] = {
        {names({"C"}), "zh_CN"}, // C, POSIX, or no locale at all
        {names({"zh-CN", "zh-Hans-CN", "zh"}), "zh_CN"},
        {names({"zh-TW", "zh-Hant-TW"}), "zh_CN"},
        {names({"en-US", "en-Latn-US", "en"}), "en"},
        {names({"en-GB", "en-Latn-GB", "en"}), "en"},
        {names({"de-DE", "de-Latn-DE", "de"}), "en"},
        {names({"en", "en-Latn-US", "en-US"}), "en"},                          // LANGUAGE=en over a Chinese LANG
        {names({"fr", "fr-Latn-FR", "fr-FR", "zh-CN", "zh-Hans-CN", "zh"}), "zh_CN"}, // LANGUAGE=fr:zh_CN
        {{}, "zh_CN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(language::choose(c.preferred), QLatin1String(c.language)) << c.preferred.join(u',').toStdString();
}

TEST(Language, InstallingALanguageTranslatesTheProgramAndQtItself)
{
    // Only English is a translation: the sources are written in Chinese, so "设置..." is the
    // untranslated text.
    EXPECT_EQ(language::translated(), names({"en"}));
    const struct {
        const char* language;
        const char* program; // the settings dialog's title
        const char* qt;      // a message box's button
    } cases[] = {
        {"en", "Settings...", "&Yes"},
        {"zh_CN", "设置...", "是(&Y)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        language::install(QLatin1String(c.language));
        // With zh_CN the program's text stays at its Chinese source, while Qt's own button becomes
        // Chinese.
        EXPECT_EQ(QCoreApplication::translate("SettingsDialog", "设置..."), QString::fromUtf8(c.program));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8(c.qt));
    }
    // Removing the language brings both the program's text and Qt's back to their untranslated
    // source.
    language::remove();
    EXPECT_EQ(QCoreApplication::translate("SettingsDialog", "设置..."), QStringLiteral("设置..."));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

struct TsMessage {
    QString context, source, translation, type;
};

// Streams the .ts XML. Each context <name> applies to the messages that follow it, and each
// <source> and <translation> fills the message pushed last. An empty `type` means lupdate counts
// the translation as finished.
std::vector<TsMessage> readTs(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<TsMessage> messages;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.push_back({context, {}, {}, {}});
        } else if (xml.name() == u"source") {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            messages.back().type = xml.attributes().value(QLatin1String("type")).toString();
            messages.back().translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// The matches are sorted, so a translation may reorder placeholders: "%2 of %1" and "%1 of %2"
// give the same list.
QStringList matches(const QRegularExpression& pattern, const QString& text)
{
    QStringList found;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

// lupdate, run over the sources into a copy of each translation, finds no text without a
// translation (unfinished) and none that the sources lost (vanished, obsolete); every translation
// keeps the source's placeholders and mnemonic and holds no CJK character.
TEST(Language, EveryTextIsTranslatedAndNoTranslationIsLeftOver)
{
    // Matches "%1", "%L1" and "%n".
    const QRegularExpression placeholder(QStringLiteral("%L?\\d+|%n"));
    // Matches an ampersand followed by a character that is neither another ampersand nor
    // whitespace. "&Yes" counts one, and "a & b" counts none.
    const QRegularExpression mnemonic(QStringLiteral("&(?=[^&\\s])"));
    // Covers CJK symbols and punctuation, the CJK ideographs from Extension A through the unified
    // block, and halfwidth and fullwidth forms.
    const QRegularExpression cjk(QStringLiteral("[\\x{3000}-\\x{303F}\\x{3400}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    for (const QString& language : language::translated()) {
        SCOPED_TRACE(language.toStdString());
        // lupdate rewrites the .ts it is given, so it runs on a copy in a temporary folder and the
        // source tree is left unchanged.
        QTemporaryDir folder;
        const QString ts = folder.filePath(QStringLiteral("quorvalen_%1.ts").arg(language));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVALEN_SOURCE_DIR "/translations/quorvalen_%1.ts").arg(language), ts));
        QProcess lupdate;
        lupdate.setWorkingDirectory(QStringLiteral(QUORVALEN_SOURCE_DIR));
        // It scans src and tools without locations, so only the messages and their types change in
        // the copy.
        lupdate.start(QStringLiteral(LUPDATE_PATH), {QStringLiteral("-locations"), QStringLiteral("none"),
                                                     QStringLiteral("src"), QStringLiteral("tools"), QStringLiteral("-ts"), ts});
        ASSERT_TRUE(lupdate.waitForFinished(60000));
        ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

        const std::vector<TsMessage> messages = readTs(ts);
        EXPECT_FALSE(messages.empty());
        for (const TsMessage& m : messages) {
            const std::string shown = QString(m.context + u": " + m.source).toStdString();
            // lupdate sets a type such as unfinished, vanished or obsolete. Any type is a failure,
            // and the context and source are reported with it.
            EXPECT_TRUE(m.type.isEmpty()) << m.type.toStdString() << " " << shown;
            EXPECT_FALSE(m.translation.contains(cjk)) << shown;
            EXPECT_EQ(matches(placeholder, m.translation), matches(placeholder, m.source)) << shown;
            EXPECT_EQ(m.translation.count(mnemonic), m.source.count(mnemonic)) << shown;
        }
    }
}

} // namespace

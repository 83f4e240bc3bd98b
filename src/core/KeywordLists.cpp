/*
 * Converts stored keyword text, one phrase a line, into phrase lists and back, builds the
 * settings' global hide and only lists from it, and supplies the translated captions and matching
 * help shown where the lists are edited.
 */
#include "core/KeywordLists.h"

#include "core/Settings.h"

#include <QCoreApplication>

QStringList keywordPhrases(const QString& text)
{
    QStringList phrases;
    for (const QString& line : text.split(u'\n')) {
        // Trimming also drops a trailing carriage return, so "ai\r\n  \n 世界杯 " gives ["ai",
        // "世界杯"].
        const QString phrase = line.trimmed();
        if (!phrase.isEmpty())
            phrases << phrase;
    }
    return phrases;
}

// Joining phrases that came from keywordPhrases and splitting them again gives back the same list.
QString keywordText(const QStringList& phrases) { return phrases.join(u'\n'); }

KeywordLists globalKeywordLists(const SettingsRecord& s)
{
    return {keywordPhrases(s.hideWords), keywordPhrases(s.onlyWords)};
}

QString hideListCaption() { return QCoreApplication::translate("KeywordLists", "隐藏包含以下词语的新闻(每行一个):"); }

QString onlyListCaption()
{
    return QCoreApplication::translate("KeywordLists", "只显示包含以下词语的新闻(每行一个,不填则全部显示):");
}

QString keywordMatchHelp()
{
    return QCoreApplication::translate(
        "KeywordLists",
        "英文、俄文等用空格分词的文字按整词匹配:“ai”匹配“AI”和“ＡＩ”,不匹配“rain”或“said”。\n"
        "中文、日文等不用空格的文字在文中任意位置匹配:“世界杯”匹配“国足世界杯预选赛”。\n"
        "不区分大小写和全角半角。");
}

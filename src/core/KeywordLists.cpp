#include "core/KeywordLists.h"

#include "core/Settings.h"

#include <QCoreApplication>

QStringList keywordPhrases(const QString& text)
{
    QStringList phrases;
    for (const QString& line : text.split(u'\n')) {
        const QString phrase = line.trimmed();
        if (!phrase.isEmpty())
            phrases << phrase;
    }
    return phrases;
}

QString keywordText(const QStringList& phrases) { return phrases.join(u'\n'); }

KeywordLists globalKeywordLists(const SettingsRecord& s)
{
    return {keywordPhrases(s.mfHideWords), keywordPhrases(s.mfOnlyWords)};
}

QString hideListCaption() { return QCoreApplication::translate("KeywordLists", "隐藏包含以下词语的新闻(每行一个):"); }

QString onlyListCaption()
{
    return QCoreApplication::translate("KeywordLists", "只显示包含以下词语的新闻(每行一个,不填则全部显示):");
}

#include "core/FeedList.h"

#include "core/Settings.h"
#include "core/XmlDocument.h"

std::optional<KeywordLists> ownKeywords(const XmlElement& entry)
{
    const std::optional<QString> hide = entry.attribute(HideAttribute);
    const std::optional<QString> only = entry.attribute(OnlyAttribute);
    if (!hide && !only)
        return std::nullopt;
    return KeywordLists{keywordPhrases(hide.value_or(QString())), keywordPhrases(only.value_or(QString()))};
}

KeywordLists keywordListsFor(const QString& address)
{
    const auto& own = feedLists().OwnKeywords;
    const auto found = own.constFind(address);
    return found != own.cend() ? *found : globalKeywordLists(settings());
}

FeedLists& feedLists()
{
    static FeedLists lists;
    return lists;
}

void LoadFeedList(const QString& path)
{
    FeedLists checked{{}, {}, {}, {}};
    XmlDocument doc;
    doc.loadFile(path);
    const std::vector<XmlElement> entries = doc.elementsByTag(QStringLiteral("NODE"));
    for (size_t i = 1; i < entries.size(); ++i) {
        const XmlElement& entry = entries[i];
        const QString key = entry.attribute(QStringLiteral("Key")).value_or(QString());
        if (const std::optional<KeywordLists> own = ownKeywords(entry))
            checked.OwnKeywords.insert(key, *own);
        if (entry.attribute(QStringLiteral("Chk")) != QLatin1String("-1"))
            continue;
        checked.FeedUrls << key;
        checked.FeedNames << entry.attribute(QStringLiteral("Text")).value_or(QString());
        checked.FeedParents << entry.attribute(QStringLiteral("Parentkey")).value_or(QString());
    }
    if (checked.FeedUrls.isEmpty()) // one empty entry stands for nothing checked
        checked.FeedUrls = checked.FeedNames = checked.FeedParents = QStringList{QString()};
    feedLists() = checked;
}

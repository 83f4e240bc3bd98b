#include "core/FeedList.h"

#include "core/XmlDocument.h"

FeedLists& feedLists()
{
    static FeedLists lists;
    return lists;
}

void LoadFeedList(const QString& path)
{
    FeedLists checked{{}, {}, {}};
    XmlDocument doc;
    doc.loadFile(path);
    const std::vector<XmlElement> entries = doc.elementsByTag(QStringLiteral("NODE"));
    for (size_t i = 1; i < entries.size(); ++i) {
        const XmlElement& entry = entries[i];
        if (entry.attribute(QStringLiteral("Chk")) != QLatin1String("-1"))
            continue;
        checked.FeedUrls << entry.attribute(QStringLiteral("Key")).value_or(QString());
        checked.FeedNames << entry.attribute(QStringLiteral("Text")).value_or(QString());
        checked.FeedParents << entry.attribute(QStringLiteral("Parentkey")).value_or(QString());
    }
    feedLists() = checked.FeedUrls.isEmpty() ? FeedLists{} : checked;
}

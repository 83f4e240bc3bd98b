/*
 * Builds the process-wide feed lists from rss.xml: LoadFeedList reads the file through
 * readFeedListFile, keeps the checked feeds' addresses, names and groups in file order, and
 * records each entry's own keyword lists; keywordListsFor then answers from those lists, falling
 * back on the global ones from settings.
 */
#include "core/FeedList.h"

#include "core/RegularFile.h"
#include "core/Settings.h"
#include "core/XmlDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>

std::optional<KeywordLists> ownKeywords(const XmlElement& entry)
{
    const std::optional<QString> hide = entry.attribute(HideAttribute);
    const std::optional<QString> only = entry.attribute(OnlyAttribute);
    // Either attribute alone is enough for lists of its own; the missing one is taken as an empty
    // string.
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

QString readFeedListFile(XmlDocument& doc, const QString& path)
{
    QString failure;
    // A load that failed counts only when something occupies the path; otherwise there is simply
    // no list yet.
    if (!doc.loadFile(path, &failure) && !occupied(path))
        failure.clear(); // no list yet: nothing to tell
    return failure;
}

QString LoadFeedList(const QString& path)
{
    FeedLists checked{{}, {}, {}, {}, {}};
    XmlDocument doc;
    const QString failure = readFeedListFile(doc, path);
    const std::vector<XmlElement> entries = doc.elementsByTag(QStringLiteral("NODE"));
    // A checked group stands for its feeds, which carry check marks of their own: its key is a
    // name, not an address to fetch.
    QSet<QString> groups;
    // Starting at 1 skips the first NODE, the root, in both loops.
    for (size_t i = 1; i < entries.size(); ++i)
        groups.insert(entries[i].attribute(QStringLiteral("Parentkey")).value_or(QString()));
    for (size_t i = 1; i < entries.size(); ++i) {
        const XmlElement& entry = entries[i];
        const QString key = entry.attribute(QStringLiteral("Key")).value_or(QString());
        if (const std::optional<KeywordLists> own = ownKeywords(entry))
            checked.OwnKeywords.insert(key, *own);
        // A missing Chk compares unequal to "-1" and counts as unchecked. Own keywords are
        // recorded above this test, so unchecked feeds keep theirs too.
        if (entry.attribute(QStringLiteral("Chk")) != QLatin1String("-1") || groups.contains(key))
            continue;
        checked.FeedUrls << key;
        checked.FeedNames << entry.attribute(QStringLiteral("Text")).value_or(QString());
        checked.FeedParents << entry.attribute(QStringLiteral("Parentkey")).value_or(QString());
    }
    if (checked.FeedUrls.isEmpty()) // one empty entry stands for nothing checked
        checked.FeedUrls = checked.FeedNames = checked.FeedParents = QStringList{QString()};
    checked.unreadable = failure;
    // Replaced whole, so a failed read also clears the previous feeds and keyword lists.
    feedLists() = checked;
    return failure;
}

QString feedListDamagedMessage(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("FeedList", "无法读取新闻地址文件 %1:%2\n文件保持原样,没有改动。修复或删除它后,请重新启动程序。")
        .arg(QDir::toNativeSeparators(path), reason);
}

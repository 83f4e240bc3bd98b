#pragma once

#include "core/KeywordLists.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class XmlDocument;
class XmlElement;

inline const QString FeedListFileName = QStringLiteral("rss.xml");

// The checked entries of rss.xml, in file order, as three parallel lists: the entries' Key (the feed
// address), Text (the feed's name) and Parentkey (its group). Never empty: one empty entry stands
// for "nothing checked".
struct FeedLists {
    QStringList FeedUrls{QString()};
    QStringList FeedNames{QString()};
    QStringList FeedParents{QString()};
    // The keyword lists of the feeds that have their own, which replace the global ones for them, by
    // address; checked or not.
    QHash<QString, KeywordLists> OwnKeywords;
    // Why rss.xml could not be read, with the line of an XML error; empty when it was read or is not
    // there. A damaged list is kept as it is, and leaves nothing checked.
    QString unreadable;
};

// The attributes of a feed's entry in rss.xml that hold its own keyword lists, one phrase a line.
// An entry with either attribute has lists of its own (possibly empty: it shows every headline).
// Builds that predate them read the file all the same and drop them when their editor saves it.
inline const QString HideAttribute = QStringLiteral("Hide");
inline const QString OnlyAttribute = QStringLiteral("Only");

// The keyword lists of an entry of rss.xml, when it has its own.
std::optional<KeywordLists> ownKeywords(const XmlElement& entry);
// The keyword lists that choose the headlines of the feed at address: its own, else the global ones.
KeywordLists keywordListsFor(const QString& address);

FeedLists& feedLists();

// Loads the feed list file at path into doc. Returns why a file that is there could not be read (with
// the line of an XML error), or an empty string, also for a missing file (no list yet).
QString readFeedListFile(XmlDocument& doc, const QString& path);

// Rebuilds feedLists() from the file at path. The root element is never taken, whatever it carries;
// an entry counts as checked only when its Chk attribute is exactly "-1", and a group (an entry that
// is some entry's parent) never counts: its feeds count on their own. A missing or unreadable file
// leaves the one empty entry and no keyword lists. Returns why a file that is there could not be
// read (with the line of an XML error), or an empty string; the file is never changed.
QString LoadFeedList(const QString& path);
// Tells that the feed list at path could not be read, why, and that it was kept.
QString feedListDamagedMessage(const QString& path, const QString& reason);

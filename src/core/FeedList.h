#pragma once

#include <QString>
#include <QStringList>

inline const QString FeedListFileName = QStringLiteral("rss.xml");

// The checked entries of rss.xml, in file order, as three parallel lists: the entries' Key (the feed
// address), Text (the feed's name) and Parentkey (its group). Never empty: one empty entry stands
// for "nothing checked".
struct FeedLists {
    QStringList FeedUrls{QString()};
    QStringList FeedNames{QString()};
    QStringList FeedParents{QString()};
};

FeedLists& feedLists();

// Rebuilds feedLists() from the file at path. The root element is never taken, whatever it carries;
// an entry counts as checked only when its Chk attribute is exactly "-1". A missing or unreadable
// file leaves the one empty entry.
void LoadFeedList(const QString& path);

#pragma once

#include "feeds/FeedItem.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The last good answer for a feed address: its validators, sent with the next request so that an
// unchanged feed answers 304, and the items read from it, which such an answer shows again.
struct CachedFeed {
    QByteArray etag;
    QByteArray lastModified;
    FeedResult result;
};
using FeedCache = QHash<QString, CachedFeed>;

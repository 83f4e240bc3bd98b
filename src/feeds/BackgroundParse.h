#pragma once

#include "feeds/FeedParser.h"

#include <QFuture>

// A document read and its diagnosis.
struct ParsedFeed {
    FeedResult result;
    FeedDiagnosis diagnosis;
};

// parseFeed on a worker thread, so that a large document never holds up the windows. The job works
// on its own copies and touches nothing else: whoever waits for it may go away meanwhile.
QFuture<ParsedFeed> parseFeedInBackground(const QByteArray& bytes, const QString& httpCharset, const QUrl& address);

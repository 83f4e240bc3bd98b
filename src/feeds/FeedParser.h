#pragma once

#include "feeds/FeedItem.h"
#include "core/TextDecoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// What reading a document found out, for the feed check to tell.
struct FeedDiagnosis {
    EncodingChoice encoding;
    QString format; // empty when the document is no feed
    struct Position {
        qsizetype line = 0;
        qsizetype column = 0;
    };
    std::optional<Position> parseError; // where the text stopped being well-formed XML
    QString parseErrorReason;           // and why
    bool recovered = false;             // read again with the recovering parser after that error
    QStringList pageFeeds;              // the feeds an HTML page names, as absolute addresses
};

// The items the bar shows for a document: its bytes as received, the charset of the HTTP answer (or
// empty) and the address it was finally fetched from (for relative links; may be empty). Items, or
// EmptyChannel when nothing can be read. A document that is not well-formed XML is read again with
// the recovering parser, and what that makes of it counts. Needs no network and keeps no state.
FeedResult parseFeed(const QByteArray& bytes, const QString& httpCharset, const QUrl& address,
                     FeedDiagnosis* diagnosis = nullptr);

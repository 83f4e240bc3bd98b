#pragma once

#include "feeds/FeedItem.h"

#include <QString>
#include <QUrl>
#include <vector>

class XmlDocument;

// The kinds of feed document the bar reads, told by the root element and its namespace.
enum class FeedFormat { None, Rss, Rdf, Atom };

FeedFormat formatOf(const XmlDocument& document);
// "RSS 2.0", "RSS 1.0", "Atom 1.0" ... for the feed check; empty for None.
QString formatName(const XmlDocument& document, FeedFormat format);

// The items of a document of that format, in document order, their relative links resolved against
// address (the one the document was finally fetched from) or the xml:base around them.
std::vector<FeedItem> readItems(const XmlDocument& document, FeedFormat format, const QUrl& address);

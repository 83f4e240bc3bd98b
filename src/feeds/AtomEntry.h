#pragma once

#include "feeds/FeedItem.h"

#include <QString>
#include <QUrl>
#include <pugixml.hpp>

// Atom 1.0 and its draft 0.3: the root feed and its entries, in either Atom namespace whatever their
// prefix.
bool isAtomFeed(pugi::xml_node element);
bool isAtomEntry(pugi::xml_node element);
// "Atom 1.0" or "Atom 0.3", by the feed's namespace.
QString atomVersionName(pugi::xml_node feed);

// An entry as the bar shows it: its title and summary (or content) as plain text whatever their
// type (text, html, xhtml or another media type, in 0.3 also escaped or base64), and its alternate
// link, resolved against xml:base or address. An entry's id is no link, but its guid. Its date is the
// updated one, else the published one.
FeedItem readAtomEntry(pugi::xml_node entry, const QUrl& address);

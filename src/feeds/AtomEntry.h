#pragma once

#include "feeds/FeedItem.h"

#include <QUrl>
#include <pugixml.hpp>

// Atom 1.0: the root feed and its entries, in the Atom namespace whatever their prefix.
bool isAtomFeed(pugi::xml_node element);
bool isAtomEntry(pugi::xml_node element);

// An entry as the bar shows it: its title and summary (or content) as plain text whatever their
// type (text, html or xhtml), and its alternate link, resolved against xml:base or address.
FeedItem readAtomEntry(pugi::xml_node entry, const QUrl& address);

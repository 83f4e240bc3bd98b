#pragma once

#include <QByteArray>
#include <QStringList>
#include <QUrl>

// The feeds an HTML page names in <link rel="alternate" type="application/rss+xml" href="...">
// (or application/atom+xml), resolved against the page's address, in page order.
QStringList pageFeedLinks(const QByteArray& utf8Page, const QUrl& address);

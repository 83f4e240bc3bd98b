#pragma once

#include <QDateTime>
#include <QString>

// The date of a feed item as feeds write it: RFC 822 in RSS's pubDate ("Sun, 13 Dec 2026 08:00:00
// GMT", also with a two-digit year, without the weekday or the seconds, or with a North American
// zone name), W3C/ISO 8601 in dc:date and Atom ("2026-12-13T08:00:00+08:00", "2026-12-13"). A time
// without a zone is taken as UTC. Invalid when the text is no date.
QDateTime feedDate(const QString& text);

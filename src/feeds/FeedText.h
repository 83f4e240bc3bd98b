#pragma once

#include <QString>

// How the texts of a feed item are shown. The bar and the popup display them as plain text only, so
// a feed can never inject markup; these functions turn what the feed wrote into that plain text.
namespace FeedText {

// Control characters (C0 but white space, DEL, C1) never reach the bar or the popup: they are dropped
// from every text below.

// A title on one line: every run of white space (line breaks, tabs, no-break spaces ...) becomes one
// space, and the ends are trimmed.
QString title(const QString& text);
// The same for a title known to be HTML: the text a browser shows, tags removed (a <br> or a block's
// edge separates words), character references decoded.
QString htmlTitle(const QString& html);
// The same for a title whose type the feed does not say (RSS): HTML when it holds an end tag
// ("</b>") or a character reference ("&amp;", "&#233;"), which plain text hardly ever does; plain
// text otherwise, so that "a < b" or "Uses the <title> element" show as written.
QString feedTitle(const QString& text);

// The summary for the popup. Feeds often write their descriptions as HTML (escaped or in CDATA):
// such a summary becomes its text content, with tags removed, character references decoded, line
// breaks for <br> and the ends of blocks, and scripts and styles dropped. A summary without markup
// keeps its line breaks. Either way, spaces are tidied, runs of blank lines become one blank line,
// and the ends are trimmed.
QString summary(const QString& text);

// The same for text known to be HTML, and for text known to be plain (which keeps a '<' or '&' as
// written): for feeds that say which one they send.
QString htmlSummary(const QString& html);
QString plainSummary(const QString& text);

// The link as written, without surrounding white space.
QString link(const QString& text);

} // namespace FeedText

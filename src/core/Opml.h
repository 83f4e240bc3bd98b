#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Feed lists in OPML, the format feed readers exchange them in, on the two levels of our feed tree:
// groups of feeds, and feeds outside any group.

struct OpmlFeed {
    QString title;
    QString address; // an absolute http or https URL
};

struct OpmlGroup {
    QString name;
    std::vector<OpmlFeed> feeds;
};

struct OpmlOutlines {
    std::vector<OpmlFeed> rootFeeds;
    std::vector<OpmlGroup> groups;
    QStringList skipped; // one line for each outline left out, saying why
    QString refusal;     // why the whole file was refused; empty when it was read
};

// Hostile files are refused whole: larger than this, ...
inline constexpr qint64 MaxOpmlBytes = 4 * 1024 * 1024;
// ... or with outlines nested deeper than this.
inline constexpr int MaxOpmlDepth = 16;

// An absolute http or https URL: the only addresses a feed may have.
bool isFeedAddress(const QString& address);

// Reads an OPML file. An outline with children is a group, an outline with an xmlUrl a feed of the
// nearest enclosing group, or of the root. Groups inside groups become groups of their own, as our
// tree has one level of groups. A feed whose address is not http or https is skipped, and so is an
// outline with neither children nor an address. A file with a DTD, that is not OPML or is too big or
// too deep is refused, and then nothing else is returned.
OpmlOutlines readOpml(const QByteArray& bytes);

// readOpml over a regular file; a file that cannot be read (missing, too big, a folder, a pipe ...)
// is refused with a message naming it and the reason, unread.
OpmlOutlines readOpmlFile(const QString& path);

// Writes OPML 2.0: the feeds outside groups, then each group as an outline holding its feeds as
// type="rss" outlines with text, title and xmlUrl.
QByteArray writeOpml(const QString& title, const std::vector<OpmlFeed>& rootFeeds, const std::vector<OpmlGroup>& groups);

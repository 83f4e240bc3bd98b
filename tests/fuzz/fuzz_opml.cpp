// Feeds arbitrary bytes to the OPML reader that the feed editor's import and --import-opml use.
// Nothing may crash or read out of bounds; a refused file brings nothing in; every feed it brings in
// has a web address; and what the export writes of a result reads back as the same result, but for
// groups left without feeds: written as outlines with nothing inside, they are skipped on reading.
#include "core/Opml.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

void require(bool promise, const char* what)
{
    if (promise)
        return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

bool sameFeeds(const std::vector<OpmlFeed>& a, const std::vector<OpmlFeed>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const OpmlFeed& x, const OpmlFeed& y) {
        return x.title == y.title && x.address == y.address;
    });
}

std::vector<OpmlGroup> withFeeds(const std::vector<OpmlGroup>& groups)
{
    std::vector<OpmlGroup> kept;
    std::copy_if(groups.begin(), groups.end(), std::back_inserter(kept),
                 [](const OpmlGroup& group) { return !group.feeds.empty(); });
    return kept;
}

bool sameGroups(const std::vector<OpmlGroup>& a, const std::vector<OpmlGroup>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const OpmlGroup& x, const OpmlGroup& y) {
        return x.name == y.name && sameFeeds(x.feeds, y.feeds);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const OpmlOutlines read =
        readOpml(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!read.refusal.isEmpty()) {
        require(read.rootFeeds.empty() && read.groups.empty(), "a refused file brings nothing in");
        return 0;
    }
    for (const OpmlFeed& feed : read.rootFeeds)
        require(isFeedAddress(feed.address), "a feed outside groups has a web address");
    for (const OpmlGroup& group : read.groups) {
        for (const OpmlFeed& feed : group.feeds)
            require(isFeedAddress(feed.address), "a feed of a group has a web address");
    }
    const OpmlOutlines again = readOpml(writeOpml(QStringLiteral("fuzz"), read.rootFeeds, read.groups));
    require(again.refusal.isEmpty(), "an export reads back");
    require(sameFeeds(again.rootFeeds, read.rootFeeds), "an export keeps the feeds outside groups");
    require(sameGroups(again.groups, withFeeds(read.groups)), "an export keeps the groups with feeds and their feeds");
    return 0;
}

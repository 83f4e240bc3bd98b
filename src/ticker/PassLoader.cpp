/*
 * Turns one feed, or a stream of feeds, into titles ready for the bar. A load fetches its feeds,
 * chooses headlines on a worker thread when keyword lists, seen-counts or new-badges apply, then
 * cuts and measures the titles; titlesReady or messageReady reports the result. In a stream, each
 * fetched feed is queued, and chooseStreamPart lets only one part be chosen and measured at a
 * time. The measured handler and every fetch call it again, so feeds that arrive in the meantime
 * form the next part. endStream may add a closing title once the stream runs out.
 */
#include "ticker/PassLoader.h"

#include "core/FeedList.h"
#include "core/Seams.h"
#include "core/SettingBounds.h"
#include "core/Settings.h"
#include "ticker/BarState.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <utility>

QString barTitle(const QString& title)
{
    if (title.size() <= MaxBarTitleLength)
        return title;
    // The finder sees one character past the limit so it can tell whether the limit falls inside a
    // grapheme; if it does, the cut moves back to that grapheme's start. A 600-character title
    // therefore keeps at most 500 characters plus the ellipsis.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, title.left(MaxBarTitleLength + 1));
    characters.setPosition(MaxBarTitleLength);
    if (!characters.isAtBoundary())
        characters.toPreviousBoundary();
    return title.left(std::max<qsizetype>(0, characters.position())) + QChar(0x2026);
}

PassLoader::PassLoader(BarState& state, QObject* parent)
    : QObject(parent), m_state(state), m_reader(this), m_stream(this), m_titles(this)
{
    // Both fetchers share the bar's feed cache.
    m_reader.setCache(&m_state.feeds);
    m_stream.setCache(&m_state.feeds);
    connect(&m_reader, &FeedReader::finished, this, &PassLoader::onFeedFetched);
    connect(&m_stream, &FeedStream::fetched, this, &PassLoader::onStreamFeedFetched);
    connect(&m_stream, &FeedStream::finished, this, &PassLoader::chooseStreamPart); // also for no address at all
    // The ids, badges and ranks saved by measure are joined with the result. parts grows before
    // the emit, and a stream only moves on to its next part after this one has been reported.
    connect(&m_titles, &TitleMeasurement::measured, this, [this](const FeedResult& result, const TitleWidths& widths) {
        PassTitles titles = std::move(m_measuring);
        titles.result = result;
        titles.widths = widths;
        if (m_streamPass)
            ++m_streamPass->parts;
        Q_EMIT titlesReady(titles);
        if (m_streamPass)
            chooseStreamPart();
    });
}

void PassTitles::mergeFrom(size_t kept, const PassTitles& part)
{
    PassTitles merged;
    merged.widths.font = widths.font;
    // If either side carries ids or badges, the merge keeps them for every title, padding the side
    // that has none with an empty id or no badge, so these lists stay as long as the items.
    const bool withIds = !ids.empty() || !part.ids.empty();
    const bool withBadges = !fresh.empty() || !part.fresh.empty();
    const auto take = [&](const PassTitles& from, size_t i) {
        merged.result.items.push_back(from.result.items[i]);
        merged.widths.pixels.push_back(from.widths.pixels[i]);
        merged.ranks.push_back(from.ranks[i]);
        if (withIds)
            merged.ids.push_back(i < from.ids.size() ? from.ids[i] : QString());
        if (withBadges)
            merged.fresh.push_back(i < from.fresh.size() && from.fresh[i]);
    };
    size_t mine = 0;
    size_t theirs = 0;
    while (mine < result.items.size() || theirs < part.result.items.size()) {
        // The first kept titles of this pass stay where they are. After them, a title of part goes
        // first only when its rank comes before this pass's next title, so on a tie this pass's
        // title goes first. Example: kept = 2, this pass holds A, B, C, and part holds X, ranked
        // before B and C; the result is A, B, X, C.
        const bool takeMine = theirs == part.result.items.size()
            || (mine < result.items.size() && (mine < kept || !comesBefore(part.ranks[theirs], ranks[mine])));
        if (takeMine) {
            take(*this, mine);
            ++mine;
        } else {
            take(part, theirs);
            ++theirs;
        }
    }
    merged.result.outcome = result.outcome;
    *this = std::move(merged);
}

namespace {

PassFeed passFeed(const QString& address, const QString& name, size_t place)
{
    return PassFeed{address, name, FeedResult(), QString(), keywordListsFor(address), place};
}

} // namespace

void PassLoader::loadFeed(const QString& address, const QString& name, const QFont& font)
{
    // Dropping the previous load first keeps its late signals from reaching this one.
    abort();
    m_font = font;
    m_feeds = {passFeed(address, name, 0)};
    m_reader.fetch(address);
}

void PassLoader::loadStream(const FeedLists& feeds, const QFont& font)
{
    abort();
    m_font = font;
    m_feeds.clear();
    // Each feed keeps its index in the list as its place; a missing name becomes an empty string.
    for (qsizetype i = 0; i < feeds.FeedUrls.size(); ++i)
        m_feeds.push_back(passFeed(feeds.FeedUrls.at(i), feeds.FeedNames.value(i), size_t(i)));
    // Set before the fetch starts so that the stream's signals find it.
    m_streamPass.emplace();
    m_stream.fetch(feeds.FeedUrls);
}

void PassLoader::abort()
{
    m_reader.abort();
    m_stream.abort();
    m_choosing.reset();
    m_titles.cancel();
    m_streamPass.reset();
}

bool PassLoader::isLoading() const
{
    return m_reader.isFetching() || m_streamPass || m_choosing || m_titles.isRunning();
}

void PassLoader::onFeedFetched(const FeedResult& result)
{
    const SettingsRecord& s = settings();
    // With no keywords, no seen limit and no badges there is nothing to choose, so the items go
    // straight to measuring.
    if (m_feeds.front().keywords.isEmpty() && s.maxShows <= 0 && !s.markNew) {
        if (result.outcome == FeedResult::Outcome::Items)
            return measure(result, PassTitles());
        return Q_EMIT messageReady(FeedReader::messageTitle(result), m_reader.failureReason());
    }
    m_feeds.front().result = result;
    m_feeds.front().reason = m_reader.failureReason();
    // m_feeds is cleared after the move so that it holds no moved-from entries.
    choose(std::move(m_feeds), false);
    m_feeds.clear();
}

void PassLoader::onStreamFeedFetched(size_t index, const FeedStream::Fetched& fetched)
{
    // at() throws for an index outside this load's feeds.
    PassFeed feed = std::move(m_feeds.at(index)); // each feed arrives once
    feed.result = fetched.result;
    feed.reason = fetched.reason;
    m_streamPass->fetched.push_back(std::move(feed));
    chooseStreamPart();
}

// The feeds fetched since the last part make the next one, once that is laid out.
void PassLoader::chooseStreamPart()
{
    // Only one part is chosen or measured at a time; this runs again once measuring ends.
    if (m_choosing || m_titles.isRunning())
        return;
    if (!m_streamPass->fetched.empty()) {
        choose(std::exchange(m_streamPass->fetched, {}), true);
    } else if (!m_stream.isFetching()) {
        endStream();
    }
}

// A stream that carried headlines but showed none, each shown often enough, says so: after the
// feeds' messages, or alone.
void PassLoader::endStream()
{
    // Clearing m_streamPass first means the closing title is reported as a plain pass, without
    // counting a part or asking for another.
    const StreamProgress stream = *std::exchange(m_streamPass, std::nullopt);
    const FeedItem allSeen = allSeenTitle(std::min<int>(settings().maxShows, MaxShowTimes));
    switch (streamEnding(stream.parts > 0, stream.anyHeadline, stream.anySpent)) {
    case StreamEnding::Nothing:
        if (stream.parts == 0) // no address at all
            Q_EMIT messageReady(FeedReader::messageTitle(FeedResult::Outcome::EmptyChannel), QString());
        return;
    case StreamEnding::AllSeenAlone:
        return Q_EMIT messageReady(allSeen.title, allSeen.description);
    case StreamEnding::AllSeenTitle:
        break;
    }
    PassTitles closing;
    // A single closing title, marked to merge into the pass already shown.
    closing.ranks = {closingRank()};
    closing.continuesPass = true;
    measure(FeedResult{FeedResult::Outcome::Items, {allSeen}, {}}, std::move(closing));
}

void PassLoader::choose(std::vector<PassFeed> feeds, bool streamPart)
{
    const SettingsRecord& s = settings();
    // A hand-edited count beyond the last step means that step: no count goes higher.
    HeadlineChoices choices{streamPart, std::min<int>(s.maxShows, MaxShowTimes), s.markNew, {}, m_state.lastPassIds};
    if (s.maxShows > 0)
        choices.seen = m_state.seen().entries();
    // The watcher's parent is this loader; resetting it in abort deletes it, which also drops its
    // finished signal.
    m_choosing = std::make_unique<QFutureWatcher<ChosenPass>>(this);
    connect(m_choosing.get(), &QFutureWatcherBase::finished, this, &PassLoader::onChosen);
    m_choosing->setFuture(chooseHeadlinesInBackground(std::move(feeds), std::move(choices)));
}

void PassLoader::onChosen()
{
    const ChosenPass pass = m_choosing->result();
    // Releasing also clears m_choosing, so isLoading and chooseStreamPart see no choosing in
    // progress.
    m_choosing.release()->deleteLater(); // it is still delivering this signal; its parent frees it at the latest
    m_state.lastPassIds.insert(pass.passIds);
    const SettingsRecord& s = settings();
    if (s.maxShows > 0)
        m_state.seen().noteInFeed(pass.carried, seams::now().date());
    PassTitles titles;
    // Ids and badges are kept only while their settings are on, since PassTitles expects empty
    // lists otherwise.
    titles.ids = s.maxShows > 0 ? pass.ids : std::vector<QString>();
    titles.fresh = s.markNew ? pass.fresh : std::vector<bool>();
    if (m_streamPass) {
        StreamProgress& stream = *m_streamPass;
        stream.anySpent = stream.anySpent || pass.anySpent;
        stream.anyHeadline = stream.anyHeadline || pass.showsHeadline();
        // A part with nothing left to show moves on to the next part instead of being measured.
        if (pass.result.items.empty())
            return chooseStreamPart();
        titles.ranks = pass.ranks;
        // Only the first measured part starts the pass; later parts merge into it.
        titles.continuesPass = stream.parts > 0;
        return measure(pass.result, std::move(titles));
    }
    if (pass.result.outcome != FeedResult::Outcome::Items)
        return Q_EMIT messageReady(FeedReader::messageTitle(pass.result), pass.reason);
    measure(pass.result, std::move(titles));
}

void PassLoader::measure(FeedResult result, PassTitles titles)
{
    for (FeedItem& item : result.items)
        item.title = barTitle(item.title);
    // Saved for the measured handler, which joins them with the widths.
    m_measuring = std::move(titles);
    m_titles.start(result, m_font);
}

#include "ticker/PassLoader.h"

#include "core/FeedList.h"
#include "core/Seams.h"
#include "core/SettingBounds.h"
#include "core/Settings.h"
#include "ticker/BarState.h"

#include <algorithm>

PassLoader::PassLoader(BarState& state, QObject* parent)
    : QObject(parent), m_state(state), m_reader(this), m_stream(this), m_titles(this)
{
    m_reader.setCache(&m_state.Feeds);
    m_stream.setCache(&m_state.Feeds);
    connect(&m_reader, &FeedReader::finished, this, &PassLoader::onFeedFetched);
    connect(&m_stream, &FeedStream::finished, this, &PassLoader::onStreamFetched);
    connect(&m_titles, &TitleMeasurement::measured, this, [this](const FeedResult& result, const TitleWidths& widths) {
        PassTitles titles = std::move(m_measuring);
        titles.result = result;
        titles.widths = widths;
        Q_EMIT titlesReady(titles);
    });
}

namespace {

PassFeed passFeed(const QString& address, const QString& name)
{
    return PassFeed{address, name, FeedResult(), QString(), keywordListsFor(address)};
}

} // namespace

void PassLoader::loadFeed(const QString& address, const QString& name, const QFont& font)
{
    abort();
    m_font = font;
    m_feeds = {passFeed(address, name)};
    m_reader.fetch(address);
}

void PassLoader::loadStream(const FeedLists& feeds, const QFont& font)
{
    abort();
    m_font = font;
    m_feeds.clear();
    for (qsizetype i = 0; i < feeds.FeedUrls.size(); ++i)
        m_feeds.push_back(passFeed(feeds.FeedUrls.at(i), feeds.FeedNames.value(i)));
    m_stream.fetch(feeds.FeedUrls);
}

void PassLoader::abort()
{
    m_reader.abort();
    m_stream.abort();
    m_choosing.reset();
    m_titles.cancel();
}

bool PassLoader::isLoading() const
{
    return m_reader.isFetching() || m_stream.isFetching() || m_choosing || m_titles.isRunning();
}

void PassLoader::onFeedFetched(const FeedResult& result)
{
    const SettingsRecord& s = settings();
    if (m_feeds.front().keywords.isEmpty() && s.mfShowTimes <= 0 && !s.mfNewMark) {
        if (result.outcome == FeedResult::Outcome::Items)
            return measure(result, {}, {});
        return Q_EMIT messageReady(FeedReader::messageTitle(result), m_reader.failureReason());
    }
    m_feeds.front().result = result;
    m_feeds.front().reason = m_reader.failureReason();
    choose(false);
}

void PassLoader::onStreamFetched(const std::vector<FeedStream::Fetched>& results)
{
    for (size_t i = 0; i < results.size() && i < m_feeds.size(); ++i) {
        m_feeds[i].result = results[i].result;
        m_feeds[i].reason = results[i].reason;
    }
    choose(true);
}

void PassLoader::choose(bool oneStream)
{
    const SettingsRecord& s = settings();
    // A hand-edited count beyond the last step means that step: no count goes higher.
    HeadlineChoices choices{oneStream, std::min<int>(s.mfShowTimes, MaxShowTimes), s.mfNewMark, {}, m_state.LastPassIds};
    if (s.mfShowTimes > 0)
        choices.seen = m_state.seen().entries();
    m_choosing = std::make_unique<QFutureWatcher<ChosenPass>>(this);
    connect(m_choosing.get(), &QFutureWatcherBase::finished, this, &PassLoader::onChosen);
    m_choosing->setFuture(chooseHeadlinesInBackground(std::move(m_feeds), std::move(choices)));
    m_feeds.clear();
}

void PassLoader::onChosen()
{
    const ChosenPass pass = m_choosing->result();
    m_choosing.release()->deleteLater(); // it is still delivering this signal; its parent frees it at the latest
    m_state.LastPassIds.insert(pass.passIds);
    const SettingsRecord& s = settings();
    if (s.mfShowTimes > 0)
        m_state.seen().noteInFeed(pass.carried, seams::now().date());
    if (pass.result.outcome != FeedResult::Outcome::Items)
        return Q_EMIT messageReady(FeedReader::messageTitle(pass.result), pass.reason);
    measure(pass.result, s.mfShowTimes > 0 ? pass.ids : std::vector<QString>(), s.mfNewMark ? pass.fresh : std::vector<bool>());
}

void PassLoader::measure(const FeedResult& result, std::vector<QString> ids, std::vector<bool> fresh)
{
    m_measuring = PassTitles{FeedResult(), TitleWidths(), std::move(ids), std::move(fresh)};
    m_titles.start(result, m_font);
}

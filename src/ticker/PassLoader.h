#pragma once

#include "feeds/FeedReader.h"
#include "feeds/FeedStream.h"
#include "feeds/HeadlineChoice.h"
#include "ticker/TitleMeasurement.h"

#include <QFont>
#include <QFutureWatcher>
#include <QObject>
#include <memory>
#include <vector>

struct BarState;
struct FeedLists;

// The titles of a pass, ready to be laid out.
struct PassTitles {
    FeedResult result;         // Items
    TitleWidths widths;        // of the titles, in the font the load was given
    std::vector<QString> ids;  // the identity of each title while headlines are counted as seen, else empty
    std::vector<bool> fresh;   // each title's badge, else empty
};

// Loads what one pass of the bar shows: it fetches the current feed, or every checked feed for one
// stream, chooses the headlines by the user's keyword lists, how often each was shown and what is
// new (chooseHeadlines, on a worker thread), and measures the titles (TitleMeasurement). With nothing
// chosen, the items of a feed go straight to the measurement, as they always did. A newer load,
// abort() or the end of the loader drops the one in hand: a late result is never reported.
class PassLoader : public QObject {
    Q_OBJECT
public:
    PassLoader(BarState& state, QObject* parent);

    void loadFeed(const QString& address, const QString& name, const QFont& font);
    void loadStream(const FeedLists& feeds, const QFont& font);
    void abort();
    bool isLoading() const;

Q_SIGNALS:
    void titlesReady(const PassTitles& titles);
    // The pass shows one message instead (a fetch that failed, every headline filtered away or
    // seen), and why.
    void messageReady(const QString& title, const QString& reason);

private:
    void onFeedFetched(const FeedResult& result);
    void onStreamFetched(const std::vector<FeedStream::Fetched>& results);
    void choose(bool oneStream);
    void onChosen();
    void measure(const FeedResult& result, std::vector<QString> ids, std::vector<bool> fresh);

    BarState& m_state;
    FeedReader m_reader;
    FeedStream m_stream;
    TitleMeasurement m_titles;
    std::unique_ptr<QFutureWatcher<ChosenPass>> m_choosing;
    std::vector<PassFeed> m_feeds; // of the load in hand
    QFont m_font;
    PassTitles m_measuring; // the ids and badges of the titles being measured
};

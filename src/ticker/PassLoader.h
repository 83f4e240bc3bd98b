#pragma once

#include "feeds/FeedReader.h"
#include "feeds/FeedStream.h"
#include "feeds/HeadlineChoice.h"
#include "ticker/TitleMeasurement.h"

#include <QFont>
#include <QFutureWatcher>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

struct BarState;
struct FeedLists;

// The titles of a pass, ready to be laid out.
struct PassTitles {
    FeedResult result;         // Items
    TitleWidths widths;        // of the titles, in the font the load was given
    std::vector<QString> ids;  // the identity of each title while headlines are counted as seen, else empty
    std::vector<bool> fresh;   // each title's badge, else empty
    std::vector<StreamRank> ranks; // in one stream: where each title stands in it, else empty
    bool continuesPass = false; // more titles of one stream, to merge into those the pass has

    // Keeps the first kept titles and merges the rest with the titles of part, in the stream's order
    // (both in it already).
    void mergeFrom(size_t kept, const PassTitles& part);
};

// A title longer than this many characters reaches the bar cut (at a character's end) and followed by
// an ellipsis: no headline is that long, and a feed's endless one would cost memory and time in every
// step from measuring to painting.
constexpr qsizetype MaxBarTitleLength = 500;
QString barTitle(const QString& title);

// Loads what one pass of the bar shows: it fetches the current feed, or every checked feed for one
// stream, chooses the headlines by the user's keyword lists, how often each was shown and what is
// new (chooseHeadlines, on a worker thread), and measures the titles (TitleMeasurement). With nothing
// chosen, the items of a feed go straight to the measurement, as they always did. One stream does not
// wait for its slowest feed: the feeds fetched first make its first titles, and the feeds fetched
// while those are chosen and measured follow as one more part, and so on (continuesPass). A newer
// load, abort() or the end of the loader drops the one in hand: a late result is never reported.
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
    void onStreamFeedFetched(size_t index, const FeedStream::Fetched& fetched);
    void chooseStreamPart();
    void endStream();
    void choose(std::vector<PassFeed> feeds, bool streamPart);
    void onChosen();
    void measure(FeedResult result, PassTitles titles);

    BarState& m_state;
    FeedReader m_reader;
    FeedStream m_stream;
    TitleMeasurement m_titles;
    std::unique_ptr<QFutureWatcher<ChosenPass>> m_choosing;
    std::vector<PassFeed> m_feeds; // of the load in hand; in one stream, fetched or not
    QFont m_font;
    PassTitles m_measuring; // the ids, badges and ranks of the titles being measured

    // One stream: the feeds fetched and waiting to be chosen, and what its parts showed so far.
    struct StreamProgress {
        std::vector<PassFeed> fetched;
        size_t parts = 0;
        bool anyHeadline = false;
        bool anySpent = false;
    };
    std::optional<StreamProgress> m_streamPass; // while a stream is loading
};

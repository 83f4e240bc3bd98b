#pragma once

#include "feeds/FeedCache.h"
#include "feeds/FeedReader.h"

#include <QObject>
#include <QStringList>
#include <vector>

// Fetches several feed addresses for one stream, each the way the bar fetches one (FeedReader: the
// probe, the limits, the conditional GET through the shared cache), at most MaxAtOnce at a time.
// Each result is reported as it arrives (fetched()), and finished() follows once every address has
// its result. A newer fetch(), abort() or the destruction of the stream cancels the fetches in
// flight, which then never report.
class FeedStream : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxAtOnce = 3;

    struct Fetched {
        FeedResult result;
        QString reason; // why a message is shown (FeedReader::failureReason), empty for items
    };

    explicit FeedStream(QObject* parent = nullptr);

    // Where the last good answer of each address is remembered; none by default. It must outlive
    // the stream.
    void setCache(FeedCache* cache) { m_cache = cache; }
    void setDeadlines(int probeMs, int loadMs);

    void fetch(const QStringList& addresses);
    void abort();
    bool isFetching() const { return !m_readers.empty(); }

Q_SIGNALS:
    // The result of the address at index.
    void fetched(size_t index, const FeedStream::Fetched& fetched);
    // The results in the order of the addresses.
    void finished(const std::vector<FeedStream::Fetched>& results);
    // What the fetch of one address notes (FeedReader::noted), with the address before it.
    void noted(const QString& line);

private:
    void startNext();
    void onFetched(FeedReader* reader, size_t index, const FeedResult& result);

    QStringList m_addresses;
    std::vector<Fetched> m_results;
    std::vector<FeedReader*> m_readers; // those in flight, children of the stream
    size_t m_next = 0;
    size_t m_done = 0;
    FeedCache* m_cache = nullptr;
    int m_probeDeadlineMs = FeedReader::ProbeDeadlineMs;
    int m_loadDeadlineMs = FeedReader::LoadDeadlineMs;
};

/*
 * Fetches a list of addresses with one FeedReader each, at most MaxAtOnce alive. fetch() fills
 * that window through startNext, and each reader's finished() goes to onFetched, which stores the
 * result at its address's index, frees the reader and starts the next address. m_results is sized
 * up front, so results land in address order whatever order they arrive in.
 */
#include "feeds/FeedStream.h"

FeedStream::FeedStream(QObject* parent) : QObject(parent) {}

void FeedStream::setDeadlines(int probeMs, int loadMs)
{
    m_probeDeadlineMs = probeMs;
    m_loadDeadlineMs = loadMs;
}

void FeedStream::fetch(const QStringList& addresses)
{
    abort();
    m_addresses = addresses;
    m_results.assign(size_t(addresses.size()), Fetched());
    m_next = 0;
    m_done = 0;
    // Past the end of the list startNext does nothing; with no addresses nothing starts, so
    // finished() is emitted here.
    for (int i = 0; i < MaxAtOnce; ++i)
        startNext();
    if (addresses.isEmpty())
        Q_EMIT finished(m_results);
}

void FeedStream::abort()
{
    // A reader may be reporting right now: it goes once control is back in the event loop.
    for (FeedReader* reader : m_readers) {
        // Disconnected before abort, so nothing from it reaches this stream again.
        reader->disconnect(this);
        reader->abort();
        reader->deleteLater();
    }
    m_readers.clear();
    m_results.clear();
}

void FeedStream::startNext()
{
    if (m_next >= size_t(m_addresses.size()))
        return;
    const size_t index = m_next++;
    auto* reader = new FeedReader(this);
    reader->setCache(m_cache);
    reader->setDeadlines(m_probeDeadlineMs, m_loadDeadlineMs);
    const QString address = m_addresses.at(qsizetype(index));
    connect(reader, &FeedReader::noted, this, [this, address](const QString& line) { Q_EMIT noted(address + u' ' + line); });
    connect(reader, &FeedReader::finished, this,
            [this, reader, index](const FeedResult& result) { onFetched(reader, index, result); });
    m_readers.push_back(reader);
    reader->fetch(address);
}

void FeedStream::onFetched(FeedReader* reader, size_t index, const FeedResult& result)
{
    // Read now, before the reader is freed.
    m_results[index] = Fetched{result, reader->failureReason()};
    std::erase(m_readers, reader);
    reader->deleteLater(); // it is still delivering this signal
    ++m_done;
    startNext();
    // A copy: a receiver that aborts or fetches again clears or replaces m_results.
    const Fetched arrived = m_results[index]; // the receiver may start another fetch, or abort
    Q_EMIT fetched(index, arrived);
    // After an abort from the receiver m_results is empty, so no finished() follows.
    if (!m_results.empty() && m_done == m_results.size())
        Q_EMIT finished(m_results);
}

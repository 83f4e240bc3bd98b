#pragma once

#include "core/HttpRequest.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <vector>

// One item of a feed, its texts already as the bar and the popup show them (FeedText).
struct FeedItem {
    QString title;
    QString link;
    bool hasLink = false; // the item had a <link> child (which may still be empty)
    QString description;  // the summary
};

// What a fetch found: the items, or which of the two messages the bar shows instead.
struct FeedResult {
    enum class Outcome {
        Items,        // at least one item
        NoAddress,    // the probe got no answer, or 404
        EmptyChannel, // the document could not be loaded or parsed, or has no rss/channel/item
    };
    Outcome outcome = Outcome::EmptyChannel;
    std::vector<FeedItem> items; // in document order; empty unless outcome is Items
};

// Fetches one feed address the way the bar does: a POST probe, then, unless the probe found nothing
// or 404, a GET of the same address read as an RSS document. Asynchronous: fetch() returns at once
// and finished() follows from the event loop. A newer fetch(), abort() or the destruction of the
// reader cancels the fetch in flight, which then never reports.
class FeedReader : public QObject {
    Q_OBJECT
public:
    static constexpr int ProbeDeadlineMs = 5000;
    static constexpr int LoadDeadlineMs = 30000;
    static constexpr QStringView NoAddressMessage = u"未检测到新闻地址,请检查网络连接是否正常!";
    static constexpr QStringView EmptyChannelMessage = u"该频道内容为空!请更换新闻地址!";

    explicit FeedReader(QObject* parent = nullptr);

    // Bounds for the probe and for the document load (tests shorten them).
    void setDeadlines(int probeMs, int loadMs);

    // Cancels any fetch in flight and starts a new one.
    void fetch(const QString& address);
    // Cancels the fetch in flight, if any; finished() will not be emitted for it.
    void abort();
    bool isFetching() const { return m_stage != Stage::Idle; }

    // Reads the items of a feed document (the body of the load and its HTTP charset, if any) without
    // the network: Items, or EmptyChannel when nothing can be read.
    static FeedResult parse(const QByteArray& bytes, const QString& httpCharset = QString());

    // The single title the bar shows for a message outcome; empty for Items.
    static QString messageTitle(FeedResult::Outcome outcome);

Q_SIGNALS:
    // Emitted once per fetch that was not cancelled. The receiver may start another fetch; to
    // delete the reader from here, use deleteLater().
    void finished(const FeedResult& result);

private:
    enum class Stage { Idle, Probe, Load };

    void onRequestFinished();
    void onProbeAnswered();
    void onDocumentLoaded();
    void report(const FeedResult& result);

    HttpRequest m_request;
    QUrl m_url;
    Stage m_stage = Stage::Idle;
    int m_probeDeadlineMs = ProbeDeadlineMs;
    int m_loadDeadlineMs = LoadDeadlineMs;
};

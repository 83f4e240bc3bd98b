#pragma once

#include "feeds/BackgroundParse.h"
#include "feeds/FeedCache.h"
#include "feeds/FeedItem.h"
#include "feeds/FeedParser.h"
#include "core/HttpRequest.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>


// Fetches one feed address the way the bar does: a POST probe, then, unless the probe found nothing
// or 404, a GET of the same address read as a feed (parseFeed, on a worker thread). Asynchronous:
// fetch() returns at once and finished() follows from the event loop. A newer fetch(), abort() or the
// destruction of the reader cancels the fetch in flight, which then never reports.
class FeedReader : public QObject {
    Q_OBJECT
public:
    static constexpr int ProbeDeadlineMs = 5000;
    static constexpr int LoadDeadlineMs = 30000;
    // The bar's messages; messageTitle() gives them translated.
    static constexpr const char* NoAddressMessage = QT_TR_NOOP("未检测到新闻地址,请检查网络连接是否正常!");
    static constexpr const char* EmptyChannelMessage = QT_TR_NOOP("该频道内容为空!请更换新闻地址!");
    // Nothing to fetch because the feed list file could not be read: no network to blame.
    static constexpr const char* DamagedListMessage = QT_TR_NOOP("新闻地址文件 rss.xml 已损坏,没有读取;文件保持原样");

    explicit FeedReader(QObject* parent = nullptr);

    // Bounds for the probe and for the document load (tests shorten them).
    void setDeadlines(int probeMs, int loadMs);
    // Where the last good answer of each address is remembered, for conditional requests; none by
    // default. The cache must outlive the reader.
    void setCache(FeedCache* cache) { m_cache = cache; }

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
    // The single title the bar shows for a result: its own message, if it has one.
    static QString messageTitle(const FeedResult& result);

    // What the last finished fetch read, for the feed check: the document's format and the feeds an
    // HTML page names (empty when no document was read), and why a message is shown, in the user's
    // language (the certificate, the HTTP status, the proxy, the timeout ...; empty for Items).
    const FeedDiagnosis& diagnosis() const { return m_diagnosis; }
    const QString& failureReason() const { return m_failureReason; }

Q_SIGNALS:
    // Emitted once per fetch that was not cancelled. The receiver may start another fetch; to
    // delete the reader from here, use deleteLater().
    void finished(const FeedResult& result);
    // One line about the fetch in flight, for the feed check: each request, redirect, what the
    // document was read as, and why a message is shown.
    void noted(const QString& line);

private:
    enum class Stage { Idle, Probe, Load, Parse };

    void onRequestFinished();
    void onProbeAnswered();
    void onDocumentLoaded();
    void onDocumentParsed();
    void noteRequest(const char* method);
    void noteDocument(const FeedDiagnosis& diagnosis, const FeedResult& result);
    QList<HttpRequest::Header> validators() const;
    void remember(const FeedResult& result);
    void fail(FeedResult::Outcome outcome, const QString& reason, const QString& message = QString());
    void report(const FeedResult& result);

    HttpRequest m_request;
    // The parse of the loaded document; dropping it drops its report, whenever the job ends.
    std::unique_ptr<QFutureWatcher<ParsedFeed>> m_parse;
    QString m_address;
    QUrl m_url;
    Stage m_stage = Stage::Idle;
    QElapsedTimer m_clock;
    FeedCache* m_cache = nullptr;
    FeedDiagnosis m_diagnosis;
    QString m_failureReason;
    int m_probeDeadlineMs = ProbeDeadlineMs;
    int m_loadDeadlineMs = LoadDeadlineMs;
};

#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class GzipStream;
class QNetworkRequest;

// One asynchronous HTTP request over the application's QNetworkAccessManager. Start it with post()
// or get(); finished() is emitted exactly once, from the event loop of the thread that started it,
// unless abort() or the destruction of the object comes first (then nothing is emitted). Redirects
// are followed (at most MaxRedirects), gzip is decoded, and a body larger than MaxBodyBytes (before
// or after decoding), an answer whose status line and headers take longer than HeaderDeadlineMs or
// that takes longer than the deadline counts as a failure. What an answer costs in memory stays
// near MaxBodyBytes: the network layer buffers no more than ReadBufferBytes ahead of the reader.
// A request whose connection is shut down because another request to the same server never ended its
// headers is sent once more a moment later (see StuckConnections.h).
// Only http and https addresses are fetched; any other address (file:, ftp:, empty, invalid) fails
// without a status, asynchronously like every other failure.
class HttpRequest : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MaxBodyBytes = 16 * 1024 * 1024;
    static constexpr qint64 ReadBufferBytes = 1024 * 1024;
    // Qt has no bound on the size of the headers and reads them a byte at a time: a server that
    // streams headers for ever costs a core and memory until this deadline ends it (and with it the
    // connection, see StuckConnections.h).
    static constexpr int HeaderDeadlineMs = 15000;
    static constexpr int MaxRedirects = 10;
    // Requests name the program as this, followed by its version.
    static constexpr const char* UserAgentName = "quorvalen/";

    using Header = std::pair<QByteArray, QByteArray>;

    // Why a request failed.
    enum class Failure {
        None,            // it did not fail
        NotFetchable,    // not an http or https address
        TimedOut,        // no complete answer within the deadline
        HeadersTimedOut, // no complete status line and headers within HeaderDeadlineMs
        TooLarge,        // the body is larger than MaxBodyBytes
        Incomplete,      // the body was cut off in transit
        BadEncoding,     // the compressed body is damaged
        Network,         // see networkError()
        // The connection was shut down with those of another request to the same server (or proxy)
        // whose headers never ended, again after one more try a moment later.
        SharedShutDown,
    };
    // A request whose connection goes down with another's is sent again after this long, once.
    static constexpr int RetryAfterShutDownMs = 1000;

    explicit HttpRequest(QObject* parent = nullptr);
    ~HttpRequest() override;

    // deadlineMs bounds the whole exchange, from sending to the last byte of the body. Starting a
    // request while another is running aborts the earlier one.
    void post(const QUrl& url, const QByteArray& body, const QList<Header>& headers, int deadlineMs);
    void get(const QUrl& url, int deadlineMs, const QList<Header>& headers = {});
    // Stops the request; finished() will not be emitted.
    void abort();
    // Bounds the time to the complete status line and headers of later requests (tests shorten it);
    // HeaderDeadlineMs by default.
    void setHeaderDeadline(int ms) { m_headerDeadlineMs = ms; }

    bool isRunning() const;
    // The HTTP status of the final answer, or nullopt when there is none (refused, unreachable,
    // invalid address, timed out before the headers ...).
    std::optional<int> status() const { return m_status; }
    // True when the whole body arrived within the limits, whatever the status.
    bool succeeded() const { return m_succeeded; }
    // The decoded body of the answer; empty after a failure.
    QByteArray body() const { return m_body; }
    // The charset parameter of the answer's Content-Type, or empty.
    QString charset() const { return m_charset; }
    // A header of the final answer (name matched without regard to case), or empty.
    QByteArray header(const QByteArray& name) const;
    // The address that gave the final answer, after redirects; the requested one before that.
    QUrl url() const { return m_url; }
    QString errorString() const { return m_error; }
    Failure failure() const { return m_failure; }
    // Qt's error for a Network failure (certificate, refused, proxy ...).
    QNetworkReply::NetworkError networkError() const { return m_networkError; }
    // The proxy the request goes through (the desktop's, ProxySettings), or nullopt when it goes
    // direct.
    std::optional<QNetworkProxy> proxy() const;
    // Whether the request went through a proxy, whose failures then look like the server's.
    bool viaProxy() const { return m_viaProxy; }
    // After a failure at the proxy (refused, unreachable, 407 ...): what went wrong, naming the proxy.
    std::optional<QString> proxyFailure() const { return m_proxyFailure; }
    // The deadline of the exchange that ran last.
    int deadlineMs() const { return m_deadlineMs; }

Q_SIGNALS:
    // Each redirect that is followed, with the address it leads to.
    void redirected(const QUrl& to);
    void finished();

private:
    // Resets the state and arms the deadline; false when the address is not to be fetched.
    bool begin(const QUrl& url, int deadlineMs);
    // Sends the request begun last (again, after a shared shut-down).
    void send();
    void retryAfterShutDown();
    QNetworkRequest makeRequest(const QUrl& url, int deadlineMs, const QList<Header>& headers) const;
    void watch(QNetworkReply* reply);
    static void limitReadBuffer(QNetworkReply* reply);
    void shutDownStuckConnection();
    void onMetaDataChanged();
    void onDownloadProgress(qint64 received, qint64 total);
    void onReadyRead();
    void onFinished();
    bool takeBody();
    // The host and port the request's connection goes to: the proxy's, or the server's.
    std::pair<QString, quint16> connectionPeer() const;
    // How many times the connections to that peer were shut down for a stuck request so far.
    quint64 peerShutDowns() const;
    void failAt(QNetworkReply::NetworkError error);
    void fail(Failure failure, const QString& error);
    void finish();
    void releaseReply();

    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    QTimer m_headerDeadline;
    QTimer m_retry;
    std::function<QNetworkReply*()> m_send; // makes the reply of the request begun last
    QUrl m_requestedUrl;
    bool m_retried = false;
    quint64 m_shutDownsAtSend = 0; // of the connection's peer (see StuckConnections.h)
    int m_deadlineMs = 0;
    int m_headerDeadlineMs = HeaderDeadlineMs;
    bool m_viaProxy = false;
    // Set while the body arrives compressed.
    std::unique_ptr<GzipStream> m_gzip;
    Failure m_failure = Failure::None;
    QNetworkReply::NetworkError m_networkError = QNetworkReply::NoError;
    std::optional<int> m_status;
    bool m_succeeded = false;
    QByteArray m_body;
    QString m_charset;
    QList<Header> m_headers;
    QUrl m_url;
    QString m_error;
    std::optional<QString> m_proxyFailure;
};

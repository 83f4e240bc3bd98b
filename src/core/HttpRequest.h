#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <optional>
#include <utility>

class QNetworkReply;
class QNetworkRequest;

// One asynchronous HTTP request over the application's QNetworkAccessManager. Start it with post()
// or get(); finished() is emitted exactly once, from the event loop of the thread that started it,
// unless abort() or the destruction of the object comes first (then nothing is emitted). Redirects
// are followed (at most MaxRedirects), gzip is decoded, and a body larger than MaxBodyBytes or an
// answer that takes longer than the deadline counts as a failure. Only http and https addresses are
// fetched; any other address (file:, ftp:, empty, invalid) fails without a status, asynchronously
// like every other failure.
class HttpRequest : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MaxBodyBytes = 16 * 1024 * 1024;
    static constexpr int MaxRedirects = 10;
    // Requests name the program as this, followed by its version.
    static constexpr const char* UserAgentName = "quorvalen/";

    using Header = std::pair<QByteArray, QByteArray>;

    explicit HttpRequest(QObject* parent = nullptr);
    ~HttpRequest() override;

    // deadlineMs bounds the whole exchange, from sending to the last byte of the body. Starting a
    // request while another is running aborts the earlier one.
    void post(const QUrl& url, const QByteArray& body, const QList<Header>& headers, int deadlineMs);
    void get(const QUrl& url, int deadlineMs, const QList<Header>& headers = {});
    // Stops the request; finished() will not be emitted.
    void abort();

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
    // The proxy the request goes through (the desktop's, ProxySettings), or nullopt when it goes
    // direct. A failure at the proxy has an errorString() that names it.
    std::optional<QNetworkProxy> proxy() const;
    // After a failure at the proxy (refused, unreachable, 407 ...): what went wrong, naming the proxy.
    std::optional<QString> proxyFailure() const { return m_proxyFailure; }

Q_SIGNALS:
    // Each redirect that is followed, with the address it leads to.
    void redirected(const QUrl& to);
    void finished();

private:
    // Resets the state and arms the deadline; false when the address is not to be fetched.
    bool begin(const QUrl& url, int deadlineMs);
    QNetworkRequest makeRequest(const QUrl& url, int deadlineMs, const QList<Header>& headers) const;
    void watch(QNetworkReply* reply);
    void onReadyRead();
    void onFinished();
    bool takeBody();
    void failAt(int networkError);
    void fail(const QString& error);
    void finish();
    void releaseReply();

    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    // What a firing deadline reports: a timeout, or (at 0 ms) an address that is not fetched.
    QString m_deadlineError;
    std::optional<int> m_status;
    bool m_succeeded = false;
    QByteArray m_body;
    QString m_charset;
    QList<Header> m_headers;
    QUrl m_url;
    QString m_error;
    std::optional<QString> m_proxyFailure;
};

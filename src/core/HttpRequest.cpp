#include "core/HttpRequest.h"

#include "core/ProxySettings.h"
#include "core/GzipStream.h"
#include "core/StuckConnections.h"
#include "core/TextDecoding.h"
#include "core/Version.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>

namespace {

QPointer<QNetworkAccessManager> sharedManager;

// One manager for all requests, so connections and host lookups are shared. The application owns
// it, and deletes it while it still exists: the manager's connection thread closes a TLS socket on
// its way out, which reaches for the application (a null one once the application's children are
// being deleted).
QNetworkAccessManager& manager()
{
    if (!sharedManager) {
        sharedManager = new QNetworkAccessManager(QCoreApplication::instance());
        sharedManager->setProxyFactory(new EnvironmentProxyFactory);
        qAddPostRoutine([] { delete sharedManager.data(); });
    }
    return *sharedManager;
}

// A feed address must never read local files or reach other protocols.
bool isFetchable(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Qt reports 4xx and 5xx answers as errors; they are complete answers all the same.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    return error >= QNetworkReply::ContentAccessDenied && error != QNetworkReply::ProtocolUnknownError
        && error != QNetworkReply::ProtocolFailure;
}

bool isCompressed(const QByteArray& contentEncoding)
{
    const QByteArray coding = contentEncoding.trimmed().toLower();
    return coding == "gzip" || coding == "x-gzip" || coding == "deflate";
}

} // namespace

HttpRequest::HttpRequest(QObject* parent)
    : QObject(parent)
{
    m_deadline.setSingleShot(true);
    m_headerDeadline.setSingleShot(true);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        m_url = m_requestedUrl;
        m_gzip.reset();
        m_body.clear();
        m_headerDeadline.start(m_headerDeadlineMs);
        send();
    });
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (!isFetchable(m_url))
            return fail(Failure::NotFetchable, tr("不是 http 或 https 地址:“%1”").arg(m_url.toString()));
        if (m_headerDeadline.isActive())
            shutDownStuckConnection();
        fail(Failure::TimedOut, tr("%1 毫秒内没有完整的回答").arg(m_deadlineMs));
    });
    connect(&m_headerDeadline, &QTimer::timeout, this, [this] {
        shutDownStuckConnection();
        fail(Failure::HeadersTimedOut,
             tr("%1 毫秒内没有完整的状态行和头部").arg(m_headerDeadline.interval()));
    });
}

HttpRequest::~HttpRequest()
{
    releaseReply();
}

void HttpRequest::post(const QUrl& url, const QByteArray& body, const QList<Header>& headers, int deadlineMs)
{
    if (!begin(url, deadlineMs))
        return;
    m_send = [this, request = makeRequest(url, deadlineMs, headers), body] { return manager().post(request, body); };
    send();
}

void HttpRequest::get(const QUrl& url, int deadlineMs, const QList<Header>& headers)
{
    if (!begin(url, deadlineMs))
        return;
    m_send = [this, request = makeRequest(url, deadlineMs, headers)] { return manager().get(request); };
    send();
}

void HttpRequest::send()
{
    m_shutDownsAtSend = peerShutDowns();
    watch(m_send());
}

// The shut-down was meant for another request: this one gets a fresh connection, and its full time.
void HttpRequest::retryAfterShutDown()
{
    m_retried = true;
    releaseReply();
    m_headerDeadline.stop();
    m_deadline.start(RetryAfterShutDownMs + std::max(0, m_deadlineMs)); // still running meanwhile
    m_retry.start(RetryAfterShutDownMs);
}

QByteArray HttpRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

void HttpRequest::abort()
{
    m_deadline.stop();
    m_headerDeadline.stop();
    m_retry.stop();
    releaseReply();
}

bool HttpRequest::isRunning() const
{
    return m_deadline.isActive();
}

bool HttpRequest::begin(const QUrl& url, int deadlineMs)
{
    abort();
    m_status.reset();
    m_succeeded = false;
    m_body.clear();
    m_charset.clear();
    m_headers.clear();
    m_url = url;
    m_requestedUrl = url;
    m_retried = false;
    m_error.clear();
    m_proxyFailure.reset();
    m_failure = Failure::None;
    m_networkError = QNetworkReply::NoError;
    m_gzip.reset();
    m_deadlineMs = deadlineMs;
    m_viaProxy = proxy().has_value();
    // A refused address fails at a deadline of 0 ms: callers always see finished() from the event
    // loop, never from inside post() or get().
    const bool fetchable = isFetchable(url);
    m_deadline.start(fetchable ? std::max(0, deadlineMs) : 0);
    // Armed whatever the whole deadline: it marks the time the headers are still under way, which a
    // shorter whole deadline ends too (and with it the connection).
    if (fetchable)
        m_headerDeadline.start(m_headerDeadlineMs);
    return fetchable;
}

QNetworkRequest HttpRequest::makeRequest(const QUrl& url, int deadlineMs, const QList<Header>& headers) const
{
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    const QByteArray userAgent = QByteArray(UserAgentName) + ProgramVersion;
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    // Asked for by name, so that Qt leaves the decoding to takeBody, which knows when a body was cut.
    request.setRawHeader("Accept-Encoding", "gzip");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setTransferTimeout(std::max(1, deadlineMs));
    return request;
}

void HttpRequest::watch(QNetworkReply* reply)
{
    m_reply = reply;
    limitReadBuffer(reply);
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpRequest::onMetaDataChanged);
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpRequest::onDownloadProgress);
    connect(reply, &QNetworkReply::readyRead, this, &HttpRequest::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpRequest::onFinished);
    connect(reply, &QNetworkReply::redirected, this, [this](const QUrl& to) {
        m_url = to;
        m_gzip.reset(); // the next answer says how it is encoded
        m_headerDeadline.start(m_headerDeadlineMs); // and gets the same time for its headers
        m_shutDownsAtSend = peerShutDowns();
        limitReadBuffer(m_reply); // and goes to the network thread afresh
        Q_EMIT redirected(to);
    });
}

// Without a bound the network thread reads as fast as the server sends, whether or not this thread
// keeps up. Qt hands the bound to its network thread only once the request has gone there, which for a
// request with a body (and for each redirect) happens in a queued call after post() or the redirect:
// a bound set before that is lost (an endless body then fills memory), so it is set again after it.
void HttpRequest::limitReadBuffer(QNetworkReply* reply)
{
    reply->setReadBufferSize(ReadBufferBytes);
    QMetaObject::invokeMethod(
        reply, [reply] { reply->setReadBufferSize(ReadBufferBytes); }, Qt::QueuedConnection);
}

// Aborting the reply leaves Qt's network thread reading the headers (see StuckConnections.h).
void HttpRequest::shutDownStuckConnection()
{
    const auto [host, port] = connectionPeer();
    shutDownConnectionsTo(host, port);
}

// The status line and headers are complete.
void HttpRequest::onMetaDataChanged()
{
    m_headerDeadline.stop();
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool redirect = status >= 300 && status < 400;
    if (!redirect && m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > MaxBodyBytes)
        return fail(Failure::TooLarge, tr("回答超过 %1 字节").arg(MaxBodyBytes));
    if (!m_gzip && isCompressed(m_reply->rawHeader("Content-Encoding")))
        m_gzip = std::make_unique<GzipStream>();
}

void HttpRequest::onDownloadProgress(qint64 received, qint64 total)
{
    if (std::max(received, total) > MaxBodyBytes)
        fail(Failure::TooLarge, tr("回答超过 %1 字节").arg(MaxBodyBytes));
}

void HttpRequest::onReadyRead()
{
    takeBody();
}

void HttpRequest::onFinished()
{
    if (!takeBody())
        return;
    const QNetworkReply::NetworkError error = m_reply->error();
    const bool answered = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (error != QNetworkReply::NoError && !(answered && isHttpStatusError(error)))
        return failAt(error);
    if (m_gzip && m_gzip->cutOff())
        return fail(Failure::Incomplete, tr("压缩的回答没有结束就断了"));
    m_succeeded = true;
    finish();
}

// Moves what has arrived into the body, decoded; fails the request once the body outgrows the cap.
bool HttpRequest::takeBody()
{
    if (!m_gzip) {
        // Straight into the body, no more than has arrived (read(n) would set n bytes aside first).
        const qsizetype held = m_body.size();
        m_body.resize(held + std::min(m_reply->bytesAvailable(), MaxBodyBytes + 1 - held));
        m_body.resize(held + std::max<qint64>(0, m_reply->read(m_body.data() + held, m_body.size() - held)));
        if (m_body.size() <= MaxBodyBytes)
            return true;
        fail(Failure::TooLarge, tr("回答超过 %1 字节").arg(MaxBodyBytes));
        return false;
    }
    switch (m_gzip->decode(m_reply->readAll(), m_body, MaxBodyBytes)) { // no more than the read buffer holds
    case GzipStream::Result::Decoded:
        return true;
    case GzipStream::Result::TooLarge:
        fail(Failure::TooLarge, tr("解压后的回答超过 %1 字节").arg(MaxBodyBytes));
        return false;
    case GzipStream::Result::Damaged:
        break;
    }
    fail(Failure::BadEncoding, tr("压缩的回答已损坏"));
    return false;
}

std::optional<QNetworkProxy> HttpRequest::proxy() const { return proxyFor(m_url, ProxyEnvironment::current()); }

std::pair<QString, quint16> HttpRequest::connectionPeer() const
{
    if (const std::optional<QNetworkProxy> through = proxy())
        return {through->hostName(), through->port()};
    const bool secure = m_url.scheme() == QLatin1String("https");
    return {m_url.host(), quint16(m_url.port(secure ? 443 : 80))};
}

quint64 HttpRequest::peerShutDowns() const
{
    const auto [host, port] = connectionPeer();
    return shutDownCount(host, port);
}

// A failure at the proxy also gets a message that names the proxy (proxyFailure()).
void HttpRequest::failAt(QNetworkReply::NetworkError error)
{
    const bool cut =
        error == QNetworkReply::RemoteHostClosedError || error == QNetworkReply::ProxyConnectionClosedError;
    if (cut && peerShutDowns() != m_shutDownsAtSend) {
        if (!m_retried)
            return retryAfterShutDown();
        return fail(Failure::SharedShutDown, m_reply->errorString());
    }
    m_networkError = error;
    const std::optional<QNetworkProxy> through = proxy();
    m_proxyFailure = through ? proxyFailureMessage(error, *through) : std::nullopt;
    fail(Failure::Network, m_reply->errorString());
}

void HttpRequest::fail(Failure failure, const QString& error)
{
    m_failure = failure;
    m_error = error;
    m_body.clear();
    finish();
}

void HttpRequest::finish()
{
    m_deadline.stop();
    m_headerDeadline.stop();
    m_retry.stop();
    m_gzip.reset();
    if (m_reply) {
        const QVariant code = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (code.isValid())
            m_status = code.toInt();
        m_charset = charsetFromContentType(m_reply->rawHeader("Content-Type"));
        m_headers = m_reply->rawHeaderPairs();
        m_url = m_reply->url();
    }
    // The reply goes before the signal, so a receiver may delete this object.
    releaseReply();
    Q_EMIT finished();
}

void HttpRequest::releaseReply()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    if (reply->isRunning())
        reply->abort();
    reply->deleteLater();
}

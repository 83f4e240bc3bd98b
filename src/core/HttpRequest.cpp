#include "core/HttpRequest.h"

#include "core/ProxySettings.h"
#include "core/TextDecoding.h"
#include "core/Version.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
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

} // namespace

HttpRequest::HttpRequest(QObject* parent)
    : QObject(parent)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { fail(m_deadlineError); });
}

HttpRequest::~HttpRequest()
{
    releaseReply();
}

void HttpRequest::post(const QUrl& url, const QByteArray& body, const QList<Header>& headers, int deadlineMs)
{
    if (!begin(url, deadlineMs))
        return;
    watch(manager().post(makeRequest(url, deadlineMs, headers), body));
}

void HttpRequest::get(const QUrl& url, int deadlineMs, const QList<Header>& headers)
{
    if (begin(url, deadlineMs))
        watch(manager().get(makeRequest(url, deadlineMs, headers)));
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
    m_error.clear();
    m_proxyFailure.reset();
    // A refused address fails at a deadline of 0 ms: callers always see finished() from the event
    // loop, never from inside post() or get().
    const bool fetchable = isFetchable(url);
    m_deadlineError = fetchable ? tr("No complete answer within %1 ms").arg(deadlineMs)
                                : tr("Not an http or https address: \"%1\"").arg(url.toString());
    m_deadline.start(fetchable ? std::max(0, deadlineMs) : 0);
    return fetchable;
}

QNetworkRequest HttpRequest::makeRequest(const QUrl& url, int deadlineMs, const QList<Header>& headers) const
{
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    const QByteArray userAgent = QByteArray(UserAgentName) + ProgramVersion;
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setTransferTimeout(std::max(1, deadlineMs));
    return request;
}

void HttpRequest::watch(QNetworkReply* reply)
{
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &HttpRequest::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpRequest::onFinished);
    connect(reply, &QNetworkReply::redirected, this, [this](const QUrl& to) {
        m_url = to;
        Q_EMIT redirected(to);
    });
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
        return failAt(int(error));
    m_succeeded = true;
    finish();
}

// Moves what has arrived into the body; fails the request once the body outgrows the cap.
bool HttpRequest::takeBody()
{
    m_body += m_reply->read(MaxBodyBytes + 1 - m_body.size());
    if (m_body.size() <= MaxBodyBytes)
        return true;
    fail(tr("The answer is larger than %1 bytes").arg(MaxBodyBytes));
    return false;
}

std::optional<QNetworkProxy> HttpRequest::proxy() const { return proxyFor(m_url, ProxyEnvironment::current()); }

// A failure at the proxy names the proxy; the network's own text follows it.
void HttpRequest::failAt(int networkError)
{
    const auto error = QNetworkReply::NetworkError(networkError);
    const std::optional<QNetworkProxy> through = proxy();
    m_proxyFailure = through ? proxyFailureMessage(error, *through) : std::nullopt;
    const QString networkText = m_reply->errorString();
    fail(m_proxyFailure ? *m_proxyFailure + QStringLiteral(" (") + networkText + QLatin1Char(')') : networkText);
}

void HttpRequest::fail(const QString& error)
{
    m_error = error;
    m_body.clear();
    finish();
}

void HttpRequest::finish()
{
    m_deadline.stop();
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

/*
 * Turns the proxy environment variables into Qt proxies, one decision per request. queryProxy
 * rereads the variables through ProxyEnvironment::current on every query. proxyFor picks the
 * variable for the URL's scheme, falling back to all_proxy, lets bypassesProxy test the no_proxy
 * entries with entryMatches, and has proxyFromAddress parse the chosen address. When a reply
 * fails, proxyFailureMessage maps its error, through atProxy, to a translated sentence that names
 * the proxy via proxyName.
 */
#include "core/ProxySettings.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QRegularExpression>
#include <algorithm>

namespace {

QString variable(const char* lowerName)
{
    const QString lower = qEnvironmentVariable(lowerName);
    // The lower-case name wins. The upper-case one is read only when the lower-case one is unset
    // or empty.
    return lower.isEmpty() ? qEnvironmentVariable(QByteArray(lowerName).toUpper().constData()) : lower;
}

std::optional<QNetworkProxy> proxyFromAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    const QUrl url = QUrl(trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("http://") + trimmed);
    const QString scheme = url.scheme().toLower();
    QNetworkProxy::ProxyType type = QNetworkProxy::HttpProxy;
    // 1080 is the port the SOCKS 5 branch keeps when the address gives none.
    int defaultPort = 1080;
    if (scheme == QLatin1String("http")) {
        defaultPort = 80; // curl's default; proxies are usually given with their port
    } else if (scheme == QLatin1String("socks5") || scheme == QLatin1String("socks5h")) {
        type = QNetworkProxy::Socks5Proxy;
    } else {
        return std::nullopt; // https:// (TLS to the proxy) and SOCKS 4 are beyond Qt's proxies
    }
    // Validity is checked after the scheme, so an unsupported scheme gives nullopt even when the
    // URL itself parses.
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return QNetworkProxy(type, url.host(), quint16(url.port(defaultPort)), url.userName(), url.password());
}

// One no_proxy entry against the host and port of an address.
bool entryMatches(QString entry, const QString& host, int port)
{
    if (entry == QLatin1String("*"))
        return true;
    // "[::1]:8080", "host:8080", "::1": a port only where it cannot be part of an IPv6 address.
    int entryPort = -1;
    const int colon = entry.lastIndexOf(u':');
    const bool bracketed = entry.startsWith(u'[');
    // "[::1]:8080" is bracketed with ']' before its last colon, so it gives port 8080. "host:8080"
    // has a single colon and also gives a port. "::1" has several colons and no bracket, so it
    // keeps no port.
    if (colon > 0 && (bracketed ? entry.at(colon - 1) == u']' : entry.count(u':') == 1)) {
        bool ok = false;
        entryPort = entry.mid(colon + 1).toInt(&ok);
        // An entry whose port is not a number matches nothing.
        if (!ok)
            return false;
        entry.truncate(colon);
    }
    if (bracketed)
        entry = entry.mid(1, entry.size() - 2);
    if (entryPort >= 0 && entryPort != port)
        return false;
    // ".example.com" behaves like "example.com".
    while (entry.startsWith(u'.'))
        entry.remove(0, 1);
    // An entry made only of dots, or "[]", matches nothing.
    if (entry.isEmpty())
        return false;
    const QHostAddress address(entry);
    // IP entries are compared as addresses. A host name in the URL parses to a null address, so it
    // never equals an IP entry.
    if (!address.isNull())
        return address == QHostAddress(host);
    // The suffix must start with a dot, so "example.com" matches "a.example.com" but not
    // "badexample.com".
    return host.compare(entry, Qt::CaseInsensitive) == 0
        || host.endsWith(QLatin1Char('.') + entry, Qt::CaseInsensitive);
}

} // namespace

ProxyEnvironment ProxyEnvironment::current()
{
    return {variable("http_proxy"), variable("https_proxy"), variable("all_proxy"), variable("no_proxy")};
}

bool bypassesProxy(const QUrl& url, const QString& noProxy)
{
    // Static, so the pattern is compiled once for all calls.
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    const QString host = url.host();
    // A URL without a port compares as 443 for https and 80 for anything else.
    const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    const QStringList entries = noProxy.split(separators, Qt::SkipEmptyParts);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString& entry) { return entryMatches(entry, host, port); });
}

std::optional<QNetworkProxy> proxyFor(const QUrl& url, const ProxyEnvironment& environment)
{
    const QString scheme = url.scheme().toLower();
    // Schemes other than http and https can only get all_proxy.
    QString address = scheme == QLatin1String("https") ? environment.https
                    : scheme == QLatin1String("http")  ? environment.http
                                                       : QString();
    if (address.isEmpty())
        address = environment.all;
    // no_proxy is consulted only once some proxy address is set.
    if (address.isEmpty() || bypassesProxy(url, environment.noProxy))
        return std::nullopt;
    // An unreadable address gives nullopt, which callers treat the same as going direct.
    return proxyFromAddress(address);
}

QString proxyName(const QNetworkProxy& proxy)
{
    // Every type other than SOCKS 5 is named http. Only the host and port are set, so user and
    // password never appear.
    const QString scheme = proxy.type() == QNetworkProxy::Socks5Proxy ? QStringLiteral("socks5") : QStringLiteral("http");
    QUrl url;
    url.setScheme(scheme);
    url.setHost(proxy.hostName());
    url.setPort(proxy.port());
    return url.toString();
}

namespace {

// Through an HTTP proxy the only connection is the one to the proxy: Qt reports its failures as those
// of any connection.
QNetworkReply::NetworkError atProxy(QNetworkReply::NetworkError error, const QNetworkProxy& proxy)
{
    // SOCKS errors pass through unchanged.
    if (proxy.type() != QNetworkProxy::HttpProxy)
        return error;
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QNetworkReply::ProxyConnectionRefusedError;
    case QNetworkReply::HostNotFoundError:
        return QNetworkReply::ProxyNotFoundError;
    case QNetworkReply::RemoteHostClosedError:
        return QNetworkReply::ProxyConnectionClosedError;
    default:
        return error;
    }
}

} // namespace

std::optional<QString> proxyFailureMessage(QNetworkReply::NetworkError error, const QNetworkProxy& proxy)
{
    const char* what = nullptr;
    // Errors are first remapped, so HostNotFoundError through an HTTP proxy ends up as
    // ProxyNotFoundError here.
    switch (atProxy(error, proxy)) {
    case QNetworkReply::ProxyConnectionRefusedError:
        // QT_TRANSLATE_NOOP only marks the text for translation. The lookup happens below, under
        // the same "ProxySettings" context.
        what = QT_TRANSLATE_NOOP("ProxySettings", "代理服务器 %1 拒绝连接");
        break;
    case QNetworkReply::ProxyNotFoundError:
        what = QT_TRANSLATE_NOOP("ProxySettings", "找不到代理服务器 %1");
        break;
    case QNetworkReply::ProxyConnectionClosedError:
        what = QT_TRANSLATE_NOOP("ProxySettings", "代理服务器 %1 中断了连接");
        break;
    case QNetworkReply::ProxyTimeoutError:
        what = QT_TRANSLATE_NOOP("ProxySettings", "代理服务器 %1 没有应答");
        break;
    case QNetworkReply::ProxyAuthenticationRequiredError:
        what = QT_TRANSLATE_NOOP("ProxySettings", "代理服务器 %1 要求身份验证(407),请检查代理的用户名和密码");
        break;
    case QNetworkReply::UnknownProxyError:
        what = QT_TRANSLATE_NOOP("ProxySettings", "代理服务器 %1 出错");
        break;
    default:
        return std::nullopt;
    }
    return QCoreApplication::translate("ProxySettings", what).arg(proxyName(proxy));
}

QList<QNetworkProxy> EnvironmentProxyFactory::queryProxy(const QNetworkProxyQuery& query)
{
    // Always exactly one entry: NoProxy when proxyFor gives nullopt. The environment is read again
    // for every query.
    return {proxyFor(query.url(), ProxyEnvironment::current()).value_or(QNetworkProxy(QNetworkProxy::NoProxy))};
}

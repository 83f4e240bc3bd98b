#pragma once

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QString>
#include <QUrl>
#include <optional>

// The desktop's proxy, read from the environment as curl and browsers read it: http_proxy for http
// addresses, https_proxy for https ones (tunnelled with CONNECT), all_proxy for either when its own is
// not set, and no_proxy for the hosts that are reached directly. Each name is read in lower case,
// then in upper case. A proxy address without a scheme is an HTTP proxy; socks5:// and socks5h://
// name a SOCKS 5 proxy; user and password in the address are sent to the proxy.
struct ProxyEnvironment {
    QString http;
    QString https;
    QString all;
    QString noProxy;

    // The variables of this process, read afresh (a test may change them).
    static ProxyEnvironment current();
};

// The proxy for url, or nullopt to go direct (no proxy set, a host no_proxy lists, or a proxy address
// that cannot be read).
std::optional<QNetworkProxy> proxyFor(const QUrl& url, const ProxyEnvironment& environment);

// no_proxy: entries split by commas or white space; "*" matches every host; a name matches itself and
// its subdomains (a leading dot changes nothing); an entry with ":port" matches that port only; IP
// addresses match exactly. Names are compared without regard to case.
bool bypassesProxy(const QUrl& url, const QString& noProxy);

// The proxy as the user wrote it, without a password: "http://proxy.example:3128".
QString proxyName(const QNetworkProxy& proxy);

// For a failure at the proxy (refused, unreachable, closed, timed out, 407 or any other error of the
// proxy itself), a message that names the proxy and says what went wrong; nullopt for other errors.
// Through an HTTP proxy a refused, unresolved or closed connection is the proxy's, whatever the
// address asked for.
std::optional<QString> proxyFailureMessage(QNetworkReply::NetworkError error, const QNetworkProxy& proxy);

// Gives the network access manager the environment's proxy for every request.
class EnvironmentProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override;
};

/*
 * Finds this process's TCP connections to a server by listing its descriptors under /proc/self/fd
 * and asking each one for its peer. It then shuts down the sockets whose address and port match.
 * The host-name overload first counts the call in a process-wide table keyed by host string and
 * port. It then matches an address literal at once, or resolves a name and matches every address
 * the lookup returns.
 */
#include "core/StuckConnections.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QHostInfo>
#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

struct Peer {
    QHostAddress address;
    quint16 port = 0;
};

// The TCP peer of a file descriptor; no address when it is not a connected internet socket.
Peer peerOf(int fd)
{
    // sockaddr_storage is large enough for any address family, so an IPv6 peer is never cut short.
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;
    const auto* address = reinterpret_cast<const sockaddr*>(&storage);
    // This fails for files, pipes and sockets with no peer; they give an empty Peer, whose port is
    // 0 and whose address is null.
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0)
        return {};
    if (storage.ss_family == AF_INET)
        return {QHostAddress(address), ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port)};
    if (storage.ss_family == AF_INET6)
        return {QHostAddress(address), ntohs(reinterpret_cast<const sockaddr_in6*>(address)->sin6_port)};
    return {};
}

QHash<QPair<QString, quint16>, quint64>& shutDowns()
{
    static QHash<QPair<QString, quint16>, quint64> counts;
    return counts;
}

bool isOneOf(const QHostAddress& address, const QList<QHostAddress>& addresses)
{
    return std::any_of(addresses.begin(), addresses.end(), [&](const QHostAddress& candidate) {
        // The tolerant comparison lets an IPv4 address match the same address written in
        // IPv4-mapped IPv6 form.
        return candidate.isEqual(address, QHostAddress::TolerantConversion);
    });
}

} // namespace

void shutDownConnectionsTo(const QList<QHostAddress>& addresses, quint16 port)
{
    const QStringList descriptors = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString& name : descriptors) {
        const int fd = name.toInt();
        const Peer peer = peerOf(fd);
        // The null check keeps a descriptor without a peer (port 0) from matching a call made for
        // port 0.
        if (peer.port == port && !peer.address.isNull() && isOneOf(peer.address, addresses))
            shutdown(fd, SHUT_RDWR);
    }
}

void shutDownConnectionsTo(const QString& host, quint16 port)
{
    // The count rises before any socket goes down, so a request failing from this shutdown already
    // sees the new count.
    ++shutDowns()[{host, port}];
    const QHostAddress literal(host);
    if (!literal.isNull()) {
        shutDownConnectionsTo(QList<QHostAddress>{literal}, port);
        return;
    }
    // The callback runs later, on the application object's event loop, after this function has
    // returned.
    QHostInfo::lookupHost(host, QCoreApplication::instance(),
                          [port](const QHostInfo& info) { shutDownConnectionsTo(info.addresses(), port); });
}

quint64 shutDownCount(const QString& host, quint16 port) { return shutDowns().value({host, port}); }

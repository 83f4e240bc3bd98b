/*
 * Lets a later launch wake the instance already running: the lock's holder listens on a local
 * socket beside its lock, and a later launch connects, writes one line and leaves. The listener
 * calls launched once for each read that holds that line. tellRunningInstance blocks for up to two
 * seconds to connect and two more to write, and returns false if either times out.
 */
#include "platform/Platform.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace platform {
namespace {

constexpr char LaunchedMessage[] = "launched\n";
constexpr int ConnectWaitMs = 2000;

// Beside the lock, in the user's own runtime folder.
QString channelPath(const QString& key)
{
    QString path = singleInstanceLockPath(key);
    // This assumes the lock path ends in ".lock", so "x.lock" becomes "x.socket".
    path.chop(int(qstrlen(".lock")));
    return path + QStringLiteral(".socket");
}

} // namespace

void listenForLaunches(const QString& key, QObject* owner, std::function<void()> launched)
{
    auto* server = new QLocalServer(owner);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Only the lock's holder listens here: whatever socket lies in the way is a crashed one's.
    const QString path = channelPath(key);
    // Without this step, listen would fail on a leftover socket file.
    QLocalServer::removeServer(path);
    if (!server->listen(path)) {
        delete server;
        return;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server, launched = std::move(launched)] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, launched] {
                // The data is checked for the line anywhere in what has arrived so far.
                if (socket->readAll().contains(LaunchedMessage))
                    launched();
            });
        }
    });
}

bool tellRunningInstance(const QString& key)
{
    QLocalSocket socket;
    socket.connectToServer(channelPath(key));
    if (!socket.waitForConnected(ConnectWaitMs))
        return false;
    socket.write(LaunchedMessage);
    const bool sent = socket.waitForBytesWritten(ConnectWaitMs);
    socket.disconnectFromServer();
    return sent;
}

} // namespace platform

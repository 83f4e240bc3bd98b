#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

// Qt 6.4 reads a response's status line and headers one byte per read() call, inside a single event
// of its network thread, for as long as bytes keep arriving. A server that streams headers for ever
// therefore holds that thread (and every request queued on it) and grows its header buffer without
// bound; aborting the reply cannot reach it, nor can deleting the manager. Shutting the socket down
// underneath makes the next read() see the end of the stream, after which Qt drops the connection
// and frees what it had read.

// Shuts down every TCP connection of this process to one of addresses at port (the file descriptors
// stay open: Qt closes its own). Other requests then under way to the same server and port (or to
// the same proxy) fail with it: shutDownCount tells them why.
void shutDownConnectionsTo(const QList<QHostAddress>& addresses, quint16 port);

// The same for a host name or address literal; a name is resolved first (from Qt's host cache where
// the connection's own lookup left it), so the connections go down a little later.
void shutDownConnectionsTo(const QString& host, quint16 port);

// How often the connections to host and port (as given to shutDownConnectionsTo) have been shut down
// so far: a request that sees the count change while it runs went down with them.
quint64 shutDownCount(const QString& host, quint16 port);

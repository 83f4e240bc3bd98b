/*
 * Serves canned HTTP answers from a local TCP server. Each accepted socket is peeked until a full
 * head and its Content-Length body are buffered. The request is then recorded, its Response is
 * found by a method-and-path key, and answer() writes it according to its kind: a plain body, a
 * cut-off body, a body dripped on a timer, or a generated or endless stream topped up from
 * bytesWritten. The anonymous-namespace helpers parse the head, build the route keys and format
 * the status-and-header block. Sockets delete themselves when they disconnect.
 */
#include "support/TestHttpServer.h"

#include <QProcess>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

const QByteArray HeaderEnd = "\r\n\r\n";

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 500: return "Internal Server Error";
    // Any status missing from this list still gets a non-empty reason phrase, so the status line
    // keeps its three parts.
    default: return "Status";
    }
}

// Qt writes zlib streams but not gzip files; gzip itself is on every Debian system.
QByteArray gzip(const QByteArray& data)
{
    QProcess process;
    // -c writes the result to standard output and -n leaves out the name and time stamp, so the
    // same input always gives the same bytes.
    process.start(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-n")});
    process.write(data);
    process.closeWriteChannel();
    // The whole body is written before the wait. A failure or a ten-second stall ends the test
    // process.
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        qFatal("TestHttpServer: gzip failed");
    return process.readAllStandardOutput();
}

TestHttpServer::Request parseHead(const QByteArray& head)
{
    const QList<QByteArray> lines = head.split('\n');
    // The request line is split on single spaces, method first and target second; a missing part
    // comes back empty from value().
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    TestHttpServer::Request request;
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // colon > 0 skips lines that have no colon or that start with one.
        if (colon > 0)
            request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    return request;
}

QByteArray routeKey(const QByteArray& method, const QByteArray& target)
{
    const qsizetype query = target.indexOf('?');
    // The query is dropped, so "/feed?x=1" and "/feed" share a route. An empty method gives "
    // /feed", the any-method key.
    return method + ' ' + (query < 0 ? target : target.left(query));
}

QByteArray statusAndHeaders(const TestHttpServer::Response& response, qint64 bodyLength)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
        + (response.reason.isEmpty() ? reasonPhrase(response.status) : response.reason) + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    // A negative length leaves Content-Length out; cutOff relies on this so that its body ends
    // with the connection.
    if (bodyLength >= 0)
        head += "Content-Length: " + QByteArray::number(bodyLength) + "\r\n";
    // Connection: close is always sent, and every normal answer disconnects, so no socket carries
    // a second request.
    head += "Connection: close\r\n\r\n";
    return head;
}

} // namespace

TestHttpServer::Response TestHttpServer::Response::ok(const QByteArray& body, const QByteArray& contentType)
{
    Response response;
    response.body = body;
    if (!contentType.isEmpty())
        response.header("Content-Type", contentType);
    return response;
}

TestHttpServer::Response TestHttpServer::Response::withStatus(int status, const QByteArray& body)
{
    // Starts from ok with text/plain, so withStatus(404) gives a 404 with an empty plain-text
    // body.
    Response response = ok(body, "text/plain");
    response.status = status;
    return response;
}

TestHttpServer::Response TestHttpServer::Response::redirect(const QByteArray& location, int status)
{
    // The Location header is appended after the Content-Type that withStatus already set.
    return withStatus(status).header("Location", location);
}

TestHttpServer::Response TestHttpServer::Response::huge(qint64 bytes)
{
    Response response = ok({}, "application/octet-stream");
    // body stays empty; answer() sees generatedBytes and streams that many bytes instead.
    response.generatedBytes = bytes;
    return response;
}

TestHttpServer::Response TestHttpServer::Response::closeWithoutAnswer()
{
    Response response;
    response.kind = Kind::Close;
    return response;
}

TestHttpServer::Response TestHttpServer::Response::neverAnswer()
{
    Response response;
    response.kind = Kind::Silent;
    return response;
}

TestHttpServer::Response TestHttpServer::Response::endlessHeaders()
{
    Response response;
    response.kind = Kind::EndlessHeaders;
    return response;
}

TestHttpServer::Response TestHttpServer::Response::endlessBody()
{
    Response response;
    response.kind = Kind::EndlessBody;
    return response;
}

TestHttpServer::Response& TestHttpServer::Response::header(const QByteArray& name, const QByteArray& value)
{
    headers.append({name, value});
    return *this;
}

TestHttpServer::Response& TestHttpServer::Response::gzipped()
{
    // The body is compressed at the time of the call, so a later cutOff counts compressed bytes.
    body = gzip(body);
    return header("Content-Encoding", "gzip");
}

TestHttpServer::Response& TestHttpServer::Response::dripped(int chunkBytes, int intervalMs)
{
    dripChunkBytes = chunkBytes;
    dripIntervalMs = intervalMs;
    return *this;
}

TestHttpServer::Response& TestHttpServer::Response::cutOff(qint64 kept)
{
    keptBytes = kept;
    return *this;
}

QByteArray TestHttpServer::Request::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

TestHttpServer::TestHttpServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::accept);
    // Port 0 lets the system pick a free port, which port() reads back.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("TestHttpServer: cannot listen on 127.0.0.1: %s", qPrintable(m_server.errorString()));
}

TestHttpServer::~TestHttpServer()
{
    // Sockets go first: closing them must not reach this half-destroyed object.
    m_server.close();
    // The accepted sockets are direct children of m_server, so they can be found here; their
    // signal connections are cut before each one is deleted.
    for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
        socket->disconnect();
        delete socket;
    }
}

QUrl TestHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

QUrl TestHttpServer::refusedUrl()
{
    // The probe takes a free port and then releases it, so nothing is listening on that port when
    // the address is returned.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

void TestHttpServer::route(const QByteArray& path, const Response& response)
{
    // Inserting under an existing key replaces the earlier route.
    m_routes.insert(routeKey({}, path), response);
}

void TestHttpServer::route(const QByteArray& method, const QByteArray& path, const Response& response)
{
    m_routes.insert(routeKey(method, path), response);
}

void TestHttpServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // readyRead can fire several times for one request; readFrom returns early until the
        // request is complete.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // The socket deletes itself once either side closes it, including after the server's own
        // disconnectFromHost.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// Waits until the head and the whole Content-Length body are there, then answers once.
void TestHttpServer::readFrom(QTcpSocket* socket)
{
    // The property keeps a socket from being answered twice when more bytes arrive after the
    // answer.
    if (socket->property("answered").toBool())
        return;
    // peek leaves the bytes in the socket, so a partial request is read again from its start on
    // the next readyRead.
    const QByteArray pending = socket->peek(socket->bytesAvailable());
    const qsizetype headerEnd = pending.indexOf(HeaderEnd);
    if (headerEnd < 0)
        return;
    Request request = parseHead(pending.left(headerEnd));
    const qint64 bodyStart = headerEnd + HeaderEnd.size();
    // A missing or non-numeric Content-Length reads as 0, so the answer waits only for the head.
    const qint64 bodyLength = request.header("Content-Length").toLongLong();
    // For example, a 100-byte head plus the 4 separator bytes and a Content-Length of 20 needs 124
    // buffered bytes before the answer.
    if (pending.size() < bodyStart + bodyLength)
        return;
    socket->setProperty("answered", true);
    // Only now are the bytes consumed: the head and separator are skipped, and exactly bodyLength
    // bytes form the body.
    socket->skip(bodyStart);
    request.body = socket->read(bodyLength);
    m_requests.push_back(request);
    answer(socket, responseFor(request));
    // The signal comes after the request is recorded and the answer queued, so a test waiting on
    // it already finds the request in requests().
    Q_EMIT requestReceived();
}

const TestHttpServer::Response& TestHttpServer::responseFor(const Request& request) const
{
    // A function-local static, so the reference returned for unknown paths stays valid.
    static const Response notFound = Response::withStatus(404, "Not Found");
    // The method's own key is tried before the any-method key, so route("POST", ...) wins over
    // route(...) for a POST.
    for (const QByteArray& key : {routeKey(request.method, request.target), routeKey({}, request.target)}) {
        const auto found = m_routes.constFind(key);
        if (found != m_routes.constEnd())
            return *found;
    }
    return notFound;
}

void TestHttpServer::answer(QTcpSocket* socket, const Response& response)
{
    switch (response.kind) {
    // Silent writes nothing and sets no timer, so the client has to give up on its own. Close
    // writes nothing and just closes the connection.
    case Response::Kind::Silent:
        return;
    case Response::Kind::Close:
        socket->disconnectFromHost();
        return;
    case Response::Kind::EndlessHeaders:
        socket->write("HTTP/1.1 200 OK\r\n");
        // No blank line ever follows, so the client never reaches the end of the head.
        return streamForever(socket, "X-Filler: " + QByteArray(1000, 'x') + "\r\n");
    case Response::Kind::EndlessBody: {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\nTransfer-Encoding: chunked\r\n\r\n");
        const QByteArray data(64 * 1024, 'x');
        // Each piece is one chunk of the chunked encoding: the size in hex (10000 for 65536),
        // CRLF, the data, CRLF. The zero-length chunk that ends the body is never sent.
        return streamForever(socket, QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n");
    }
    case Response::Kind::Answer:
        break;
    }
    // cutOff takes precedence over streaming and dripping: headers without Content-Length, the
    // first keptBytes of the body, then the close.
    if (response.keptBytes >= 0) {
        socket->write(statusAndHeaders(response, -1));
        socket->write(response.body.left(response.keptBytes));
        socket->disconnectFromHost();
        return;
    }
    if (response.generatedBytes > 0)
        return stream(socket, response);
    // The full body length is announced even for a dripped body, so the client sees the body
    // complete only with the last chunk.
    socket->write(statusAndHeaders(response, response.body.size()));
    if (response.dripChunkBytes > 0)
        return drip(socket, response);
    socket->write(response.body);
    socket->disconnectFromHost();
}

void TestHttpServer::streamForever(QTcpSocket* socket, const QByteArray& piece)
{
    auto topUp = [socket, piece] {
        // Writes until 256 KiB are queued; each bytesWritten refills the queue, so memory stays
        // bounded however fast the client reads.
        while (socket->bytesToWrite() < 4 * 64 * 1024)
            socket->write(piece);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    topUp();
}

void TestHttpServer::drip(QTcpSocket* socket, const Response& response)
{
    // The timer is a child of the socket, so it is deleted along with the socket.
    auto* timer = new QTimer(socket);
    timer->setInterval(response.dripIntervalMs);
    connect(timer, &QTimer::timeout, socket,
            [socket, timer, rest = response.body, chunk = response.dripChunkBytes]() mutable {
                socket->write(rest.left(chunk));
                rest.remove(0, chunk);
                if (!rest.isEmpty())
                    return;
                timer->stop();
                socket->disconnectFromHost();
            });
    timer->start();
}

// Keeps a few blocks queued for the client until the generated body is all sent.
void TestHttpServer::stream(QTcpSocket* socket, const Response& response)
{
    static const QByteArray block(64 * 1024, 'x');
    socket->write(statusAndHeaders(response, response.generatedBytes));
    // The count is held by a shared pointer because the same lambda runs on every bytesWritten and
    // must see the decrements.
    auto remaining = std::make_shared<qint64>(response.generatedBytes);
    auto topUp = [socket, remaining] {
        // Once everything is written and the disconnect has started, later bytesWritten signals do
        // nothing.
        if (*remaining == 0)
            return;
        while (*remaining > 0 && socket->bytesToWrite() < 4 * block.size()) {
            // For example, huge(150000) writes 65536, 65536 and then 18928 bytes.
            const qint64 size = std::min<qint64>(*remaining, block.size());
            socket->write(block.constData(), size);
            *remaining -= size;
        }
        if (*remaining == 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    topUp();
}

#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <utility>
#include <vector>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests, listening on a free port from construction on.
// Routes map a path to a canned answer; requests to unknown paths get 404. Every request is
// recorded. Each answer closes its connection ("Connection: close"), so every request arrives on
// a connection of its own.
//
//     TestHttpServer server;
//     server.route("/feed", TestHttpServer::Response::ok(rssBytes, "application/rss+xml; charset=utf-8"));
//     server.route("POST", "/feed", TestHttpServer::Response::withStatus(404));    // the probe fails
//     server.route("/slow", TestHttpServer::Response::ok(rssBytes).dripped(10, 100));
//     request.get(server.url("/feed"), 5000);
//     EXPECT_EQ(server.requests().at(0).header("content-type"), "application/x-www-form-urlencoded");
class TestHttpServer : public QObject {
    Q_OBJECT
public:
    using Header = std::pair<QByteArray, QByteArray>;

    // One canned answer. Build it with a factory, then adjust it with the chained modifiers.
    struct Response {
        // 200 with the body and, unless empty, that Content-Type.
        static Response ok(const QByteArray& body, const QByteArray& contentType = "text/xml; charset=utf-8");
        // Any status with an optional plain-text body.
        static Response withStatus(int status, const QByteArray& body = {});
        // A redirect (301, 302, 307 ...) to a path of this server or to any absolute address.
        static Response redirect(const QByteArray& location, int status = 302);
        // 200 with a generated body of the given size ('x' bytes) streamed as the client reads it,
        // never held in memory as a whole.
        static Response huge(qint64 bytes);
        // Reads the request, then closes the connection without a byte of answer.
        static Response closeWithoutAnswer();
        // Reads the request and keeps the connection open without ever answering.
        static Response neverAnswer();
        // A status line followed by header lines for ever, as fast as the client reads them.
        static Response endlessHeaders();
        // 200 with a chunked body that never ends, as fast as the client reads it.
        static Response endlessBody();

        Response& header(const QByteArray& name, const QByteArray& value);
        // The body is sent gzip-compressed with "Content-Encoding: gzip".
        Response& gzipped();
        // After the headers, the body is sent chunkBytes at a time, one chunk every intervalMs.
        Response& dripped(int chunkBytes, int intervalMs);
        // Only the first keptBytes of the (possibly compressed) body are sent, without a
        // Content-Length: the close of the connection ends it, as when a transfer is cut off.
        Response& cutOff(qint64 keptBytes);

        enum class Kind { Answer, Close, Silent, EndlessHeaders, EndlessBody };
        Kind kind = Kind::Answer;
        int status = 200;
        QByteArray reason; // empty: the usual phrase for the status
        QList<Header> headers;
        QByteArray body;
        qint64 generatedBytes = 0; // > 0: a streamed body of that size instead of `body`
        int dripChunkBytes = 0;    // > 0: the body is dripped
        int dripIntervalMs = 0;
        qint64 keptBytes = -1; // >= 0: the body is cut off there
    };

    // One request as the server read it.
    struct Request {
        QByteArray method;
        QByteArray target; // as sent, with the query if any
        QList<Header> headers;
        QByteArray body;
        // The value of a header, matched without regard to case; empty when absent.
        QByteArray header(const QByteArray& name) const;
    };

    explicit TestHttpServer(QObject* parent = nullptr);
    ~TestHttpServer() override;

    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>" followed by the path ("/feed", "/a?b=c").
    QUrl url(const QString& path) const;
    // An address on 127.0.0.1 where nothing listens: connections to it are refused.
    static QUrl refusedUrl();

    // Answers requests for the path (matched without the query) with any method ...
    void route(const QByteArray& path, const Response& response);
    // ... or with one method only; a method's own route wins over the any-method route.
    void route(const QByteArray& method, const QByteArray& path, const Response& response);

    const std::vector<Request>& requests() const { return m_requests; }

Q_SIGNALS:
    // A complete request has been read and recorded.
    void requestReceived();

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    const Response& responseFor(const Request& request) const;
    static void answer(QTcpSocket* socket, const Response& response);
    static void drip(QTcpSocket* socket, const Response& response);
    static void stream(QTcpSocket* socket, const Response& response);
    // Writes piece after piece for ever, keeping a little ahead of what the client has read.
    static void streamForever(QTcpSocket* socket, const QByteArray& piece);

    QTcpServer m_server;
    QMap<QByteArray, Response> m_routes; // key: "METHOD path", or " path" for any method
    std::vector<Request> m_requests;
};

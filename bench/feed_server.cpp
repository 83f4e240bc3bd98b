// Serves a generated feed on 127.0.0.1 for the benchmarks: prints the port, then answers every
// request for /feed until it is killed. With "endless-body" or "endless-headers" instead of a number
// of items it is a hostile server: the probe (POST) gets 405, the load (GET) a chunked body or
// header lines that never end, as fast as the client reads them.
#include "BenchFeed.h"
#include "support/TestHttpServer.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("60");
    TestHttpServer server;
    using Response = TestHttpServer::Response;
    if (mode == "endless-body" || mode == "endless-headers") {
        server.route("POST", "/feed", Response::withStatus(405));
        server.route("GET", "/feed", mode == "endless-body" ? Response::endlessBody() : Response::endlessHeaders());
    } else {
        server.route("/feed", Response::ok(benchFeed(mode.toInt()), "application/rss+xml; charset=utf-8"));
    }
    std::printf("%d\n", int(server.port()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

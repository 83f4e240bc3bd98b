// Serves a generated feed on 127.0.0.1 for the CPU benchmark: prints the port, then answers every
// request for /feed until it is killed.
#include "BenchFeed.h"
#include "support/TestHttpServer.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? QByteArray(argv[1]).toInt() : 60;
    TestHttpServer server;
    server.route("/feed", TestHttpServer::Response::ok(benchFeed(items), "application/rss+xml; charset=utf-8"));
    std::printf("%d\n", int(server.port()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

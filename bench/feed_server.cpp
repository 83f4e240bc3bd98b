// Serves a generated feed on 127.0.0.1 for the benchmarks: prints the port, then answers every
// request for /feed until it is killed. With "endless-body" or "endless-headers" instead of a number
// of items it is a hostile server: the probe (POST) gets 405, the load (GET) a chunked body or
// header lines that never end, as fast as the client reads them; with "post-endless-body" or
// "post-endless-headers" the probe gets that answer and the load a feed of 60 items. "huge-title"
// serves one item whose title is 15 MB long.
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
    const bool onProbe = mode.startsWith("post-");
    const QByteArray hostile = onProbe ? mode.mid(5) : mode;
    const QByteArray contentType = "application/rss+xml; charset=utf-8";
    if (hostile == "endless-body" || hostile == "endless-headers") {
        const Response answer = hostile == "endless-body" ? Response::endlessBody() : Response::endlessHeaders();
        server.route("POST", "/feed", onProbe ? answer : Response::withStatus(405));
        server.route("GET", "/feed", onProbe ? Response::ok(benchFeed(60), contentType) : answer);
    } else if (mode == "huge-title") {
        const QByteArray title = QByteArray("A title that never ends ").repeated(15 * 1000 * 1000 / 24);
        server.route("/feed",
                     Response::ok("<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel>"
                                  "<title>Huge</title><item><title>"
                                      + title
                                      + "</title><description>Summary"
                                        "</description></item></channel></rss>",
                                  contentType));
    } else {
        server.route("/feed", Response::ok(benchFeed(mode.toInt()), contentType));
    }
    std::printf("%d\n", int(server.port()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

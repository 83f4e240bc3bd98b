// Fetches one address over and over, as the bar does, and prints the resident memory after each
// fetch: "fetch N rss_kib R". Against a server whose headers never end (bench_feed_server
// endless-headers) it shows what each fetch cut at its header deadline leaves behind.
//   bench_fetch URL ROUNDS [HEADER_DEADLINE_MS]
#include "core/HttpRequest.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <cstdio>

namespace {

long residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_fetch URL ROUNDS [HEADER_DEADLINE_MS]\n");
        return 2;
    }
    const QUrl url(QString::fromLocal8Bit(argv[1]));
    const int rounds = QByteArray(argv[2]).toInt();
    for (int round = 1; round <= rounds; ++round) {
        HttpRequest request;
        if (argc > 3)
            request.setHeaderDeadline(QByteArray(argv[3]).toInt());
        QEventLoop loop;
        QObject::connect(&request, &HttpRequest::finished, &loop, &QEventLoop::quit);
        request.get(url, 60000);
        loop.exec();
        QTimer::singleShot(500, &loop, &QEventLoop::quit); // Qt drops the shut connection meanwhile
        loop.exec();
        std::printf("fetch %d rss_kib %ld %s\n", round, residentKib(), qPrintable(request.errorString()));
        std::fflush(stdout);
    }
    return 0;
}

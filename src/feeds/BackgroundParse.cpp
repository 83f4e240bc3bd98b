#include "feeds/BackgroundParse.h"

#include "core/WorkerThreads.h"

#include <QtConcurrent/qtconcurrenttask.h>

QFuture<ParsedFeed> parseFeedInBackground(const QByteArray& bytes, const QString& httpCharset, const QUrl& address)
{
    // Behind the jobs already queued that put titles on the strip: one stream parses its next feeds
    // while the first are measured.
    constexpr int BehindOtherJobs = -1;
    return QtConcurrent::task([bytes, httpCharset, address] {
               ParsedFeed parsed;
               parsed.result = parseFeed(bytes, httpCharset, address, &parsed.diagnosis);
               return parsed;
           })
        .onThreadPool(workerThreads())
        .withPriority(BehindOtherJobs)
        .spawn();
}

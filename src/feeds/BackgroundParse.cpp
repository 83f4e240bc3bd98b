#include "feeds/BackgroundParse.h"

#include "core/WorkerThreads.h"

#include <QtConcurrent/QtConcurrentRun>

QFuture<ParsedFeed> parseFeedInBackground(const QByteArray& bytes, const QString& httpCharset, const QUrl& address)
{
    return QtConcurrent::run(&workerThreads(), [bytes, httpCharset, address] {
        ParsedFeed parsed;
        parsed.result = parseFeed(bytes, httpCharset, address, &parsed.diagnosis);
        return parsed;
    });
}

#include "core/WorkerThreads.h"

#include <QThread>
#include <QThreadPool>

QThreadPool& workerThreads()
{
    QThreadPool* pool = QThreadPool::globalInstance(); // the application waits for its jobs as it ends
    pool->setThreadPriority(QThread::IdlePriority);    // for the threads it starts from now on
    return *pool;
}

#include "ticker/TitleMeasurement.h"

#include "core/WorkerThreads.h"

#include <QFontMetrics>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Runs on a worker. The font is built there anew from its description, so that the worker shares no
// font data with the user-interface thread, which goes on painting in the same font.
void measureTitles(QPromise<TitleWidths>& promise, const std::vector<QString>& titles, const QString& fontDescription)
{
    QFont font(QStringList(), -1); // a font of its own, not a copy of the application's
    font.fromString(fontDescription);
    const QFontMetrics metrics(font);
    TitleWidths widths{fontDescription, {}};
    widths.pixels.reserve(titles.size());
    for (const QString& title : titles) {
        if (promise.isCanceled())
            return;
        widths.pixels.push_back(metrics.horizontalAdvance(title));
    }
    promise.addResult(std::move(widths));
}

} // namespace

// A job uses the font system, which must not end before it does: the application may end next.
TitleMeasurement::~TitleMeasurement()
{
    cancel();
    for (QFuture<TitleWidths>& job : m_dropped)
        job.waitForFinished();
}

void TitleMeasurement::start(const FeedResult& result, const QFont& font)
{
    cancel();
    m_result = result;
    std::vector<QString> titles;
    titles.reserve(result.items.size());
    for (const FeedItem& item : result.items)
        titles.push_back(item.title);
    m_job = std::make_unique<QFutureWatcher<TitleWidths>>(this);
    connect(m_job.get(), &QFutureWatcherBase::finished, this, &TitleMeasurement::onFinished);
    m_job->setFuture(QtConcurrent::run(&workerThreads(), measureTitles, std::move(titles), font.toString()));
}

void TitleMeasurement::cancel()
{
    if (m_job) {
        m_job->cancel(); // the worker stops at its next title
        m_dropped.push_back(m_job->future());
    }
    m_job.reset();
    m_result = FeedResult();
    std::erase_if(m_dropped, [](const QFuture<TitleWidths>& job) { return job.isFinished(); });
}

void TitleMeasurement::onFinished()
{
    const TitleWidths widths = m_job->result();
    m_job.release()->deleteLater(); // it is still delivering this signal; its parent frees it at the latest
    const FeedResult result = std::move(m_result);
    m_result = FeedResult();
    Q_EMIT measured(result, widths);
}

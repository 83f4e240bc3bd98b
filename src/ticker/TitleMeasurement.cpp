#include "ticker/TitleMeasurement.h"

#include "core/WorkerThreads.h"

#include <QFontMetrics>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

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
    const std::vector<FeedItem>& items = result.items;
    const size_t count = items.size();
    const size_t parts = count >= SplitFrom ? size_t(std::max(1, workerThreads().maxThreadCount())) : 1;
    for (size_t part = 0; part < parts; ++part) {
        std::vector<QString> titles;
        for (size_t i = count * part / parts; i < count * (part + 1) / parts; ++i)
            titles.push_back(items[i].title);
        m_parts << QtConcurrent::run(&workerThreads(), measureTitles, std::move(titles), font.toString());
    }
    m_job = std::make_unique<QFutureWatcher<Parts>>(this);
    connect(m_job.get(), &QFutureWatcherBase::finished, this, &TitleMeasurement::onFinished);
    m_job->setFuture(QtFuture::whenAll(m_parts.begin(), m_parts.end()));
}

void TitleMeasurement::cancel()
{
    for (QFuture<TitleWidths>& part : m_parts) {
        part.cancel(); // the worker stops at its next title
        m_dropped.push_back(part);
    }
    m_parts.clear();
    m_job.reset();
    m_result = FeedResult();
    std::erase_if(m_dropped, [](const QFuture<TitleWidths>& job) { return job.isFinished(); });
}

void TitleMeasurement::onFinished()
{
    TitleWidths widths;
    for (const QFuture<TitleWidths>& part : std::as_const(m_parts)) {
        const TitleWidths measured = part.result();
        widths.font = measured.font;
        widths.pixels.insert(widths.pixels.end(), measured.pixels.begin(), measured.pixels.end());
    }
    m_parts.clear();
    m_job.release()->deleteLater(); // it is still delivering this signal; its parent frees it at the latest
    const FeedResult result = std::move(m_result);
    m_result = FeedResult();
    Q_EMIT measured(result, widths);
}

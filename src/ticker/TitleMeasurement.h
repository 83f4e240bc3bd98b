#pragma once

#include "feeds/FeedItem.h"

#include <QFont>
#include <QFutureWatcher>
#include <QObject>
#include <memory>
#include <vector>

// The widths of a feed's titles in one font.
struct TitleWidths {
    QString font;              // QFont::toString() of the font they were measured in
    std::vector<int> pixels;   // one for each title, in document order
};

// Measures the titles of a fetched feed on worker threads, since measuring is most of laying out a
// large feed and the strip goes on moving meanwhile, and hands the items and their widths back on
// the user-interface thread. Many titles (one stream of several feeds) are measured in parts, one for
// each worker thread. A cancel, a newer start or the end of this object drops the job in hand: a
// late result is never reported. No job outlives this object.
class TitleMeasurement : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TitleMeasurement() override;

    void start(const FeedResult& result, const QFont& font);
    void cancel();
    bool isRunning() const { return m_job != nullptr; }

    // From this many titles on, the measuring is split among the worker threads.
    static constexpr size_t SplitFrom = 600;

Q_SIGNALS:
    void measured(const FeedResult& result, const TitleWidths& widths);

private:
    void onFinished();

    using Parts = QList<QFuture<TitleWidths>>;

    FeedResult m_result;
    Parts m_parts;                          // of the job in hand, in the titles' order
    std::unique_ptr<QFutureWatcher<Parts>> m_job; // all of them
    std::vector<QFuture<TitleWidths>> m_dropped; // cancelled parts that may still be running
};

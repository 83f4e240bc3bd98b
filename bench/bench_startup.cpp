// Start to first painted bar: starts the program the way its main() does from the program folder
// FOLDER and prints the milliseconds from START_NS (the wall clock in ns just before this process
// was started) until the strip's first paint has been handed to the X server.
//   bench_startup FOLDER START_NS
#include "BarHarness.h"
#include "platform/Platform.h"
#include "core/Seams.h"
#include "app/Startup.h"
#include "ticker/Ticker.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <cstdlib>

namespace {

// Reports once the first paint of the strip is over; the backing store flushes it before the next
// zero timer runs.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(qint64 startNs) : m_startNs(startNs) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("titleStrip") && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] {
                const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
                print("start_to_first_paint_ms", (nowNs - m_startNs) / 1e6);
                std::_Exit(0); // the figure is out; tearing the bar down is not part of it
            });
        }
        return false;
    }

private:
    qint64 m_startNs;
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        fail("usage: bench_startup FOLDER START_NS");
    const QString folder = QString::fromLocal8Bit(argv[1]);
    FirstPaint firstPaint(QByteArray(argv[2]).toLongLong());

    platform::configureDisplayConnection();
    QApplication app(argc, argv);
    app.installEventFilter(&firstPaint);
    QApplication::setApplicationName(QStringLiteral("quorvalen"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installDesktopServices();
    seams::setProgramFolder(folder);
    Ticker ticker;
    if (runStartup(ticker, {}, folder + QStringLiteral("/quorvalen")) == StartupResult::Ended)
        fail("the program ended at start-up");
    return QApplication::exec();
}

#include "app/Startup.h"
#include "app/Wiring.h"
#include "platform/Platform.h"
#include "ticker/Ticker.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::configureDisplayConnection();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvalen"));
    QApplication::setQuitOnLastWindowClosed(false); // the tray keeps the program alive
    platform::installDesktopServices();

    Ticker ticker;
    Wiring wiring(ticker);
    const QStringList arguments = QApplication::arguments().mid(1);
    if (runStartup(ticker, arguments, QApplication::applicationFilePath()) == StartupResult::Ended)
        return 0;
    return QApplication::exec();
}

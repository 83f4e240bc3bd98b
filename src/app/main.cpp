#include "app/Startup.h"
#include "app/Wiring.h"
#include "core/FileLocations.h"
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
    seams::setFolders(filelocations::locate(QApplication::applicationFilePath()));
    if (runStartup(ticker, arguments, seams::settingsFolder()) == StartupResult::Ended)
        return 0;
    return QApplication::exec();
}

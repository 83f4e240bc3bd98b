/*
 * Reads the arguments twice: from argv first, so that a print-only command runs without a display,
 * and again from what QApplication leaves once it has taken its own options. A plain run then
 * makes the ticker and its wiring, sets the folders, and enters the event loop unless start-up
 * ended the process.
 */
#include "app/Commands.h"
#include "core/FileLocations.h"
#include "core/Language.h"
#include "platform/Platform.h"
#include "app/Startup.h"
#include "ticker/Ticker.h"
#include "app/Wiring.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::returnLargeBuffersAtOnce();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine line = parseCommandLine(arguments);
    if (line.command != Command::Run && !mayHoldQtOptions(line, arguments))
        return runCommand(line, arguments, argc, argv); // before any display is opened

    platform::configureDisplayConnection();
    QApplication app(argc, argv);
    language::installForUser();
    // The application has taken the options it knows (-style, -display ...); the rest are ours.
    const QStringList ours = QApplication::arguments().mid(1);
    line = parseCommandLine(ours);
    if (line.command != Command::Run)
        return runCommand(line, ours, argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvalen"));
    QApplication::setQuitOnLastWindowClosed(false); // the tray keeps the program alive
    platform::installDesktopServices();

    Ticker ticker;
    Wiring wiring(ticker);
    // Set before runStartup, which takes its instance key and every file path from the settings
    // folder.
    seams::setFolders(filelocations::locate(QApplication::applicationFilePath()));
    if (runStartup(ticker, line.arguments, seams::settingsFolder()) == StartupResult::Ended)
        return 0;
    return QApplication::exec();
}

#include "app/Startup.h"
#include "platform/Platform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The bar needs global positioning and screen-edge struts, which only X11 offers (also under
    // XWayland), so prefer xcb unless the user chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qgetenv("XDG_SESSION_TYPE") == "wayland")
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvalen"));
    QApplication::setQuitOnLastWindowClosed(false); // the tray keeps the program alive
    platform::installDesktopServices();

    const QStringList arguments = QApplication::arguments().mid(1);
    if (runStartup(arguments, QApplication::applicationFilePath()) == StartupResult::Ended)
        return 0;
    return QApplication::exec();
}

#include "app/Wiring.h"

#include "ticker/BarRequests.h"
#include "tray/frmTrayI.h"

#include <QObject>

void connectWindows()
{
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    BarRequests& bar = barRequests();
    QObject::connect(&bar, &BarRequests::trayHostRequested, &bar, [] {
        loadTray();
    });
}

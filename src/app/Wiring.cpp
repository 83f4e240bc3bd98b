#include "app/Wiring.h"

#include "feededit/frmrss.h"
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
    QObject::connect(&bar, &BarRequests::feedEditorRequested, &bar, &openFeedEditor);
    QObject::connect(&bar, &BarRequests::trayHostRequested, &bar, [] {
        if (loadedTray())
            return;
        frmTrayI& tray = loadTray();
        QObject::connect(&tray, &frmTrayI::feedEditorRequested, &tray, &openFeedEditor);
    });
}

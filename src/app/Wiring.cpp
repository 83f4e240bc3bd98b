#include "app/Wiring.h"

#include "feededit/frmrss.h"
#include "settings/frmconfig.h"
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
    QObject::connect(&bar, &BarRequests::settingsRequested, &bar, &openSettingsDialog);
    QObject::connect(&bar, &BarRequests::trayHostRequested, &bar, [] {
        if (loadedTray())
            return;
        frmTrayI& tray = loadTray();
        QObject::connect(&tray, &frmTrayI::feedEditorRequested, &tray, &openFeedEditor);
        QObject::connect(&tray, &frmTrayI::settingsRequested, &tray, &openSettingsDialog);
        QObject::connect(&tray, &frmTrayI::settingsCloseRequested, &tray, &closeSettingsDialog);
    });
}

#include "app/Wiring.h"

#include "feededit/frmrss.h"
#include "settings/frmconfig.h"
#include "ticker/Ticker.h"
#include "tray/frmTrayI.h"

Wiring::Wiring(Ticker& ticker) : m_ticker(ticker)
{
    connect(&ticker, &Ticker::feedEditorRequested, this, &openFeedEditor);
    connect(&ticker, &Ticker::settingsRequested, this, [this] { openSettingsDialog(m_ticker); });
    connect(&ticker, &Ticker::trayHostRequested, this, &Wiring::loadTray);
}

Wiring::~Wiring() { delete m_tray.data(); }

frmTrayI* Wiring::tray() const { return m_tray; }

void Wiring::loadTray()
{
    if (m_tray)
        return;
    m_tray = new frmTrayI(m_ticker);
    m_tray->Load();
    connect(m_tray, &frmTrayI::feedEditorRequested, this, &openFeedEditor);
    connect(m_tray, &frmTrayI::settingsRequested, this, [this] { openSettingsDialog(m_ticker); });
    connect(m_tray, &frmTrayI::settingsCloseRequested, this, &closeSettingsDialog);
}

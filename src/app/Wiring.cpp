#include "app/Wiring.h"

#include "settings/SettingsDialog.h"
#include "feededit/FeedEditor.h"
#include "tray/TrayHost.h"
#include "platform/Platform.h"
#include "ticker/Ticker.h"

namespace {

// An open dialog comes to the front with the keyboard focus. The window manager may have minimised
// it (openbox offers that whatever the dialog asks for), and without a taskbar the user could not
// bring it back: it is restored first.
void bringForward(QWidget* dialog)
{
    dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

Wiring::Wiring(Ticker& ticker) : m_ticker(ticker)
{
    connect(&ticker, &Ticker::feedEditorRequested, this, &Wiring::openFeedEditor);
    connect(&ticker, &Ticker::settingsRequested, this, &Wiring::openSettingsDialog);
    connect(&ticker, &Ticker::trayHostRequested, this, &Wiring::loadTray);
}

Wiring::~Wiring()
{
    delete m_settingsDialog.data();
    delete m_feedEditor.data();
    delete m_tray.data();
}

TrayHost* Wiring::tray() const { return m_tray; }

void Wiring::loadTray()
{
    if (m_tray)
        return;
    m_tray = new TrayHost(m_ticker);
    m_tray->showIcon();
    connect(m_tray, &TrayHost::feedEditorRequested, this, &Wiring::openFeedEditor);
    connect(m_tray, &TrayHost::settingsRequested, this, &Wiring::openSettingsDialog);
    connect(m_tray, &TrayHost::settingsCloseRequested, this, &Wiring::closeSettingsDialog);
}

void Wiring::openSettingsDialog()
{
    if (!settingsDialog()) {
        m_settingsDialog = new SettingsDialog(m_ticker);
        platform::setStaysOnTop(m_settingsDialog, true);
    }
    bringForward(m_settingsDialog);
}

void Wiring::closeSettingsDialog()
{
    if (SettingsDialog* open = settingsDialog())
        open->close();
}

// A closed dialog waits for its deletion; it counts as unloaded.
SettingsDialog* Wiring::settingsDialog() const
{
    return m_settingsDialog && !m_settingsDialog->isClosed() ? m_settingsDialog.data() : nullptr;
}

void Wiring::openFeedEditor()
{
    if (!feedEditor()) {
        m_feedEditor = new FeedEditor;
        platform::setStaysOnTop(m_feedEditor, true);
    } else if (!m_feedEditor->isActiveWindow()) {
        m_feedEditor->reloadFeedList();
    }
    bringForward(m_feedEditor);
}

// A closed editor is on its way to deletion.
FeedEditor* Wiring::feedEditor() const
{
    return m_feedEditor && m_feedEditor->isVisible() ? m_feedEditor.data() : nullptr;
}

#pragma once

#include <QObject>
#include <QPointer>

class Ticker;
class TrayHost;
class SettingsDialog;
class FeedEditor;

// Connects the windows of the libraries that cannot see each other: the ticker's and the tray's
// requests for the tray host, the feed address editor and the settings dialog. It owns the one tray
// host, loaded by the bar's load step on first use and never unloaded before the exit, and the one
// settings dialog and feed editor while they are open.
class Wiring : public QObject {
    Q_OBJECT
public:
    explicit Wiring(Ticker& ticker);
    // Frees the tray host and the dialogs still open.
    ~Wiring() override;

    // The tray host, or nullptr before the bar's first load and after the exit.
    TrayHost* tray() const;

    // Opens the one settings dialog, modeless and above other windows, or brings the open one forward.
    void openSettingsDialog();
    // Unloads the open settings dialog; nothing when none is open.
    void closeSettingsDialog();
    // The open settings dialog, or nullptr.
    SettingsDialog* settingsDialog() const;

    // Opens the one feed address editor, modeless and above other windows, or brings the open one
    // forward (which reloads its tree).
    void openFeedEditor();
    // The open feed address editor, or nullptr.
    FeedEditor* feedEditor() const;

private:
    void loadTray();

    Ticker& m_ticker;
    QPointer<TrayHost> m_tray;
    QPointer<SettingsDialog> m_settingsDialog;
    QPointer<FeedEditor> m_feedEditor;
};

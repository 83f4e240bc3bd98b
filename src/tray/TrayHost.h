#pragma once

#include "core/TickTimer.h"

#include <QWidget>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class Ticker;

// The hidden tray host. It lives for the whole run: it owns the notification-area icon and its menu
// and runs the schedule on its one-second timer; what the bar does (show, hide, the custom prompt, and
// the fades that take it there) it asks of the Ticker. Windows of other libraries (the feed editor,
// the settings dialog) are reached through its signals, which the application connects. The menu's
// entries are actions named by their role ("showHideAction", "alwaysOnTopAction" ...).
class TrayHost : public QWidget {
    Q_OBJECT
public:
    explicit TrayHost(Ticker& ticker);
    ~TrayHost() override;

    // Hides this host window and shows the icon, as soon as a notification area exists.
    void showIcon();

    // The schedule's one-second tick: the custom prompt or the timed display when they are due.
    void onScheduleTick();

Q_SIGNALS:
    void feedEditorRequested();
    void settingsRequested();
    // Exit closes the settings dialog first.
    void settingsCloseRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenu();
    // Captions and check marks as the menu shows them when it opens.
    void refreshMenu();
    void showShowHideCaption(bool shown);

    // --- menu commands ---
    void onShowHideTriggered();
    void onFeedEditorTriggered();
    void onKeyboardTriggered();     // the keyboard to the bar (shown first when hidden)
    void onClickThroughTriggered(); // the entry's check mark is the state
    void onAlwaysOnTopTriggered();  // saved to config.xml
    void onAutostartTriggered();    // start with the desktop session on or off
    void onSettingsTriggered();
    void onExitTriggered();

    Ticker& m_ticker;
    QSystemTrayIcon* m_trayIcon = nullptr;
    QTimer* m_trayWatch = nullptr; // waits for a notification area that is not there yet
    QMenu* m_menu = nullptr;
    // The entries whose caption or check mark changes; the others only call their command.
    QAction* m_showHideAction = nullptr;
    QAction* m_clickThroughAction = nullptr;
    QAction* m_alwaysOnTopAction = nullptr;
    QAction* m_autostartAction = nullptr;
    TickTimer m_scheduleTimer{1000, true};
};

// The autostart entry's value name and its data: this program with "/start".
inline constexpr const char* AutostartValueName = "quorvalen";
QString autostartData();

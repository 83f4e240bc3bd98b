#pragma once

#include "core/TickTimer.h"

#include <QWidget>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class Ticker;

// The hidden tray host. It lives for the whole run: it owns the notification-area icon and its menu
// and runs the schedule on Timer2; what the bar does (show, hide, the custom prompt, and the fades
// that take it there) it asks of the Ticker. Windows of other libraries (the feed editor, the
// settings dialog) are reached through its signals, which the application connects.
class TrayHost : public QWidget {
    Q_OBJECT
public:
    explicit TrayHost(Ticker& ticker);
    ~TrayHost() override;

    // Adds the icon (as soon as a notification area exists).
    void Load();

    // --- menu commands ---
    void onShowHideTriggered();
    void onFeedEditorTriggered();
    void onKeyboardTriggered();     // the keyboard to the bar (shown first when hidden)
    void onClickThroughTriggered(); // the entry's check mark is the state
    void onAlwaysOnTopTriggered();  // saved to config.xml
    void onAutostartTriggered();    // start with the desktop session on or off
    void onSettingsTriggered();
    void onExitTriggered();

    // Captions and check marks as the menu shows them when it opens.
    void refreshMenu();
    void showShownCaption(bool shown);
    // The schedule's one-second tick.
    void onSecondTick();

    QSystemTrayIcon* trayIcon = nullptr;
    QMenu* asdfa = nullptr;
    QAction* munshow = nullptr;
    QAction* mnureg = nullptr;
    QAction* mnukeys = nullptr;
    QAction* munyywx = nullptr;
    QAction* mnutop = nullptr;
    QAction* mnustart = nullptr;
    QAction* mnuconfig = nullptr;
    QAction* mnuExit = nullptr;
    TickTimer Timer2{1000, true};

Q_SIGNALS:
    void feedEditorRequested();
    void settingsRequested();
    // Exit closes the settings dialog first.
    void settingsCloseRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenu();
    void showIconWhenPossible();

    Ticker& m_ticker;
    QTimer* m_trayWatch = nullptr;
};

// The autostart entry's value name and its data: this program with "/start".
inline constexpr const char* AutostartValueName = "quorvalen";
QString autostartData();

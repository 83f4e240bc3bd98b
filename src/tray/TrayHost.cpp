/*
 * Runs the tray side of the program. It builds the icon and its menu and keeps the menu's captions
 * and check marks in step with the Ticker and the saved settings. Menu commands and the one-second
 * schedule tick become calls on the Ticker or signals to the application. The autostart entry is a
 * registry value whose presence is the state, and its data comes from autostartData. Exit tears
 * down in order and then ends the process.
 */
#include "tray/TrayHost.h"

#include "platform/Platform.h"
#include "core/RuntimeState.h"
#include "tray/Schedule.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "ticker/Ticker.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

// The tray's pictures are resources of this static library.
static void initTrayResources()
{
    // A function-local static runs the resource initialisation once, however many hosts are built.
    static const bool done = [] {
        Q_INIT_RESOURCE(tray_images);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

// Only marked for translation here, under the TrayHost context, so that tr() in this class can
// translate them wherever the caption is switched.
const char* const ShowCaption = QT_TRANSLATE_NOOP("TrayHost", "显示新闻(&S)");
const char* const HideCaption = QT_TRANSLATE_NOOP("TrayHost", "隐藏新闻(&S)");

// The object name lets tests and tools find the entry; triggered calls the given member on tray,
// and a checkable entry flips its own mark before that call.
QAction* addEntry(QMenu* menu, const char* name, const QString& caption, void (TrayHost::*command)(),
                  TrayHost* tray, bool checkable = false)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    QObject::connect(action, &QAction::triggered, tray, command);
    return action;
}

} // namespace

QString autostartData()
{
    // The program's own path with /start, in the platform's autostart form.
    return platform::autostartCommand(seams::executablePath(), QStringLiteral("/start"));
}

TrayHost::TrayHost(Ticker& ticker) : m_ticker(ticker)
{
    initTrayResources();
    setObjectName(QStringLiteral("TrayHost"));
    setWindowTitle(QStringLiteral("Ondravi"));
    createMenu();
    QIcon icon;
    // One picture per size, so the platform can pick the one fitting its tray.
    for (int size : {16, 22, 32, 48})
        icon.addFile(QStringLiteral(":/tray/tray-%1.png").arg(size), QSize(size, size));
    m_trayIcon = new QSystemTrayIcon(icon, this);
    m_trayIcon->setToolTip(QStringLiteral("Ondravi"));
    m_trayIcon->setContextMenu(m_menu);
    // Double-clicking the icon does the same as the Show/Hide entry.
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            onShowHideTriggered();
    });
    connect(&m_scheduleTimer, &TickTimer::tick, this, &TrayHost::onScheduleTick);
    // The Ticker reads the click-through state from this entry's check mark whenever it needs it.
    m_ticker.setClickThroughSource([this] { return m_clickThroughAction->isChecked(); });
}

// Clears the source so the Ticker never calls the lambda of a destroyed host.
TrayHost::~TrayHost() { m_ticker.setClickThroughSource({}); }

void TrayHost::createMenu()
{
    m_menu = new QMenu(QStringLiteral("menu"), this);
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    m_showHideAction = addEntry(m_menu, "showHideAction", tr(ShowCaption), &TrayHost::onShowHideTriggered, this);
    addEntry(m_menu, "keyboardAction", tr("用键盘浏览新闻(&K)"), &TrayHost::onKeyboardTriggered, this);
    addEntry(m_menu, "feedEditorAction", tr("更改新闻地址(&R)"), &TrayHost::onFeedEditorTriggered, this);
    m_clickThroughAction =
        addEntry(m_menu, "clickThroughAction", tr("有影无形(&H)"), &TrayHost::onClickThroughTriggered, this, true);
    m_alwaysOnTopAction =
        addEntry(m_menu, "alwaysOnTopAction", tr("始终在最前端(&T)"), &TrayHost::onAlwaysOnTopTriggered, this, true);
    m_autostartAction =
        addEntry(m_menu, "autostartAction", tr("开机时启动(&A)"), &TrayHost::onAutostartTriggered, this, true);
    addEntry(m_menu, "settingsAction", tr("设置(&C)"), &TrayHost::onSettingsTriggered, this);
    addEntry(m_menu, "exitAction", tr("退出(&X)"), &TrayHost::onExitTriggered, this);
    // Marks are refreshed each time the menu opens, since the registry or the settings may have
    // changed meanwhile.
    connect(m_menu, &QMenu::aboutToShow, this, &TrayHost::refreshMenu);
    // Keeps the Show/Hide caption right even while the menu is open.
    connect(&m_ticker, &Ticker::shownChanged, this, &TrayHost::showShowHideCaption);
}

// Without a notification area yet (a panel that starts after us), the icon is added as soon as one
// appears; the program works without it meanwhile.
void TrayHost::showIcon()
{
    hide();
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_trayIcon->show();
        return;
    }
    // Created once; a second call only restarts the same two-second poll.
    if (!m_trayWatch) {
        m_trayWatch = new QTimer(this);
        connect(m_trayWatch, &QTimer::timeout, this, [this] {
            if (!QSystemTrayIcon::isSystemTrayAvailable())
                return;
            m_trayWatch->stop();
            m_trayIcon->show();
        });
    }
    m_trayWatch->start(2000);
}

void TrayHost::showShowHideCaption(bool shown) { m_showHideAction->setText(tr(shown ? HideCaption : ShowCaption)); }

void TrayHost::refreshMenu()
{
    showShowHideCaption(m_ticker.tickerShown());
    QString autostart;
    // A missing value leaves the string empty, which reads as autostart off.
    platform::ReadRegistryString(QLatin1String(AutostartValueName), autostart);
    m_autostartAction->setChecked(!autostart.isEmpty());
    m_alwaysOnTopAction->setChecked(settings().alwaysOnTop);
}

void TrayHost::onShowHideTriggered() { m_ticker.toggleShown(); }

void TrayHost::onFeedEditorTriggered() { Q_EMIT feedEditorRequested(); }

void TrayHost::onKeyboardTriggered() { m_ticker.focusBar(); }

void TrayHost::onClickThroughTriggered()
{
    // The action has already toggled its own check mark.
    m_ticker.setClickThrough(m_clickThroughAction->isChecked() ? 0 : 1);
}

// The setting holds for this run either way; a file that cannot keep it is said so.
void TrayHost::onAlwaysOnTopTriggered()
{
    // Flips the saved setting. Only a failed save is reported, and the flag still takes effect for
    // this run.
    if (m_ticker.setAlwaysOnTop(!settings().alwaysOnTop) == SettingsWrite::SaveFailed)
        seams::showMessage(saveFailedMessage(), MessageIcon::Exclamation);
}

void TrayHost::onAutostartTriggered()
{
    const QString name = QLatin1String(AutostartValueName);
    QString current;
    platform::ReadRegistryString(name, current);
    // Toggles by presence: no value means write one, any value means delete it.
    const bool changed = current.isEmpty() ? platform::WriteRegistryString(name, autostartData())
                                           : platform::DeleteRegistryValue(name);
    if (changed)
        return;
    // The checkable entry has already flipped its mark, so on failure it is set back.
    m_autostartAction->setChecked(!current.isEmpty()); // the mark shows what will happen at the next start
    seams::showMessage(tr("无法写入自动启动项(%1),随系统启动没有更改!").arg(platform::autostartFolder()),
                       MessageIcon::Exclamation);
}

void TrayHost::onSettingsTriggered() { Q_EMIT settingsRequested(); }

void TrayHost::onExitTriggered()
{
    // The icon goes first so nothing can be clicked while the popup, the bar and this host are
    // torn down.
    m_trayIcon->hide();
    Q_EMIT settingsCloseRequested();
    m_ticker.unloadPopup();
    m_ticker.unloadBar();
    hide();
    deleteLater();
    seams::endProcess(0); // also ends a fade-out that the bar's close may have started
}

void TrayHost::closeEvent(QCloseEvent* event)
{
    // The close is refused and turned into a full exit, so the host never closes alone while the
    // process runs on.
    event->ignore();
    onExitTriggered();
}

void TrayHost::onScheduleTick()
{
    // The time comes through seams, so tests can set it.
    switch (scheduleTick(settings(), state(), seams::now().time())) {
    case ScheduleAction::CustomPrompt:
        m_ticker.showCustomPrompt();
        break;
    case ScheduleAction::ShowBar:
        m_ticker.showBar();
        break;
    case ScheduleAction::Nothing:
        break;
    }
}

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
    static const bool done = [] {
        Q_INIT_RESOURCE(tray_images);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

const char* const ShowCaption = QT_TRANSLATE_NOOP("TrayHost", "显示新闻(&S)");
const char* const HideCaption = QT_TRANSLATE_NOOP("TrayHost", "隐藏新闻(&S)");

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
    return platform::autostartCommand(seams::executablePath(), QStringLiteral("/start"));
}

TrayHost::TrayHost(Ticker& ticker) : m_ticker(ticker)
{
    initTrayResources();
    setObjectName(QStringLiteral("TrayHost"));
    setWindowTitle(QStringLiteral("Ondravi"));
    createMenu();
    QIcon icon;
    for (int size : {16, 22, 32, 48})
        icon.addFile(QStringLiteral(":/tray/tray-%1.png").arg(size), QSize(size, size));
    trayIcon = new QSystemTrayIcon(icon, this);
    trayIcon->setToolTip(QStringLiteral("Ondravi"));
    trayIcon->setContextMenu(asdfa);
    connect(trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            onShowHideTriggered();
    });
    connect(&Timer2, &TickTimer::tick, this, &TrayHost::onSecondTick);
    m_ticker.setClickThroughSource([this] { return munyywx->isChecked(); });
}

TrayHost::~TrayHost() { m_ticker.setClickThroughSource({}); }

void TrayHost::createMenu()
{
    asdfa = new QMenu(QStringLiteral("menu"), this);
    asdfa->setObjectName(QStringLiteral("asdfa"));
    munshow = addEntry(asdfa, "munshow", tr(ShowCaption), &TrayHost::onShowHideTriggered, this);
    mnukeys = addEntry(asdfa, "mnukeys", tr("用键盘浏览新闻(&K)"), &TrayHost::onKeyboardTriggered, this);
    mnureg = addEntry(asdfa, "mnureg", tr("更改新闻地址(&R)"), &TrayHost::onFeedEditorTriggered, this);
    munyywx = addEntry(asdfa, "munyywx", tr("有影无形(&H)"), &TrayHost::onClickThroughTriggered, this, true);
    mnutop = addEntry(asdfa, "mnutop", tr("始终在最前端(&T)"), &TrayHost::onAlwaysOnTopTriggered, this, true);
    mnustart = addEntry(asdfa, "mnustart", tr("开机时启动(&A)"), &TrayHost::onAutostartTriggered, this, true);
    mnuconfig = addEntry(asdfa, "mnuconfig", tr("设置(&C)"), &TrayHost::onSettingsTriggered, this);
    mnuExit = addEntry(asdfa, "mnuExit", tr("退出(&X)"), &TrayHost::onExitTriggered, this);
    connect(asdfa, &QMenu::aboutToShow, this, &TrayHost::refreshMenu);
    connect(&m_ticker, &Ticker::shownChanged, this, &TrayHost::showShownCaption);
}

void TrayHost::Load()
{
    hide();
    showIconWhenPossible();
}

// Without a notification area yet (a panel that starts after us), the icon is added as soon as one
// appears; the program works without it meanwhile.
void TrayHost::showIconWhenPossible()
{
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        trayIcon->show();
        return;
    }
    if (!m_trayWatch) {
        m_trayWatch = new QTimer(this);
        connect(m_trayWatch, &QTimer::timeout, this, [this] {
            if (!QSystemTrayIcon::isSystemTrayAvailable())
                return;
            m_trayWatch->stop();
            trayIcon->show();
        });
    }
    m_trayWatch->start(2000);
}

void TrayHost::showShownCaption(bool shown) { munshow->setText(tr(shown ? HideCaption : ShowCaption)); }

void TrayHost::refreshMenu()
{
    showShownCaption(m_ticker.tickerShown());
    QString autostart;
    platform::ReadRegistryString(QLatin1String(AutostartValueName), autostart);
    mnustart->setChecked(!autostart.isEmpty());
    mnutop->setChecked(settings().mfOntop);
}

void TrayHost::onShowHideTriggered() { m_ticker.toggleShown(); }

void TrayHost::onFeedEditorTriggered() { Q_EMIT feedEditorRequested(); }

void TrayHost::onKeyboardTriggered() { m_ticker.focusBar(); }

void TrayHost::onClickThroughTriggered()
{
    // The action has already toggled its own check mark.
    m_ticker.setClickThrough(munyywx->isChecked() ? 0 : 1);
}

// The setting holds for this run either way; a file that cannot keep it is said so.
void TrayHost::onAlwaysOnTopTriggered()
{
    if (m_ticker.setAlwaysOnTop(!settings().mfOntop) == SettingsWrite::SaveFailed)
        seams::showMessage(saveFailedMessage(), MessageIcon::Exclamation);
}

void TrayHost::onAutostartTriggered()
{
    const QString name = QLatin1String(AutostartValueName);
    QString current;
    platform::ReadRegistryString(name, current);
    const bool changed = current.isEmpty() ? platform::WriteRegistryString(name, autostartData())
                                           : platform::DeleteRegistryValue(name);
    if (changed)
        return;
    mnustart->setChecked(!current.isEmpty()); // the mark shows what will happen at the next start
    seams::showMessage(tr("无法写入自动启动项(%1),随系统启动没有更改!").arg(platform::autostartFolder()),
                       MessageIcon::Exclamation);
}

void TrayHost::onSettingsTriggered() { Q_EMIT settingsRequested(); }

void TrayHost::onExitTriggered()
{
    trayIcon->hide();
    Q_EMIT settingsCloseRequested();
    m_ticker.unloadPopup();
    m_ticker.unloadBar();
    hide();
    deleteLater();
    seams::endProcess(0); // also ends a fade-out that the bar's close may have started
}

void TrayHost::closeEvent(QCloseEvent* event)
{
    event->ignore();
    onExitTriggered();
}

void TrayHost::onSecondTick()
{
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

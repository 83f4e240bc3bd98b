#include "app/Startup.h"

#include "core/FeedList.h"
#include "core/FileLocations.h"
#include "platform/Platform.h"
#include "core/RuntimeState.h"
#include "core/SaveFolder.h"
#include "core/Seams.h"
#include "core/SeenHeadlines.h"
#include "core/Settings.h"
#include "core/SettingsFile.h"
#include "ticker/Ticker.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

// Reads config.xml. An installed program offers to move a file it cannot read aside and start from the
// shipped settings: reinstalling would never touch the user's copy. Ends the process when it gives up.
bool loadSettings()
{
    const QString path = seams::settingsFile(ConfigFileName);
    if (!filelocations::isInstalled())
        return LoadSettings(path);
    const QString failure = ReadSettings(path);
    if (failure.isEmpty())
        return true;
    const QString question = loadFailedMessage(path, failure) + QStringLiteral("\n\n")
        + QCoreApplication::translate("Startup", "要把这个文件改名保留在原处,并从安装时的设置重新开始吗?");
    std::fprintf(stderr, "%s\n", question.toLocal8Bit().constData());
    if (!seams::askYesNo(question, QString())) {
        seams::endProcess(1);
        return false;
    }
    const QString aside = filelocations::putAside(path);
    if (aside.isEmpty() || !filelocations::seedSettingsFolder()) {
        seams::showMessage(QCoreApplication::translate("Startup", "无法把 %1 改名或放入安装时的设置。")
                               .arg(QDir::toNativeSeparators(path)),
                           MessageIcon::Exclamation);
        seams::endProcess(1);
        return false;
    }
    std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("%1 -> %2").arg(path, aside)));
    return LoadSettings(path);
}

// Read now, while a message can still be shown, only when headlines are shown at most N times; a
// damaged list starts afresh, and says so since the user asked for it.
void loadSeenHeadlines(BarState& bar)
{
    if (settings().maxShows <= 0)
        return;
    if (const std::optional<QString> damaged = bar.loadSeen()) {
        seams::showWarning(*damaged);
    }
}

// Without a notification area there is no tray icon, and with it no way to show a hidden bar. The
// message waits for nobody: the bar works meanwhile.
void sayTrayIsMissing()
{
    seams::showNotice(
        QCoreApplication::translate("Startup",
                                    "桌面上没有通知区域(系统托盘),无法显示 quorvalen 的托盘图标,所以直接显示新闻条。"
                                    "设置和关闭请用新闻条上的按钮。"),
        MessageIcon::Information);
}

} // namespace

StartupResult runStartup(Ticker& ticker, const QStringList& arguments, const QString& instanceKey)
{
    if (!platform::acquireSingleInstanceLock(instanceKey)) {
        platform::tellRunningInstance(instanceKey); // which shows its bar
        seams::endProcess(0);
        return StartupResult::Ended;
    }
    // Only this instance writes its files, so any temporary file beside them is a leftover.
    for (const QString& name : {ConfigFileName, FeedListFileName, SeenHeadlines::FileName})
        SaveFolder::removeInterruptedSaves(seams::settingsFile(name));
    state().DefaultGradientAngle = 90.0f;
    filelocations::seedSettingsFolder(); // what could not be seeded fails to load just below
    if (!loadSettings())
        return StartupResult::Ended;
    const QString feedListPath = seams::settingsFile(FeedListFileName);
    if (const QString failure = LoadFeedList(feedListPath); !failure.isEmpty())
        seams::showWarning(feedListDamagedMessage(feedListPath, failure));
    loadSeenHeadlines(ticker.barState());
    // A later launch shows the bar, as the tray's show does.
    platform::listenForLaunches(instanceKey, &ticker, [&ticker] { ticker.showBar(); });

    const bool trayAvailable = seams::trayAvailable();
    if (!arguments.join(QString()).isEmpty() && trayAvailable) {
        ticker.loadBarHidden();
        state().ScheduleArmed = false;
        return StartupResult::LoadHidden;
    }
    ticker.showBar();
    state().ScheduleArmed = true;
    if (!trayAvailable)
        sayTrayIsMissing();
    return StartupResult::ShowBar;
}

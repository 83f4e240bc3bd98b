#include "app/Startup.h"

#include "core/FeedList.h"
#include "core/RuntimeState.h"
#include "core/SaveFolder.h"
#include "core/Seams.h"
#include "core/SettingsFile.h"
#include "platform/Platform.h"
#include "ticker/Ticker.h"

StartupResult runStartup(Ticker& ticker, const QStringList& arguments, const QString& executablePath)
{
    if (!platform::acquireSingleInstanceLock(executablePath)) {
        seams::endProcess(0);
        return StartupResult::Ended;
    }
    // Only this instance writes the two files, so any temporary file beside them is a leftover.
    for (const QString& name : {ConfigFileName, FeedListFileName})
        SaveFolder::removeInterruptedSaves(seams::programFile(name));
    state().DefaultGradientAngle = 90.0f;
    if (!LoadSettings(seams::programFile(ConfigFileName)))
        return StartupResult::Ended;
    LoadFeedList(seams::programFile(FeedListFileName));

    if (!arguments.join(QString()).isEmpty()) {
        ticker.loadBar();
        state().TickerShown = false;
        state().ScheduleArmed = false;
        return StartupResult::LoadHidden;
    }
    ticker.showBar();
    state().ScheduleArmed = true;
    return StartupResult::ShowBar;
}

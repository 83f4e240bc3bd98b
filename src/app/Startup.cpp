#include "app/Startup.h"

#include "core/FeedList.h"
#include "core/FileLocations.h"
#include "platform/Platform.h"
#include "core/RuntimeState.h"
#include "core/SaveFolder.h"
#include "core/Seams.h"
#include "core/SettingsFile.h"
#include "ticker/Ticker.h"

StartupResult runStartup(Ticker& ticker, const QStringList& arguments, const QString& instanceKey)
{
    if (!platform::acquireSingleInstanceLock(instanceKey)) {
        seams::endProcess(0);
        return StartupResult::Ended;
    }
    // Only this instance writes the two files, so any temporary file beside them is a leftover.
    for (const QString& name : {ConfigFileName, FeedListFileName})
        SaveFolder::removeInterruptedSaves(seams::settingsFile(name));
    state().DefaultGradientAngle = 90.0f;
    filelocations::seedSettingsFolder(); // what could not be seeded fails to load just below
    if (!LoadSettings(seams::settingsFile(ConfigFileName)))
        return StartupResult::Ended;
    LoadFeedList(seams::settingsFile(FeedListFileName));

    if (!arguments.join(QString()).isEmpty()) {
        ticker.loadBarHidden();
        state().ScheduleArmed = false;
        return StartupResult::LoadHidden;
    }
    ticker.showBar();
    state().ScheduleArmed = true;
    return StartupResult::ShowBar;
}

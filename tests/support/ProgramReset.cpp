#include "support/ProgramReset.h"

#include "core/FeedList.h"
#include "core/Language.h"
#include "core/RuntimeState.h"
#include "core/Seams.h"
#include "core/Settings.h"

#include <QCoreApplication>
#include <QEvent>

void resetProgram()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetSettings();
    resetState();
    feedLists() = FeedLists{};
    seams::reset();
    seams::setManualTimers(true); // tests run every tick themselves
    // The source texts, whatever language a test spoke.
    language::remove();
}

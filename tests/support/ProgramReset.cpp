#include "support/ProgramReset.h"

#include "FeedList.h"
#include "RuntimeState.h"
#include "Seams.h"
#include "Settings.h"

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
}

#include "core/TickTimer.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test executable gets a QApplication (offscreen for unit tests, xcb for X11 tests) so that
// widgets and network replies work. Window timers never tick on their own: tests call the tick
// handlers directly and drive the event loop only to wait for a local server.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    TickTimer::setManualDriving(true); // tests run every tick themselves
    return RUN_ALL_TESTS();
}

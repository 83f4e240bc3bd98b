#include <QApplication>
#include <gtest/gtest.h>

// Every test executable gets a QApplication (offscreen for unit tests, xcb for X11 tests) so that
// widgets, timers and network replies work; tests drive the event loop themselves where needed.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

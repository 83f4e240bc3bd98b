#include "support/ProgramReset.h"

#include <gtest/gtest.h>

// Widget and X11 tests get a QApplication; the tests of the libraries without widgets run on a
// QCoreApplication, which shows they need none.
#ifdef QUORVALEN_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

// Every test starts from a clean program and leaves one behind, whatever its fixture.
class CleanStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { resetProgram(); }
    void OnTestEnd(const ::testing::TestInfo&) override { resetProgram(); }
};

} // namespace

// Window timers never tick on their own: tests call the tick handlers directly and drive the event
// loop only to wait for a local server.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanStart);
    return RUN_ALL_TESTS();
}

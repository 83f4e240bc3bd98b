// The program's dialogs and their message boxes as the window manager stacks and decorates them.
#include "settings/SettingsDialog.h"
#include "feededit/FeedEditor.h"
#include "platform/Platform.h"
#include "support/Controls.h"
#include "support/DialogFixture.h"
#include "XProbe.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

class X11DialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        copyShippedFile(QStringLiteral("rss.xml"));
        ASSERT_TRUE(probe.connected());
    }
    static xcb_window_t id(const QWidget* w) { return xcb_window_t(w->winId()); }

    XProbe probe;
};

// The feed editor is kept above other windows; its message box must still come up above it.
TEST_F(X11DialogTest, TheEditorsMessageBoxIsAboveTheEditor)
{
    wiring.openFeedEditor();
    FeedEditor* editor = wiring.feedEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    for (QTreeWidgetItemIterator it(child<QTreeWidget>(editor, "feedTree")); *it; ++it)
        (*it)->setCheckState(0, Qt::Unchecked);

    platform::installDesktopServices(); // the real message box, answered below while it shows
    bool above = false;
    bool onScreen = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = nullptr;
        if (!QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()) != nullptr; }, 5000))
            return;
        if (!QTest::qWaitForWindowExposed(box))
            ADD_FAILURE() << "the message box never showed";
        above = QTest::qWaitFor([&] { return probe.stackedAbove(id(box), id(editor)); }, 5000);
        onScreen = QRect(QPoint(0, 0), QSize(1920, 1080)).contains(QRect(probe.screenPosition(id(box)), box->size()));
        static_cast<QMessageBox*>(box)->accept();
    });
    child<QPushButton>(editor, "saveButton")->click(); // nothing checked
    EXPECT_TRUE(above);
    EXPECT_TRUE(onScreen);
}

// Both dialogs have a fixed size: they ask the window manager for neither a minimise nor a maximise
// button, and openbox offers no maximising. (Openbox leaves minimising to every window whatever the
// window asks for.)
TEST_F(X11DialogTest, FixedSizeDialogsAskForNoMinimiseOrMaximiseButton)
{
    constexpr uint32_t FunctionsFlag = 1, MinimiseFunction = 8, MaximiseFunction = 16;
    constexpr uint32_t MinimiseDecoration = 32, MaximiseDecoration = 64;
    wiring.openFeedEditor();
    wiring.openSettingsDialog();
    for (QWidget* dialog : std::initializer_list<QWidget*>{wiring.feedEditor(), wiring.settingsDialog()}) {
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        SCOPED_TRACE(qPrintable(dialog->objectName()));
        const std::vector<uint32_t> hints = probe.property(id(dialog), "_MOTIF_WM_HINTS");
        ASSERT_GE(hints.size(), 3u);
        EXPECT_TRUE(hints[0] & FunctionsFlag);
        EXPECT_EQ(hints[1] & (MinimiseFunction | MaximiseFunction), 0u);
        EXPECT_EQ(hints[2] & (MinimiseDecoration | MaximiseDecoration), 0u);
        ASSERT_TRUE(QTest::qWaitFor([&] { return probe.hasAtom(id(dialog), "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_CLOSE"); }));
        for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
            EXPECT_FALSE(probe.hasAtom(id(dialog), "_NET_WM_ALLOWED_ACTIONS", action)) << action;
    }
}

// Openbox lets the user minimise the dialogs anyway; with no taskbar to bring one back, the tray's
// and the bar's commands (which open it through the wiring) restore and raise it.
TEST_F(X11DialogTest, OpeningAMinimisedDialogRestoresIt)
{
    const auto viewable = [&](const QWidget* dialog) {
        xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
            probe.handle(), xcb_get_window_attributes(probe.handle(), id(dialog)), nullptr);
        const bool mapped = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        free(reply);
        return mapped;
    };
    const std::pair<const char*, std::function<QWidget*()>> dialogs[] = {
        {"settings", [&]() -> QWidget* { wiring.openSettingsDialog(); return wiring.settingsDialog(); }},
        {"feed editor", [&]() -> QWidget* { wiring.openFeedEditor(); return wiring.feedEditor(); }},
    };
    for (const auto& [name, open] : dialogs) {
        SCOPED_TRACE(name);
        QWidget* dialog = open();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                    {QStringLiteral("windowminimize"), QString::number(id(dialog))}),
                  0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !viewable(dialog) && dialog->isMinimized(); }, 10000));

        EXPECT_EQ(open(), dialog) << "the same dialog, not a new one";
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewable(dialog); }, 10000));
        EXPECT_FALSE(probe.hasAtom(id(dialog), "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isMinimized() && dialog->isActiveWindow(); }, 10000));
    }
}

} // namespace

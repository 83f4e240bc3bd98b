// Both dialogs from the keyboard: Tab reaches every control of the page shown, in reading order, and
// every control has a name a screen reader can say.
#include "SettingsDialogTest.h"
#include "feededit/FeedEditor.h"
#include "support/Controls.h"

#include <QAccessible>

namespace {
using namespace settingsdialog_test;

// The widgets Tab stops at from start until it comes back to it.
std::vector<QWidget*> tabWalk(QWidget* window, QWidget* start)
{
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    start->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> stops;
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* reached = QApplication::focusWidget();
        if (reached == start || !reached)
            break;
        stops.push_back(reached);
    }
    return stops;
}

// What a screen reader says for the control; empty when it would fall back on its group's title.
QString nameOf(QWidget* control)
{
    const QString name = QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    for (QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
        if (auto* group = qobject_cast<QGroupBox*>(up); group && group->title() == name)
            return {};
    }
    return name;
}

// Every control of container that the user can reach is in stops once, in reading order (row by row
// from the top), and named.
void expectReachableAndNamed(QWidget* container, const std::vector<QWidget*>& stops)
{
    for (QWidget* control : container->findChildren<QWidget*>()) {
        const bool part = qobject_cast<QAbstractSpinBox*>(control->parentWidget());
        if ((control->focusPolicy() & Qt::TabFocus) && control->isVisible() && control->isEnabled() && !part) {
            EXPECT_EQ(std::count(stops.begin(), stops.end(), control), 1) << control->objectName().toStdString();
        }
    }
    int previousTop = -1;
    for (QWidget* stop : stops) {
        if (!container->isAncestorOf(stop))
            continue;
        const int top = stop->mapTo(container, QPoint(0, 0)).y();
        EXPECT_GE(top, previousTop - 10) << stop->objectName().toStdString();
        previousTop = std::max(previousTop, top);
        EXPECT_FALSE(nameOf(stop).isEmpty()) << stop->objectName().toStdString();
    }
}

TEST_F(SettingsDialogTest, TabReachesEveryNamedControlOfEachPageInReadingOrder)
{
    SettingsDialog& d = open();
    QTreeWidget& pages = pageList();
    for (int page = 0; page < pages.topLevelItemCount(); ++page) {
        SCOPED_TRACE(page);
        pages.setCurrentItem(pages.topLevelItem(page));
        // The timing page's fields follow their check boxes: switched on, they are reachable too.
        for (QCheckBox* box : d.findChildren<QCheckBox*>())
            box->setChecked(true);
        const std::vector<QWidget*> stops = tabWalk(&d, &pages);
        QGroupBox* shown = nullptr;
        for (QGroupBox* panel : d.findChildren<QGroupBox*>()) {
            if (panel->isVisible())
                shown = panel;
        }
        ASSERT_NE(shown, nullptr);
        expectReachableAndNamed(shown, stops);
        ASSERT_GE(stops.size(), 3u);
        // Then the dialog's buttons, last.
        EXPECT_EQ(std::vector<QWidget*>(stops.end() - 3, stops.end()),
                  (std::vector<QWidget*>{child<QWidget>(&d, "applyButton"), child<QWidget>(&d, "saveButton"),
                                         child<QWidget>(&d, "cancelButton")}));
        EXPECT_FALSE(nameOf(&pages).isEmpty());
    }
}

class FeedEditorKeysTest : public ProgramTest {};

TEST_F(FeedEditorKeysTest, TabGoesThroughEveryNamedControlInReadingOrder)
{
    copyShippedFile(QStringLiteral("rss.xml"));
    auto* editor = new FeedEditor; // deleted on close
    QWidget* nameField = child<QWidget>(editor, "nameEdit");
    std::vector<QWidget*> stops{nameField};
    const std::vector<QWidget*> walked = tabWalk(editor, nameField);
    stops.insert(stops.end(), walked.begin(), walked.end());
    expectReachableAndNamed(editor, stops);
    EXPECT_EQ(stops.back(), child<QWidget>(editor, "exitButton"));
    delete editor;
}

} // namespace

// The settings dialog on a real X display, in the fonts the desktop really has.
#include "settings/AboutPanel.h"
#include "settings/AppearancePanel.h"
#include "settings/ChoicesPanel.h"
#include "settings/EffectsPanel.h"
#include "settings/frmconfig.h"
#include "settings/PositionPanel.h"
#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "support/BarFixture.h"
#include "settings/TimingPanel.h"
#include "app/Wiring.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTreeWidget>

namespace {

class X11SettingsTest : public BarTest {
protected:
    void TearDown() override
    {
        wiring.closeSettingsDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BarTest::TearDown();
    }

    Wiring wiring{ticker};
};

TEST_F(X11SettingsTest, EveryPanelShowsItsControlsUnclipped)
{
    wiring.openSettingsDialog();
    frmconfig* dialog = wiring.settingsDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const std::vector<QGroupBox*> panels = {dialog->Frame1, dialog->Frame6, dialog->Frame2,
                                            dialog->Frame3, dialog->Frame7, dialog->Frame4};
    for (int i = 0; i < int(panels.size()); ++i) {
        SCOPED_TRACE(i);
        dialog->TreeView1->setCurrentItem(dialog->TreeView1->topLevelItem(i));
        dialog->TreeView1_Click();
        EXPECT_TRUE(panels[size_t(i)]->isVisible());

        // What the screen shows of the panel: drawn, not an empty box.
        const QRect area(panels[size_t(i)]->mapToGlobal(QPoint(0, 0)), panels[size_t(i)]->size());
        const auto colours = [&] {
            const QImage shot = dialog->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
            QSet<QRgb> seen;
            for (int y = 0; y < shot.height(); y += 2)
                for (int x = 0; x < shot.width(); x += 2)
                    seen.insert(shot.pixel(x, y));
            return seen.size();
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return colours() > 8; }, 5000)) << colours();

        for (QWidget* control : panels[size_t(i)]->findChildren<QWidget*>()) {
            const auto* button = qobject_cast<QAbstractButton*>(control);
            const auto* label = qobject_cast<QLabel*>(control);
            if (!(button && !button->text().isEmpty()) && !(label && !label->text().isEmpty()))
                continue;
            EXPECT_GE(control->width(), control->sizeHint().width()) << qPrintable(control->objectName());
        }
    }
}

} // namespace

// The settings dialog is laid out by its layouts: in either language and with a large font, the
// controls of every panel stand apart, inside their panel, and get at least the room they ask for,
// so that no caption is clipped.
#include "SettingsDialogTest.h"
#include "core/Language.h"
#include "support/LayoutCheck.h"

namespace settingsdialog_test {
namespace {

struct Look {
    const char* language; // empty: the source language
    double fontScale;
};

class SettingsLayoutTest : public SettingsDialogTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        QApplication::setFont(m_font);
        language::remove();
        SettingsDialogTest::TearDown();
    }
    // The dialog as the user sees it in look, showing the panel of the test.
    QGroupBox* shownPanel(const Look& look)
    {
        QApplication::setFont(m_font);
        QFont font = m_font;
        font.setPointSizeF(m_font.pointSizeF() * look.fontScale);
        QApplication::setFont(font);
        if (*look.language)
            language::install(QLatin1String(look.language));
        else
            language::remove();
        open().show();
        auto* panel = child<QGroupBox>(dialog, GetParam());
        QTreeWidget& pages = pageList();
        for (int i = 0; i < pages.topLevelItemCount(); ++i) {
            pages.setCurrentItem(pages.topLevelItem(i));
            if (panel->isVisible())
                break;
        }
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(panel->isVisible());
        return panel;
    }

    const QFont m_font = QApplication::font();
};

TEST_P(SettingsLayoutTest, ControlsStandApartWithTheRoomTheyAskFor)
{
    for (const Look& look : {Look{"", 1}, Look{"en", 1}, Look{"", 2}, Look{"en", 2}}) {
        SCOPED_TRACE(std::string(*look.language ? look.language : "zh_CN") + " x" + std::to_string(look.fontScale));
        expectLaidOutWhole(*shownPanel(look));
    }
}

INSTANTIATE_TEST_SUITE_P(EachPanel, SettingsLayoutTest,
                         ::testing::Values("appearancePanel", "effectsPanel", "positionPanel", "timingPanel",
                                           "choicesPanel", "aboutPanel"),
                         [](const ::testing::TestParamInfo<const char*>& panel) { return std::string(panel.param); });

} // namespace
} // namespace settingsdialog_test

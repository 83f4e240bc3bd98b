#include "SettingsDialogTest.h"

namespace settingsdialog_test {

// --- loading ---

TEST_F(SettingsDialogTest, SlidersRoundHalvesToEvenAndEchoTheirValues)
{
    const struct { qint16 speed; int slider; } cases[] = {{10, 2}, {14, 4}, {12, 3}, {0, 0}};
    for (const auto& c : cases) {
        settings().mfSpeed = c.speed;
        EXPECT_EQ(open().Frame2->hsbSpeed->value(), c.slider) << c.speed;
        EXPECT_EQ(dialog->Frame2->lblspeed->text(), QString::number(c.slider));
    }
    settings().Dtra = 200;
    EXPECT_EQ(open().Frame2->HScroll4->value(), 7);
    EXPECT_EQ(settings().Dtra, 195);
    EXPECT_EQ(dialog->Frame2->Label3->text(), QStringLiteral("7"));
}

// A hand-edited file may hold values no slider position gives: the slider shows the nearer end, and
// Apply then stores that end's value, never the value of an untouched slider at 0.
TEST_F(SettingsDialogTest, StoredValuesBeyondASliderPutItAtTheNearerEnd)
{
    const struct { qint16* setting; qint16 stored; QSlider* PositionPanel::*slider; int position; qint16 applied; } cases[] = {
        {&settings().mfHeight, 2400, &PositionPanel::HScroll1, 10, 1200},
        {&settings().mfHeight, -300, &PositionPanel::HScroll1, 0, 0},
        {&settings().mfSpeed, 32767, &PositionPanel::hsbSpeed, 10, 40},
        {&settings().mfYinying, -32768, &PositionPanel::HScroll3, 0, 0},
        {&settings().Dtra, 20000, &PositionPanel::HScroll4, 10, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        *c.setting = c.stored;
        EXPECT_EQ((open().Frame2->*c.slider)->value(), c.position);
        dialog->Command1_Click(0);
        EXPECT_EQ(*c.setting, c.applied);
    }
}

TEST_F(SettingsDialogTest, SchemeThatFitsNoOptionSelectsNothing)
{
    for (const QString& stored : {QString(), QStringLiteral("9")}) {
        settings().mfPsfangan = stored;
        const qint32 before = state().GradientColor1;
        open();
        EXPECT_TRUE(dialog->Frame1->OptFa[0]->isChecked());
        EXPECT_TRUE(dialog->Frame1->OptFa[5]->isEnabled());
        EXPECT_EQ(state().GradientColor1, before);
        EXPECT_FALSE(restarting());
    }
    settings().mfPsfangan = QStringLiteral("3");
    EXPECT_TRUE(open().Frame1->OptFa[3]->isChecked());
    EXPECT_FALSE(restarting());
}

TEST_F(SettingsDialogTest, CustomPromptSwitchedOffIsEmptiedAndHidden)
{
    settings().mfZdy = false;
    settings().mfNews = QStringLiteral("old prompt");
    open();
    EXPECT_TRUE(dialog->Frame3->TxtNews->toPlainText().isEmpty());
    EXPECT_TRUE(dialog->Frame3->TxtNews->isHidden());
    EXPECT_FALSE(dialog->Frame3->DTP1->isEnabled());
    dialog->Command1_Click(0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(settings().mfNews, QStringLiteral(""));

    settings().mfZdy = true;
    settings().mfNews = QStringLiteral("prompt");
    settings().mfTime = QStringLiteral("08:30:15");
    open();
    EXPECT_EQ(dialog->Frame3->TxtNews->toPlainText(), QStringLiteral("prompt"));
    EXPECT_FALSE(dialog->Frame3->TxtNews->isHidden());
    EXPECT_EQ(dialog->Frame3->DTP1->time(), QTime(8, 30, 15));
}

TEST_F(SettingsDialogTest, FixedBackgroundWithoutPathGetsTheDefaultPicture)
{
    const struct { bool fades; qint16 opacity; const char* file; } cases[] = {
        {false, 255, "BackPic/BackPic 0.bmp"}, {true, 255, "BackPic/BackPic 0.jpg"}, {false, 235, "BackPic/BackPic 0.jpg"}};
    for (const auto& c : cases) {
        settings().mfIfBackpic = false;
        settings().mfBackpic.clear();
        settings().Itra2 = c.fades;
        settings().Dtra2 = c.opacity;
        open();
        EXPECT_EQ(settings().mfBackpic, programFile(QLatin1String(c.file)));
        EXPECT_TRUE(dialog->Frame1->Command2->isEnabled());
        EXPECT_FALSE(dialog->Frame1->picback->isHidden());
    }
    settings().mfIfBackpic = true;
    open();
    EXPECT_FALSE(dialog->Frame1->Command2->isEnabled());
    EXPECT_TRUE(dialog->Frame1->picback->isHidden());
    EXPECT_TRUE(dialog->Frame1->Picture6->isHidden());
}

TEST_F(SettingsDialogTest, TreeShowsOnePanelAtATime)
{
    open();
    const std::vector<QGroupBox*> panels = {dialog->Frame1, dialog->Frame6, dialog->Frame2, dialog->Frame3, dialog->Frame4};
    const auto shown = [&] {
        std::vector<bool> visible;
        for (QGroupBox* panel : panels)
            visible.push_back(!panel->isHidden());
        return visible;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false}));
    dialog->TreeView1_Click(); // no node selected yet
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false}));
    ASSERT_EQ(dialog->TreeView1->topLevelItemCount(), 5);
    EXPECT_EQ(dialog->TreeView1->topLevelItem(3)->text(0), QStringLiteral("   定时"));
    for (int i = 0; i < 5; ++i) {
        dialog->TreeView1->setCurrentItem(dialog->TreeView1->topLevelItem(i));
        dialog->TreeView1_Click();
        std::vector<bool> expected(5, false);
        expected[size_t(i)] = true;
        EXPECT_EQ(shown(), expected) << i;
    }
    EXPECT_FALSE(dialog->TreeView1->topLevelItem(0)->icon(0).isNull());
}

TEST_F(SettingsDialogTest, OpeningTheOpenDialogKeepsItsEdits)
{
    Wiring wiring(ticker);
    wiring.openSettingsDialog();
    frmconfig* first = wiring.settingsDialog();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("设置..."));
    first->Frame2->hsbSpeed->setValue(9);
    wiring.openSettingsDialog();
    EXPECT_EQ(wiring.settingsDialog(), first);
    EXPECT_EQ(first->Frame2->hsbSpeed->value(), 9);
    wiring.closeSettingsDialog();
    EXPECT_EQ(wiring.settingsDialog(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SettingsDialogTest, NoCaptionIsClipped)
{
    open();
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        const bool captioned = (qobject_cast<QAbstractButton*>(control) && !qobject_cast<QAbstractButton*>(control)->text().isEmpty())
            || (qobject_cast<QLabel*>(control) && !qobject_cast<QLabel*>(control)->text().isEmpty());
        if (!captioned)
            continue;
        EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
        const QWidget* box = control->parentWidget();
        EXPECT_LE(control->geometry().right(), box->width()) << control->objectName().toStdString();
    }
}

// --- appearance editing ---

TEST_F(SettingsDialogTest, SchemesSetTheirColoursButNeverTheSummaryBackground)
{
    const struct { int scheme; qint32 gradient1; const char* text; } cases[] = {
        {0, 4194304, "16777215"}, {1, 309243, "0"}, {2, 128, "16777215"}, {3, 10485760, "16777215"}, {4, 0, "16777215"}};
    for (const auto& c : cases) {
        settings().mfPsfangan = QStringLiteral("5");
        settings().Color4 = 0x123456;
        open();
        ticker.reloadTimer().setEnabled(false);
        dialog->Frame1->OptFa_Click(c.scheme);
        EXPECT_EQ(settings().mfPsfangan, QString::number(c.scheme));
        EXPECT_EQ(state().GradientColor1, c.gradient1);
        EXPECT_EQ(settings().NewsForeColor, QLatin1String(c.text));
        EXPECT_EQ(backColor(dialog->Frame1->Picture1[1]), c.gradient1);
        EXPECT_EQ(settings().Color4, 0x123456);
        EXPECT_EQ(backColor(dialog->Frame1->Picture1[2]), 0x123456);
        EXPECT_TRUE(restarting());
    }
}

TEST_F(SettingsDialogTest, TheStoredSchemeIsANoOp)
{
    settings().mfPsfangan = QStringLiteral("2");
    open();
    const qint32 before = state().GradientColor1;
    dialog->Frame1->OptFa_Click(2);
    EXPECT_EQ(state().GradientColor1, before);
    EXPECT_FALSE(restarting());
}

TEST_F(SettingsDialogTest, ColourBoxesEndInTheCustomSchemeExceptTheSummaryBox)
{
    settings().mfPsfangan = QStringLiteral("0");
    open();
    dialog->Frame1->Picture1_Click(2); // cancelled
    EXPECT_EQ(settings().mfPsfangan, QStringLiteral("0"));
    EXPECT_FALSE(restarting());
    dialogs->color = QColor(0x11, 0x22, 0x33);
    dialog->Frame1->Picture1_Click(2);
    EXPECT_EQ(backColor(dialog->Frame1->Label2[1]), 0x332211);
    EXPECT_FALSE(restarting());

    dialogs->color.reset();
    const qint32 before = state().GradientColor2;
    dialog->Frame1->Picture1_Click(0); // cancelled, still the custom scheme and a restart
    EXPECT_TRUE(dialog->Frame1->OptFa[5]->isChecked());
    EXPECT_EQ(settings().mfPsfangan, QStringLiteral("5"));
    EXPECT_EQ(state().GradientColor2, before);
    EXPECT_TRUE(restarting());

    dialogs->color = QColor(0x10, 0x20, 0x30);
    dialog->Frame1->Picture1_Click(0);
    EXPECT_EQ(state().GradientColor2, 0x302010);
    EXPECT_EQ(backColor(dialog->Frame1->Label2[0]), 0x302010);
    EXPECT_EQ(backColor(dialog->Frame1->Piclogo), 0x302010);
}

TEST_F(SettingsDialogTest, BackgroundFilterFollowsTheOpacitySliderAtOnce)
{
    settings().Itra2 = false;
    settings().Dtra2 = 255;
    open();
    dialog->Frame1->Command2_Click();
    dialog->Frame2->HScroll5->setValue(9);
    EXPECT_EQ(settings().Dtra2, 235);
    dialog->Frame1->Command2_Click();
    ASSERT_EQ(dialogs->filters.size(), 2);
    EXPECT_TRUE(dialogs->filters[0].startsWith(QStringLiteral("Pic files (*.bmp)")));
    EXPECT_TRUE(dialogs->filters[1].startsWith(QStringLiteral("Pic files (*.jpg)")));
}

TEST_F(SettingsDialogTest, CancellingKeepsTheChosenBackgroundButNotTheLogo)
{
    const QString logoBefore = settings().mfPicLogo;
    open();
    dialogs->file = picture(QStringLiteral("BackPic/mine.jpg"));
    dialog->Frame1->Command2_Click();
    EXPECT_EQ(settings().mfBackpic, dialogs->file);
    dialogs->file = picture(QStringLiteral("logo/mine.png"));
    dialog->Frame1->Cmdlogo_Click();
    EXPECT_EQ(dialog->Frame1->ChosenLogoPath, dialogs->file);
    dialog->Command3_Click();
    EXPECT_EQ(settings().mfPicLogo, logoBefore);
    EXPECT_EQ(settings().mfBackpic, programFile(QStringLiteral("BackPic/mine.jpg")));

    dialogs = nullptr;
    open();
    dialogs->file = programFile(QStringLiteral("logo/missing.gif")); // no picture: nothing happens
    dialog->Frame1->Cmdlogo_Click();
    EXPECT_TRUE(dialog->Frame1->ChosenLogoPath.isEmpty());
}

TEST_F(SettingsDialogTest, FontDialogChangesOnlyTheSampleUntilApply)
{
    open();
    QFont chosen(QStringLiteral("DejaVu Serif"), 13);
    chosen.setStrikeOut(true);
    chosen.setUnderline(true);
    dialogs->font = CommonDialog::FontChoice{chosen, QColor(0, 0, 255)};
    const QString before = settings().NewsFontName;
    dialog->Frame1->cmdnews_Click();
    EXPECT_EQ(settings().NewsFontName, before);
    EXPECT_EQ(dialog->Frame1->Label2[0]->font().family(), QStringLiteral("DejaVu Serif"));
    dialogs->font.reset();
    dialog->Frame1->cmdnews_Click(); // cancelled: the sample stays
    EXPECT_TRUE(dialog->Frame1->Label2[0]->font().strikeOut());
    dialog->Command1_Click(0);
    EXPECT_EQ(settings().NewsFontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(settings().NewsFontSize, QStringLiteral("13"));
    EXPECT_EQ(settings().NewsFontStrikethru, QStringLiteral("-1"));
    EXPECT_EQ(settings().NewsFontUnderline, QStringLiteral("-1"));
    EXPECT_EQ(settings().NewsForeColor, QString::number(0xFF0000));
}

} // namespace settingsdialog_test

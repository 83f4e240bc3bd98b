#include "SettingsDialogTest.h"

#include <QTimer>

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
    EXPECT_EQ(dialog->Frame2->Label3->text(), QStringLiteral("7"));
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().Dtra, 200); // untouched, the value between two steps stays
    dialog->Frame2->HScroll4->setValue(8);
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().Dtra, 215);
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
        dialog->onApplyOrSaveClicked(0);
        EXPECT_EQ(*c.setting, c.applied);
    }
}

TEST_F(SettingsDialogTest, SchemeThatFitsNoOptionSelectsNothing)
{
    for (const QString& stored : {QString(), QStringLiteral("9")}) {
        settings().mfPsfangan = stored;
        const qint32 before = barColours().gradient1;
        open();
        EXPECT_TRUE(dialog->Frame1->OptFa[0]->isChecked());
        EXPECT_TRUE(dialog->Frame1->OptFa[5]->isEnabled());
        EXPECT_EQ(barColours().gradient1, before);
        EXPECT_FALSE(restarting());
    }
    settings().mfPsfangan = QStringLiteral("3");
    EXPECT_TRUE(open().Frame1->OptFa[3]->isChecked());
    EXPECT_FALSE(restarting());
}

// A prompt switched off keeps its text and time, hidden, for the day it is switched on again.
TEST_F(SettingsDialogTest, CustomPromptSwitchedOffIsHiddenAndKept)
{
    settings().mfZdy = false;
    settings().mfNews = QStringLiteral("old prompt");
    settings().mfTime = QStringLiteral("07:45:00");
    open();
    EXPECT_TRUE(dialog->Frame3->TxtNews->isHidden());
    EXPECT_FALSE(dialog->Frame3->TxtNews->isEnabled());
    EXPECT_FALSE(dialog->Frame3->DTP1->isEnabled());
    dialog->onApplyOrSaveClicked(0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(settings().mfNews, QStringLiteral("old prompt"));
    EXPECT_EQ(settings().mfTime, QStringLiteral("07:45:00"));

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
        {false, 255, "BackPic/BackPic 0.png"}, {true, 255, "BackPic/BackPic 0.jpg"}, {false, 235, "BackPic/BackPic 0.jpg"}};
    for (const auto& c : cases) {
        settings().mfIfBackpic = false;
        settings().mfBackpic.clear();
        settings().Itra2 = c.fades;
        settings().Dtra2 = c.opacity;
        open();
        EXPECT_EQ(dialog->Frame1->ChosenBackPicture, QLatin1String(c.file)) << "stored relative to the program's folder";
        EXPECT_TRUE(dialog->Frame1->Command2->isEnabled());
        EXPECT_FALSE(dialog->Frame1->picback->isHidden());
    }
    settings().mfIfBackpic = true;
    open();
    EXPECT_FALSE(dialog->Frame1->Command2->isEnabled());
    EXPECT_TRUE(dialog->Frame1->picback->isHidden());
    EXPECT_TRUE(dialog->Frame1->Picture6->isHidden());
}

// Every control of the appearance panel is where the pointer can reach it: none lies under the
// summary picture's preview (which shows right of its divider) or outside the box that holds it.
TEST_F(SettingsDialogTest, AppearanceControlsAreAboveThePreviewAndInView)
{
    settings().mfIfBackpic = false;
    open();
    AppearancePanel* panel = dialog->Frame1;
    ASSERT_FALSE(panel->picback->isHidden());
    std::vector<QWidget*> controls{panel->cmdzy, panel->Label2[1], panel->Command2, panel->cmdnews, panel->Cmdlogo};
    controls.insert(controls.end(), panel->Picture1.begin(), panel->Picture1.end());
    for (QWidget* control : controls) {
        const QPoint centre = control->mapTo(panel, control->rect().center());
        EXPECT_EQ(panel->childAt(centre), control) << qPrintable(control->objectName());
    }
    const QPoint rightOfDivider = panel->Picture6->geometry().topRight() + QPoint(10, 10);
    EXPECT_EQ(panel->childAt(rightOfDivider), panel->picback);
}

TEST_F(SettingsDialogTest, TreeShowsOnePanelAtATime)
{
    open();
    const std::vector<QGroupBox*> panels = {dialog->Frame1, dialog->Frame6, dialog->Frame2,
                                            dialog->Frame3, dialog->Frame7, dialog->Frame4};
    const auto shown = [&] {
        std::vector<bool> visible;
        for (QGroupBox* panel : panels)
            visible.push_back(!panel->isHidden());
        return visible;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false, false}));
    dialog->onPageListClicked(); // no node selected yet
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false, false}));
    ASSERT_EQ(dialog->TreeView1->topLevelItemCount(), 6);
    EXPECT_EQ(dialog->TreeView1->topLevelItem(3)->text(0), QStringLiteral("   定时"));
    EXPECT_EQ(dialog->TreeView1->topLevelItem(4)->text(0), QStringLiteral("   筛选"));
    for (int i = 0; i < 6; ++i) {
        dialog->TreeView1->setCurrentItem(dialog->TreeView1->topLevelItem(i));
        dialog->onPageListClicked();
        std::vector<bool> expected(6, false);
        expected[size_t(i)] = true;
        EXPECT_EQ(shown(), expected) << i;
        EXPECT_FALSE(dialog->TreeView1->topLevelItem(i)->icon(0).isNull()) << i;
    }
}

TEST_F(SettingsDialogTest, OpeningTheOpenDialogKeepsItsEdits)
{
    Wiring wiring(ticker);
    wiring.openSettingsDialog();
    SettingsDialog* first = wiring.settingsDialog();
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
        dialog->Frame1->onSchemeClicked(c.scheme);
        EXPECT_EQ(dialog->Frame1->ChosenScheme, QString::number(c.scheme));
        EXPECT_EQ(settings().mfPsfangan, QStringLiteral("5")); // until Apply
        EXPECT_EQ(barColours().gradient1, c.gradient1);
        EXPECT_EQ(barColours().text, QString::fromLatin1(c.text).toInt());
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
    const qint32 before = barColours().gradient1;
    dialog->Frame1->onSchemeClicked(2);
    EXPECT_EQ(barColours().gradient1, before);
    EXPECT_FALSE(restarting());
}

TEST_F(SettingsDialogTest, ColourBoxesEndInTheCustomSchemeExceptTheSummaryBox)
{
    settings().mfPsfangan = QStringLiteral("0");
    open();
    dialog->Frame1->onColorClicked(2); // cancelled
    EXPECT_EQ(dialog->Frame1->ChosenScheme, QStringLiteral("0"));
    EXPECT_FALSE(restarting());
    dialogs->color = QColor(0x11, 0x22, 0x33);
    dialog->Frame1->onColorClicked(2);
    EXPECT_EQ(backColor(dialog->Frame1->Label2[1]), 0x332211);
    EXPECT_FALSE(restarting());

    dialogs->color.reset();
    const qint32 before = barColours().gradient2;
    dialog->Frame1->onColorClicked(0); // cancelled, still the custom scheme and a restart
    EXPECT_TRUE(dialog->Frame1->OptFa[5]->isChecked());
    EXPECT_EQ(dialog->Frame1->ChosenScheme, QStringLiteral("5"));
    EXPECT_EQ(barColours().gradient2, before);
    EXPECT_TRUE(restarting());

    dialogs->color = QColor(0x10, 0x20, 0x30);
    dialog->Frame1->onColorClicked(0);
    EXPECT_EQ(barColours().gradient2, 0x302010);
    EXPECT_EQ(backColor(dialog->Frame1->Label2[0]), 0x302010);
    EXPECT_EQ(backColor(dialog->Frame1->Piclogo), 0x302010);
}

TEST_F(SettingsDialogTest, BackgroundFilterFollowsTheOpacitySliderAtOnce)
{
    settings().Itra2 = false;
    settings().Dtra2 = 255;
    open();
    dialog->Frame1->onSummaryPictureClicked();
    dialog->Frame2->HScroll5->setValue(9);
    EXPECT_EQ(settings().Dtra2, 255); // until Apply
    dialog->Frame1->onSummaryPictureClicked();
    ASSERT_EQ(dialogs->filters.size(), 2);
    EXPECT_TRUE(dialogs->filters[0].startsWith(QStringLiteral("图片文件 (*.png *.bmp)")));
    EXPECT_TRUE(dialogs->filters[1].startsWith(QStringLiteral("图片文件 (*.jpg)")));
}

// Cancel leaves the program as Apply would have found it: no picture, logo, scheme or opacity
// chosen in the dialog reaches the settings, and a scheme it only previewed leaves the bar.
TEST_F(SettingsDialogTest, CancelKeepsNothingOfTheDialog)
{
    const SettingsRecord before = settings();
    open();
    dialogs->file = picture(QStringLiteral("BackPic/mine.jpg"));
    dialog->Frame1->onSummaryPictureClicked();
    EXPECT_EQ(dialog->Frame1->ChosenBackPicture, QStringLiteral("BackPic/mine.jpg"));
    dialogs->file = picture(QStringLiteral("logo/mine.png"));
    dialog->Frame1->onChooseLogoClicked();
    EXPECT_EQ(dialog->Frame1->ChosenLogoPath, dialogs->file);
    dialog->Frame1->onSchemeClicked(2);
    EXPECT_EQ(barColours().gradient1, 128);
    dialog->Frame2->HScroll4->setValue(3);
    dialog->onCancelClicked();
    EXPECT_FALSE(ticker.barState().Preview.has_value());
    EXPECT_EQ(barColours(), BarColours::fromSettings());
    for (const SettingKeyInfo& key : settingKeys())
        EXPECT_EQ(settingText(settings(), key), settingText(before, key)) << key.name;

    dialogs = nullptr;
    open();
    dialogs->file = programFile(QStringLiteral("logo/missing.gif")); // no picture: nothing happens
    dialog->Frame1->onChooseLogoClicked();
    EXPECT_TRUE(dialog->Frame1->ChosenLogoPath.isEmpty());
}

TEST_F(SettingsDialogTest, ApplyTakesWhatWasPreviewed)
{
    open();
    dialogs->file = picture(QStringLiteral("BackPic/mine.jpg"));
    dialog->Frame1->Chkbackpic->setChecked(false);
    dialog->Frame1->onRandomPictureClicked();
    dialog->Frame1->onSummaryPictureClicked();
    dialog->Frame1->onSchemeClicked(2);
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().mfPsfangan, QStringLiteral("2"));
    EXPECT_EQ(settings().Color1, 128);
    EXPECT_EQ(settings().NewsForeColor, QStringLiteral("16777215"));
    EXPECT_EQ(settings().mfBackpic, QStringLiteral("BackPic/mine.jpg"));
    EXPECT_FALSE(ticker.barState().Preview.has_value());
    EXPECT_EQ(barColours().gradient1, 128);
}

// A setting changed elsewhere while the dialog is open (the tray's always-on-top) shows in the
// dialog, so that Apply does not write the old value back.
TEST_F(SettingsDialogTest, ArrowKeysInTheTreeShowThePanelTheySelect)
{
    open();
    dialog->TreeView1->setCurrentItem(dialog->TreeView1->topLevelItem(0));
    QTest::keyClick(dialog->TreeView1, Qt::Key_Down);
    QTest::keyClick(dialog->TreeView1, Qt::Key_Down);
    EXPECT_EQ(dialog->TreeView1->currentItem(), dialog->TreeView1->topLevelItem(2));
    EXPECT_FALSE(dialog->Frame2->isHidden());
    EXPECT_TRUE(dialog->Frame1->isHidden());
    EXPECT_TRUE(dialog->Frame6->isHidden());
    QTest::keyClick(dialog->TreeView1, Qt::Key_Up);
    EXPECT_FALSE(dialog->Frame6->isHidden());
    EXPECT_TRUE(dialog->Frame2->isHidden());
}

// The wheel over the bar moves the speed one slider step a notch, within the slider's range, saves it
// and shows it in the open dialog, whose Apply then keeps it.
TEST_F(SettingsDialogTest, TheWheelChangesTheSpeedByASliderStepAndTheDialogShowsIt)
{
    settings().mfSpeed = 8;
    ticker.showBar();
    open();
    const auto turn = [this](int angleDelta) {
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&strip(), &wheel);
    };
    const auto saved = [this] {
        XmlDocument file;
        EXPECT_TRUE(file.loadFile(programFile(QStringLiteral("config.xml"))));
        return file.selectSingleNode(QStringLiteral("//NODE[@name='mfSpeed']")).attribute(QStringLiteral("Value")).value_or(QString());
    };
    const struct { int angleDelta; qint16 speed; } turns[] = {
        {120, 12}, {240, 20}, {-120, 16}, {60, 16}, {60, 20}, // two half notches of a fine wheel make one
        {120 * 10, 40}, {-120 * 20, 0}, {-120, 0}};
    for (const auto& t : turns) {
        turn(t.angleDelta);
        EXPECT_EQ(settings().mfSpeed, t.speed) << t.angleDelta;
        EXPECT_EQ(saved(), QString::number(t.speed)) << t.angleDelta;
        EXPECT_EQ(dialog->Frame2->hsbSpeed->value(), t.speed / 4) << t.angleDelta;
        EXPECT_EQ(dialog->Frame2->lblspeed->text(), QString::number(t.speed / 4)) << t.angleDelta;
    }
    turn(120);
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().mfSpeed, 4);
}

// The primary monitor first, then each one by name; a chosen monitor that is absent stays chosen.
TEST_F(SettingsDialogTest, MonitorChoiceListsThePrimaryAndKeepsAnAbsentOne)
{
    const QString screenName = QGuiApplication::primaryScreen()->name();
    open();
    QComboBox* monitors = dialog->Frame2->cboMonitor;
    ASSERT_EQ(monitors->count(), 1 + int(QGuiApplication::screens().size()));
    EXPECT_EQ(monitors->currentText(), QStringLiteral("主显示器"));
    EXPECT_EQ(monitors->itemText(1), screenName);
    monitors->setCurrentIndex(1);
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().mfMonitor, screenName);

    settings().mfMonitor = QStringLiteral("HDMI-9");
    open();
    EXPECT_EQ(dialog->Frame2->cboMonitor->currentText(), QStringLiteral("HDMI-9(未连接)"));
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().mfMonitor, QStringLiteral("HDMI-9"));
    EXPECT_EQ(bar().x(), QGuiApplication::primaryScreen()->geometry().x());
    EXPECT_EQ(bar().width(), QGuiApplication::primaryScreen()->geometry().width());
}

TEST_F(SettingsDialogTest, AValueChangedElsewhereShowsAndSurvivesApply)
{
    settings().mfOntop = false;
    open();
    ticker.setAlwaysOnTop(true);
    EXPECT_TRUE(dialog->Frame6->chktop->isChecked());
    dialog->onApplyOrSaveClicked(0);
    EXPECT_TRUE(settings().mfOntop);
}

// Portable mode: a picture in the program's folder is stored relative to it, so the folder can move;
// one elsewhere keeps its absolute path.
TEST_F(SettingsDialogTest, PicturesInTheProgramFolderAreStoredRelative)
{
    QTemporaryDir elsewhere;
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString outside = elsewhere.filePath(QStringLiteral("mine.jpg"));
    ASSERT_TRUE(image.save(outside));
    const std::pair<QString, QString> cases[] = {
        {picture(QStringLiteral("BackPic/mine.jpg")), QStringLiteral("BackPic/mine.jpg")},
        {outside, outside},
    };
    for (const auto& [chosen, stored] : cases) {
        open();
        dialogs->file = chosen;
        dialog->Frame1->onSummaryPictureClicked();
        dialog->Frame1->onChooseLogoClicked();
        dialog->onApplyOrSaveClicked(0);
        EXPECT_EQ(settings().mfBackpic, stored);
        EXPECT_EQ(settings().mfPicLogo, stored);
        EXPECT_EQ(seams::picturePath(stored), chosen);
    }
}

TEST_F(SettingsDialogTest, FontDialogChangesOnlyTheSampleUntilApply)
{
    open();
    QFont chosen(QStringLiteral("DejaVu Serif"), 13);
    chosen.setStrikeOut(true);
    chosen.setUnderline(true);
    dialogs->font = CommonDialog::FontChoice{chosen, QColor(0, 0, 255)};
    const QString before = settings().NewsFontName;
    dialog->Frame1->onTitleFontClicked();
    EXPECT_EQ(settings().NewsFontName, before);
    EXPECT_EQ(dialog->Frame1->Label2[0]->font().family(), QStringLiteral("DejaVu Serif"));
    dialogs->font.reset();
    dialog->Frame1->onTitleFontClicked(); // cancelled: the sample stays
    EXPECT_TRUE(dialog->Frame1->Label2[0]->font().strikeOut());
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().NewsFontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(settings().NewsFontSize, QStringLiteral("13"));
    EXPECT_EQ(settings().NewsFontStrikethru, QStringLiteral("-1"));
    EXPECT_EQ(settings().NewsFontUnderline, QStringLiteral("-1"));
    EXPECT_EQ(settings().NewsForeColor, QString::number(0xFF0000));
}

// The shipped title font is bold in a face that has no Bold style: the font dialog shows it as
// Regular, and OK without a change must keep it bold all the same.
TEST_F(SettingsDialogTest, FontDialogOkWithoutChangeKeepsTheWeight)
{
    QFont bold(QStringLiteral("WenQuanYi Micro Hei"), 14);
    bold.setBold(true);
    const CommonDialog::FontChoice initial{bold, QColor(Qt::white)};
    bool accepted = false;
    QTimer::singleShot(0, [&accepted] {
        if (auto* fontDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            fontDialog->accept();
            accepted = true;
        }
    });
    CommonDialog real;
    const std::optional<CommonDialog::FontChoice> chosen = real.chooseFont(nullptr, initial);
    ASSERT_TRUE(accepted);
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->font.bold());
    EXPECT_EQ(chosen->font.family(), bold.family());
    EXPECT_EQ(chosen->font.pointSizeF(), bold.pointSizeF());
    EXPECT_EQ(chosen->color, QColor(Qt::white));
}

} // namespace settingsdialog_test

/*
 * Checks how the settings dialog fills its controls from stored values, how the appearance panel
 * previews schemes, colours, fonts and pictures before Apply, and how Cancel, the page tree, the
 * monitor list and changes made outside the dialog behave. Tests set settings() fields, call
 * open() to build the dialog, act on controls found through child<>() or on the ticker, then
 * compare settings(), barColours() and the controls. Choices the dialog would ask the user for
 * come from dialogs, set before the matching button is pressed. The last test drives a real
 * CommonDialog font dialog with a zero-delay timer.
 */
#include "SettingsDialogTest.h"

#include <QTimer>

namespace settingsdialog_test {

// --- loading ---

TEST_F(SettingsDialogTest, SlidersRoundHalvesToEvenAndEchoTheirValues)
{
    // The speed slider has four units a step and rounds halves to even: 10 is 2.5 steps and gives
    // 2, 14 is 3.5 and gives 4, 12 is exactly 3.
    const struct { qint16 speed; int slider; } cases[] = {{10, 2}, {14, 4}, {12, 3}, {0, 0}};
    for (const auto& c : cases) {
        settings().scrollSpeed = c.speed;
        EXPECT_EQ(child<QSlider>(&open(), "speedSlider")->value(), c.slider) << c.speed;
        EXPECT_EQ(child<QLabel>(dialog, "speedValue")->text(), QString::number(c.slider));
    }
    // Opacity runs from 55 in steps of 20, so 200 is 7.25 steps and shows 7, whose own value would
    // be 195.
    settings().barOpacity = 200;
    EXPECT_EQ(child<QSlider>(&open(), "titleOpacitySlider")->value(), 7);
    EXPECT_EQ(child<QLabel>(dialog, "titleOpacityValue")->text(), QStringLiteral("7"));
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().barOpacity, 200); // untouched, the value between two steps stays
    child<QSlider>(dialog, "titleOpacitySlider")->setValue(8);
    dialog->onApplyOrSaveClicked(0);
    // Once moved, step 8 stores 55 + 8 * 20 = 215.
    EXPECT_EQ(settings().barOpacity, 215);
}

// A hand-edited file may hold values no slider position gives: the slider shows the nearer end, and
// Apply then stores that end's value, never the value of an untouched slider at 0.
TEST_F(SettingsDialogTest, StoredValuesBeyondASliderPutItAtTheNearerEnd)
{
    // Unlike a value between steps, a value beyond the range is not kept: Apply stores the end the
    // slider shows, so a bar height of 2400 puts the slider at 10 and stores 1200.
    const struct { qint16* setting; qint16 stored; const char* slider; int position; qint16 applied; } cases[] = {
        {&settings().barHeight, 2400, "heightSlider", 10, 1200},
        {&settings().barHeight, -300, "heightSlider", 0, 0},
        {&settings().scrollSpeed, 32767, "speedSlider", 10, 40},
        {&settings().shadowDepth, -32768, "shadowSlider", 0, 0},
        {&settings().barOpacity, 20000, "titleOpacitySlider", 10, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        *c.setting = c.stored;
        EXPECT_EQ(child<QSlider>(&open(), c.slider)->value(), c.position);
        dialog->onApplyOrSaveClicked(0);
        EXPECT_EQ(*c.setting, c.applied);
    }
}

TEST_F(SettingsDialogTest, SchemeThatFitsNoOptionSelectsNothing)
{
    // An empty or unknown scheme checks the first radio button, leaves the custom one enabled, and
    // changes no colour and starts no restart.
    for (const QString& stored : {QString(), QStringLiteral("9")}) {
        settings().colorScheme = stored;
        const qint32 before = barColours().gradient1;
        open();
        EXPECT_TRUE(schemeRadio(0)->isChecked());
        EXPECT_TRUE(schemeRadio(5)->isEnabled());
        EXPECT_EQ(barColours().gradient1, before);
        EXPECT_FALSE(restarting());
    }
    // A stored scheme that fits an option just selects it, again without a restart.
    settings().colorScheme = QStringLiteral("3");
    open();
    EXPECT_TRUE(schemeRadio(3)->isChecked());
    EXPECT_FALSE(restarting());
}

// A prompt switched off keeps its text and time, hidden, for the day it is switched on again.
TEST_F(SettingsDialogTest, CustomPromptSwitchedOffIsHiddenAndKept)
{
    settings().customPrompt = false;
    settings().customPromptText = QStringLiteral("old prompt");
    settings().customPromptTime = QStringLiteral("07:45:00");
    open();
    EXPECT_TRUE(child<QPlainTextEdit>(dialog, "promptText")->isHidden());
    EXPECT_FALSE(child<QPlainTextEdit>(dialog, "promptText")->isEnabled());
    EXPECT_FALSE(child<QDateTimeEdit>(dialog, "promptTime")->isEnabled());
    // Apply with the prompt off gives no empty-prompt warning and keeps the hidden text and time.
    dialog->onApplyOrSaveClicked(0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(settings().customPromptText, QStringLiteral("old prompt"));
    EXPECT_EQ(settings().customPromptTime, QStringLiteral("07:45:00"));

    settings().customPrompt = true;
    settings().customPromptText = QStringLiteral("prompt");
    settings().customPromptTime = QStringLiteral("08:30:15");
    open();
    EXPECT_EQ(child<QPlainTextEdit>(dialog, "promptText")->toPlainText(), QStringLiteral("prompt"));
    EXPECT_FALSE(child<QPlainTextEdit>(dialog, "promptText")->isHidden());
    EXPECT_EQ(child<QDateTimeEdit>(dialog, "promptTime")->time(), QTime(8, 30, 15));
}

TEST_F(SettingsDialogTest, FixedBackgroundWithoutPathGetsTheDefaultPicture)
{
    // Opaque with no fades picks the png default; fades or an opacity below 255 pick the jpg one.
    const struct { bool fades; qint16 opacity; const char* file; } cases[] = {
        {false, 255, "BackPic/BackPic 0.png"}, {true, 255, "BackPic/BackPic 0.jpg"}, {false, 235, "BackPic/BackPic 0.jpg"}};
    for (const auto& c : cases) {
        settings().randomSummaryPicture = false;
        settings().summaryPicture.clear();
        settings().summaryFades = c.fades;
        settings().summaryOpacity = c.opacity;
        open();
        EXPECT_EQ(appearance().chosenBackPicture(), QLatin1String(c.file)) << "stored relative to the program's folder";
        EXPECT_TRUE(child<QPushButton>(dialog, "summaryPictureButton")->isEnabled());
        EXPECT_FALSE(child<ClickLabel>(dialog, "summaryPicturePreview")->isHidden());
    }
    // With a random picture the fixed-picture button is disabled and the preview hidden.
    settings().randomSummaryPicture = true;
    open();
    EXPECT_FALSE(child<QPushButton>(dialog, "summaryPictureButton")->isEnabled());
    EXPECT_TRUE(child<ClickLabel>(dialog, "summaryPicturePreview")->isHidden());
}

// Every control of the appearance panel is where the pointer can reach it: none lies under the
// summary picture's preview or another control, or outside the box that holds it.
TEST_F(SettingsDialogTest, AppearanceControlsAreAboveThePreviewAndInView)
{
    settings().randomSummaryPicture = false;
    open();
    AppearancePanel* panel = &appearance();
    ASSERT_FALSE(child<ClickLabel>(dialog, "summaryPicturePreview")->isHidden());
    for (const char* name : {"summaryFontButton", "summarySample", "summaryPictureButton", "titleFontButton", "logoButton",
                             "barBackground1Box", "barBackground2Box", "shadowBox", "summaryBackgroundBox",
                             "panelColour1Box", "panelColour2Box", "summaryPicturePreview"}) {
        QWidget* control = child<QWidget>(panel, name);
        // The control's centre in panel coordinates; if childAt there returns some other widget,
        // that widget covers the control.
        const QPoint centre = control->mapTo(panel, control->rect().center());
        EXPECT_EQ(panel->childAt(centre), control) << name;
        EXPECT_TRUE(panel->contentsRect().contains(control->geometry())) << name;
    }
}

TEST_F(SettingsDialogTest, TreeShowsOnePanelAtATime)
{
    open();
    std::vector<QGroupBox*> panels;
    for (const char* name : {"appearancePanel", "effectsPanel", "positionPanel", "timingPanel", "choicesPanel", "aboutPanel"})
        panels.push_back(child<QGroupBox>(dialog, name));
    const auto shown = [&] {
        std::vector<bool> visible;
        for (QGroupBox* panel : panels)
            visible.push_back(!panel->isHidden());
        return visible;
    };
    // Only the appearance panel shows at first.
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false, false}));
    dialog->onPageListClicked(); // no node selected yet
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false, false}));
    // Six top-level items in panel order; the fourth and fifth are checked by their labels.
    ASSERT_EQ(pageList().topLevelItemCount(), 6);
    EXPECT_EQ(pageList().topLevelItem(3)->text(0), QStringLiteral("   定时"));
    EXPECT_EQ(pageList().topLevelItem(4)->text(0), QStringLiteral("   筛选"));
    // Selecting each item and calling the click handler shows that panel alone, and every item
    // carries an icon.
    for (int i = 0; i < 6; ++i) {
        pageList().setCurrentItem(pageList().topLevelItem(i));
        dialog->onPageListClicked();
        std::vector<bool> expected(6, false);
        expected[size_t(i)] = true;
        EXPECT_EQ(shown(), expected) << i;
        EXPECT_FALSE(pageList().topLevelItem(i)->icon(0).isNull()) << i;
    }
}

TEST_F(SettingsDialogTest, OpeningTheOpenDialogKeepsItsEdits)
{
    // Opening again while the dialog is open must return the same window with the user's slider
    // edit intact.
    Wiring wiring(ticker);
    wiring.openSettingsDialog();
    SettingsDialog* first = wiring.settingsDialog();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("设置..."));
    child<QSlider>(first, "speedSlider")->setValue(9);
    wiring.openSettingsDialog();
    EXPECT_EQ(wiring.settingsDialog(), first);
    EXPECT_EQ(child<QSlider>(first, "speedSlider")->value(), 9);
    wiring.closeSettingsDialog();
    EXPECT_EQ(wiring.settingsDialog(), nullptr);
    // Closing clears the pointer; flushing deferred deletions removes the dialog before the
    // fixture ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SettingsDialogTest, NoCaptionIsClipped)
{
    open();
    // Every button or label with text must be at least as wide as its size hint and end within its
    // parent's width.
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
    // Gradient start and text colour for schemes 0 to 4; scheme 5, stored first, is the custom
    // one, so each click changes the scheme.
    const struct { int scheme; qint32 gradient1; const char* text; } cases[] = {
        {0, 4194304, "16777215"}, {1, 309243, "0"}, {2, 128, "16777215"}, {3, 10485760, "16777215"}, {4, 0, "16777215"}};
    for (const auto& c : cases) {
        settings().colorScheme = QStringLiteral("5");
        settings().summaryBackColor = 0x123456;
        open();
        // The reload timer is stopped so no restart tick runs while the preview is checked.
        ticker.reloadTimer().setEnabled(false);
        schemeRadio(c.scheme)->click();
        EXPECT_EQ(appearance().chosenScheme(), QString::number(c.scheme));
        EXPECT_EQ(settings().colorScheme, QStringLiteral("5")); // until Apply
        EXPECT_EQ(barColours().gradient1, c.gradient1);
        EXPECT_EQ(barColours().text, QString::fromLatin1(c.text).toInt());
        EXPECT_EQ(backColor(child<ClickLabel>(dialog, "barBackground2Box")), c.gradient1);
        // The summary background colour and its box keep 0x123456 through every scheme.
        EXPECT_EQ(settings().summaryBackColor, 0x123456);
        EXPECT_EQ(backColor(child<ClickLabel>(dialog, "summaryBackgroundBox")), 0x123456);
        EXPECT_TRUE(restarting());
    }
}

TEST_F(SettingsDialogTest, TheStoredSchemeIsANoOp)
{
    settings().colorScheme = QStringLiteral("2");
    open();
    const qint32 before = barColours().gradient1;
    // Clicking the scheme already stored changes no colour and starts no restart.
    schemeRadio(2)->click();
    EXPECT_EQ(barColours().gradient1, before);
    EXPECT_FALSE(restarting());
}

TEST_F(SettingsDialogTest, ColourBoxesEndInTheCustomSchemeExceptTheSummaryBox)
{
    settings().colorScheme = QStringLiteral("0");
    open();
    clickOn("summaryBackgroundBox"); // cancelled
    EXPECT_EQ(appearance().chosenScheme(), QStringLiteral("0"));
    EXPECT_FALSE(restarting());
    dialogs->color = QColor(0x11, 0x22, 0x33);
    clickOn("summaryBackgroundBox");
    // The colour 0x11, 0x22, 0x33 is stored with blue high as 0x332211; the summary box changes
    // its sample but neither the scheme nor a restart.
    EXPECT_EQ(backColor(child<ClickLabel>(dialog, "summarySample")), 0x332211);
    EXPECT_FALSE(restarting());

    dialogs->color.reset();
    const qint32 before = barColours().gradient2;
    clickOn("barBackground1Box"); // cancelled, still the custom scheme and a restart
    EXPECT_TRUE(schemeRadio(5)->isChecked());
    EXPECT_EQ(appearance().chosenScheme(), QStringLiteral("5"));
    EXPECT_EQ(barColours().gradient2, before);
    EXPECT_TRUE(restarting());

    dialogs->color = QColor(0x10, 0x20, 0x30);
    clickOn("barBackground1Box");
    // The first background box sets gradient2, shown at once in the title sample and the logo
    // preview.
    EXPECT_EQ(barColours().gradient2, 0x302010);
    EXPECT_EQ(backColor(child<ClickLabel>(dialog, "titleSample")), 0x302010);
    EXPECT_EQ(backColor(child<ClickLabel>(dialog, "logoPreview")), 0x302010);
}

TEST_F(SettingsDialogTest, BackgroundFilterFollowsTheOpacitySliderAtOnce)
{
    // Opaque and unfaded, the first picture dialog offers png and bmp first.
    settings().summaryFades = false;
    settings().summaryOpacity = 255;
    settings().randomSummaryPicture = false;
    open();
    press("summaryPictureButton");
    // Step 9 is 55 + 9 * 20 = 235, below 255, so the next picture dialog offers jpg first.
    child<QSlider>(dialog, "summaryOpacitySlider")->setValue(9);
    EXPECT_EQ(settings().summaryOpacity, 255); // until Apply
    press("summaryPictureButton");
    // Each press recorded one filter list.
    ASSERT_EQ(dialogs->filters.size(), 2);
    EXPECT_TRUE(dialogs->filters[0].startsWith(QStringLiteral("图片文件 (*.png *.bmp)")));
    EXPECT_TRUE(dialogs->filters[1].startsWith(QStringLiteral("图片文件 (*.jpg)")));
}

// Cancel leaves the program as Apply would have found it: no picture, logo, scheme or opacity
// chosen in the dialog reaches the settings, and a scheme it only previewed leaves the bar.
TEST_F(SettingsDialogTest, CancelKeepsNothingOfTheDialog)
{
    settings().randomSummaryPicture = false; // the fixed picture is chosen
    const SettingsRecord before = settings();
    open();
    // Each press takes dialogs->file as the user's choice.
    dialogs->file = picture(QStringLiteral("BackPic/mine.jpg"));
    press("summaryPictureButton");
    EXPECT_EQ(appearance().chosenBackPicture(), QStringLiteral("BackPic/mine.jpg"));
    dialogs->file = picture(QStringLiteral("logo/mine.png"));
    press("logoButton");
    EXPECT_EQ(appearance().chosenLogoPath(), dialogs->file);
    schemeRadio(2)->click();
    // Scheme 2 is previewed on the bar with gradient start 128.
    EXPECT_EQ(barColours().gradient1, 128);
    child<QSlider>(dialog, "titleOpacitySlider")->setValue(3);
    // Cancel must drop the bar's preview, restore colours from the settings and leave every key's
    // text as it was.
    dialog->onCancelClicked();
    EXPECT_FALSE(ticker.barState().preview.has_value());
    EXPECT_EQ(barColours(), BarColours::fromSettings());
    for (const SettingKeyInfo& key : settingKeys())
        EXPECT_EQ(settingText(settings(), key), settingText(before, key)) << key.name;

    dialogs = nullptr;
    open();
    dialogs->file = programFile(QStringLiteral("logo/missing.gif")); // no picture: nothing happens
    press("logoButton");
    EXPECT_TRUE(appearance().chosenLogoPath().isEmpty());
}

TEST_F(SettingsDialogTest, ApplyTakesWhatWasPreviewed)
{
    open();
    dialogs->file = picture(QStringLiteral("BackPic/mine.jpg"));
    // The random picture box is switched off if it was on, so the chosen fixed picture is what
    // Apply stores.
    if (child<QCheckBox>(dialog, "randomPictureCheck")->isChecked())
        press("randomPictureCheck");
    press("summaryPictureButton");
    schemeRadio(2)->click();
    // Apply stores scheme 2 with its colours and the picture relative to the program folder, and
    // ends the preview while the bar keeps scheme 2's gradient.
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().colorScheme, QStringLiteral("2"));
    EXPECT_EQ(settings().barGradientStart, 128);
    EXPECT_EQ(settings().titleTextColor, QStringLiteral("16777215"));
    EXPECT_EQ(settings().summaryPicture, QStringLiteral("BackPic/mine.jpg"));
    EXPECT_FALSE(ticker.barState().preview.has_value());
    EXPECT_EQ(barColours().gradient1, 128);
}

// A setting changed elsewhere while the dialog is open (the tray's always-on-top) shows in the
// dialog, so that Apply does not write the old value back.
TEST_F(SettingsDialogTest, ArrowKeysInTheTreeShowThePanelTheySelect)
{
    open();
    pageList().setCurrentItem(pageList().topLevelItem(0));
    // Down twice from the first item selects the third and shows its panel without any click.
    QTest::keyClick(&pageList(), Qt::Key_Down);
    QTest::keyClick(&pageList(), Qt::Key_Down);
    EXPECT_EQ(pageList().currentItem(), pageList().topLevelItem(2));
    EXPECT_FALSE(child<QGroupBox>(dialog, "positionPanel")->isHidden());
    EXPECT_TRUE(appearance().isHidden());
    EXPECT_TRUE(child<QGroupBox>(dialog, "effectsPanel")->isHidden());
    QTest::keyClick(&pageList(), Qt::Key_Up);
    EXPECT_FALSE(child<QGroupBox>(dialog, "effectsPanel")->isHidden());
    EXPECT_TRUE(child<QGroupBox>(dialog, "positionPanel")->isHidden());
}

// The wheel over the bar moves the speed one slider step a notch, within the slider's range, saves it
// and shows it in the open dialog, whose Apply then keeps it.
TEST_F(SettingsDialogTest, TheWheelChangesTheSpeedByASliderStepAndTheDialogShowsIt)
{
    // Speed 8 is slider step 2; each notch of 120 moves one step of 4.
    settings().scrollSpeed = 8;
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
    // Half notches of 60 add up: the first leaves 16, the second completes a notch and gives 20.
    // Ten notches up stop at 40, twenty down at 0.
    const struct { int angleDelta; qint16 speed; } turns[] = {
        {120, 12}, {240, 20}, {-120, 16}, {60, 16}, {60, 20}, // two half notches of a fine wheel make one
        {120 * 10, 40}, {-120 * 20, 0}, {-120, 0}};
    for (const auto& t : turns) {
        turn(t.angleDelta);
        EXPECT_EQ(settings().scrollSpeed, t.speed) << t.angleDelta;
        // Each turn is written to config.xml at once, without Apply.
        EXPECT_EQ(saved(), QString::number(t.speed)) << t.angleDelta;
        EXPECT_EQ(child<QSlider>(dialog, "speedSlider")->value(), t.speed / 4) << t.angleDelta;
        EXPECT_EQ(child<QLabel>(dialog, "speedValue")->text(), QString::number(t.speed / 4)) << t.angleDelta;
    }
    // From 0 one notch up gives 4; the open dialog's slider follows to step 1, so Apply stores 4
    // rather than an older value.
    turn(120);
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().scrollSpeed, 4);
}

// The primary monitor first, then each one by name; a chosen monitor that is absent stays chosen.
TEST_F(SettingsDialogTest, MonitorChoiceListsThePrimaryAndKeepsAnAbsentOne)
{
    // Item 0 is the primary monitor's label, then one item per screen.
    const QString screenName = QGuiApplication::primaryScreen()->name();
    open();
    QComboBox* monitors = child<QComboBox>(dialog, "monitorChoice");
    ASSERT_EQ(monitors->count(), 1 + int(QGuiApplication::screens().size()));
    EXPECT_EQ(monitors->currentText(), QStringLiteral("主显示器"));
    EXPECT_EQ(monitors->itemText(1), screenName);
    monitors->setCurrentIndex(1);
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().screenName, screenName);

    // A name no screen has stays the choice, marked as not connected; Apply keeps it and places
    // the bar across the primary screen.
    settings().screenName = QStringLiteral("HDMI-9");
    open();
    EXPECT_EQ(child<QComboBox>(dialog, "monitorChoice")->currentText(), QStringLiteral("HDMI-9(未连接)"));
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().screenName, QStringLiteral("HDMI-9"));
    EXPECT_EQ(bar().x(), QGuiApplication::primaryScreen()->geometry().x());
    EXPECT_EQ(bar().width(), QGuiApplication::primaryScreen()->geometry().width());
}

TEST_F(SettingsDialogTest, AValueChangedElsewhereShowsAndSurvivesApply)
{
    settings().alwaysOnTop = false;
    open();
    // Changing always-on-top from the ticker updates the open dialog's box, so Apply stores true.
    ticker.setAlwaysOnTop(true);
    EXPECT_TRUE(child<QCheckBox>(dialog, "onTopCheck")->isChecked());
    dialog->onApplyOrSaveClicked(0);
    EXPECT_TRUE(settings().alwaysOnTop);
}

// Portable mode: a picture in the program's folder is stored relative to it, so the folder can move;
// one elsewhere keeps its absolute path.
TEST_F(SettingsDialogTest, PicturesInTheProgramFolderAreStoredRelative)
{
    // A picture outside the program folder, in a temporary directory.
    QTemporaryDir elsewhere;
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString outside = elsewhere.filePath(QStringLiteral("mine.jpg"));
    ASSERT_TRUE(image.save(outside));
    const std::pair<QString, QString> cases[] = {
        {picture(QStringLiteral("BackPic/mine.jpg")), QStringLiteral("BackPic/mine.jpg")},
        {outside, outside},
    };
    settings().randomSummaryPicture = false; // the fixed picture is chosen
    for (const auto& [chosen, stored] : cases) {
        open();
        dialogs->file = chosen;
        press("summaryPictureButton");
        press("logoButton");
        // The summary picture and the logo both take the same chosen file.
        dialog->onApplyOrSaveClicked(0);
        EXPECT_EQ(settings().summaryPicture, stored);
        EXPECT_EQ(settings().logoPicture, stored);
        // picturePath turns the stored text, relative or absolute, back into the chosen path.
        EXPECT_EQ(seams::picturePath(stored), chosen);
    }
}

TEST_F(SettingsDialogTest, FontDialogChangesOnlyTheSampleUntilApply)
{
    open();
    QFont chosen(QStringLiteral("DejaVu Serif"), 13);
    chosen.setStrikeOut(true);
    chosen.setUnderline(true);
    // The font dialog returns this font with strike-out, underline and a blue colour.
    dialogs->font = CommonDialog::FontChoice{chosen, QColor(0, 0, 255)};
    const QString before = settings().titleFontName;
    press("titleFontButton");
    EXPECT_EQ(settings().titleFontName, before);
    EXPECT_EQ(child<ClickLabel>(dialog, "titleSample")->font().family(), QStringLiteral("DejaVu Serif"));
    // With dialogs->font cleared, the next font dialog returns nothing, as a cancel does.
    dialogs->font.reset();
    press("titleFontButton"); // cancelled: the sample stays
    EXPECT_TRUE(child<ClickLabel>(dialog, "titleSample")->font().strikeOut());
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().titleFontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(settings().titleFontSize, QStringLiteral("13"));
    // Strike-out and underline are stored as -1 for true, and blue as 0xFF0000.
    EXPECT_EQ(settings().titleFontStrikeOut, QStringLiteral("-1"));
    EXPECT_EQ(settings().titleFontUnderline, QStringLiteral("-1"));
    EXPECT_EQ(settings().titleTextColor, QString::number(0xFF0000));
}

// The shipped title font is bold in a face that has no Bold style: the font dialog shows it as
// Regular, and OK without a change must keep it bold all the same.
TEST_F(SettingsDialogTest, FontDialogOkWithoutChangeKeepsTheWeight)
{
    QFont bold(QStringLiteral("WenQuanYi Micro Hei"), 14);
    bold.setBold(true);
    const CommonDialog::FontChoice initial{bold, QColor(Qt::white)};
    bool accepted = false;
    // The zero-delay timer fires inside chooseFont's event loop and accepts whichever modal dialog
    // is active; accepted records that one was found.
    QTimer::singleShot(0, [&accepted] {
        if (auto* fontDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            fontDialog->accept();
            accepted = true;
        }
    });
    // A real CommonDialog is used here instead of dialogs, so an actual font dialog opens.
    CommonDialog real;
    const std::optional<CommonDialog::FontChoice> chosen = real.chooseFont(nullptr, initial);
    ASSERT_TRUE(accepted);
    ASSERT_TRUE(chosen);
    // Accepting without a change must return the bold weight, family, size and colour passed in.
    EXPECT_TRUE(chosen->font.bold());
    EXPECT_EQ(chosen->font.family(), bold.family());
    EXPECT_EQ(chosen->font.pointSizeF(), bold.pointSizeF());
    EXPECT_EQ(chosen->color, QColor(Qt::white));
}

} // namespace settingsdialog_test

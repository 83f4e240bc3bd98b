/*
 * Drives the settings dialog through its Apply and Save handler and its timing and choices
 * controls, then checks the stored settings, the written config.xml, the recorded messages and
 * whether the ticker restarts. Each test sets fields of settings() before open() builds the dialog
 * from them. It then edits controls, looked up by object name through child<>(), and calls
 * onApplyOrSaveClicked with 0 for Apply or 1 for Save. Messages are recorded in messages, not
 * shown, and file, font and colour choices come from values put on dialogs before the matching
 * button is pressed.
 */
#include "SettingsDialogTest.h"
#include <cerrno>
#include <cstring>

namespace settingsdialog_test {

// --- apply and save ---

TEST_F(SettingsDialogTest, EmptyCustomPromptAppliesNothing)
{
    settings().customPrompt = true;
    settings().customPromptText = QStringLiteral("x");
    open();
    child<QPlainTextEdit>(dialog, "promptText")->clear();
    // The speed slider is moved to its top step so that a stored change would show; the refused
    // Save must leave scrollSpeed at the value read before it.
    child<QSlider>(dialog, "speedSlider")->setValue(10);
    const qint16 speed = settings().scrollSpeed;
    // Button 1 is Save; with the prompt switched on and its text empty, it shows an exclamation
    // message, stores nothing, starts no restart and keeps the dialog open.
    dialog->onApplyOrSaveClicked(1);
    EXPECT_EQ(messageTexts(), std::vector<QString>{QStringLiteral("自定义新闻不能为空!")});
    EXPECT_EQ(messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(settings().scrollSpeed, speed);
    EXPECT_FALSE(restarting());
    EXPECT_FALSE(dialog->isClosed());
}

TEST_F(SettingsDialogTest, SliderEndsGiveTheRangeEnds)
{
    open();
    // Each slider at position 0 and at position 10 must store the low and high end of its
    // setting's range; the speed slider, for example, spans 0 to 40, four per step.
    const struct { QSlider* slider; qint16* setting; qint16 low, high; } cases[] = {
        {child<QSlider>(dialog, "titleOpacitySlider"), &settings().barOpacity, 55, 255},
        {child<QSlider>(dialog, "summaryOpacitySlider"), &settings().summaryOpacity, 55, 255},
        {child<QSlider>(dialog, "heightSlider"), &settings().barHeight, 0, 1200},
        {child<QSlider>(dialog, "summaryHeightSlider"), &settings().summaryTextHeight, 0, 3400},
        {child<QSlider>(dialog, "speedSlider"), &settings().scrollSpeed, 0, 40}};
    // Apply keeps the dialog open, so one dialog serves every case and each slider is checked at
    // both ends.
    for (const auto& c : cases) {
        c.slider->setValue(0);
        dialog->onApplyOrSaveClicked(0);
        EXPECT_EQ(*c.setting, c.low) << c.slider->objectName().toStdString();
        c.slider->setValue(10);
        dialog->onApplyOrSaveClicked(0);
        EXPECT_EQ(*c.setting, c.high) << c.slider->objectName().toStdString();
    }
}

// Speed 0 and bar height 0 are taken, and Apply or Save says once what they will do: the bar stands
// still without headlines, or cannot be seen. A value left at 0 is not explained again.
TEST_F(SettingsDialogTest, SpeedOrHeightZeroIsExplainedWhenApplied)
{
    const QString stillBar =
        QStringLiteral("滚动速度为 0:滚动条将停住不动,不会显示新闻标题,直到在它的右端按“后一页”。");
    const QString unseenBar =
        QStringLiteral("新闻背景高度为 0:滚动条将看不见;可以从托盘图标的菜单打开“设置”,把高度调回来。");
    struct Case {
        const char* what;
        int speed;
        int height;
        int button;
        std::vector<QString> said;
    };
    // The cases run in order and build on each other: the second leaves speed at 0 and gets no
    // message because the first already applied 0, the third adds only the height message, and the
    // last, going from 5 to 0 for both, gets both messages joined by a newline.
    const Case cases[] = {
        {"speed", 0, 5, 0, {stillBar}},
        {"speed still 0", 0, 5, 0, {}},
        {"height too", 0, 0, 0, {unseenBar}},
        {"both back", 5, 5, 0, {}},
        {"both at once, saved", 0, 0, 1, {stillBar + u'\n' + unseenBar}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog is built on the first pass and again only after a Save has closed it, so
        // later cases see what earlier ones applied.
        if (!dialog || dialog->isClosed())
            open();
        messages.clear();
        child<QSlider>(dialog, "speedSlider")->setValue(c.speed);
        child<QSlider>(dialog, "heightSlider")->setValue(c.height);
        dialog->onApplyOrSaveClicked(c.button);
        EXPECT_EQ(messageTexts(), c.said);
        for (const RecordedMessage& message : messages)
            EXPECT_EQ(message.icon, MessageIcon::Information);
        // Speed steps are 4 and height steps 120, so slider 5 stores 20 and 600; every Apply or
        // Save here starts a restart, warned or not.
        EXPECT_EQ(settings().scrollSpeed, 4 * c.speed);
        EXPECT_EQ(settings().barHeight, 120 * c.height);
        EXPECT_TRUE(restarting());
    }
}

TEST_F(SettingsDialogTest, TwoLinePromptIsStoredWithoutCarriageReturn)
{
    settings().customPrompt = true;
    settings().customPromptText = QStringLiteral("x");
    open();
    // The CRLF pair typed or pasted into the prompt is stored as a single LF.
    child<QPlainTextEdit>(dialog, "promptText")->setPlainText(QStringLiteral("first\r\nsecond"));
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().customPromptText, QStringLiteral("first\nsecond"));
}

// A Save that has nothing to say closes the dialog straight away, without hiding and showing it first.
TEST_F(SettingsDialogTest, SaveClosesWithoutFlicker)
{
    // show() makes the dialog visible, so that closing it sends a Hide event that can be counted.
    open().show();
    struct HideCounter : QObject {
        int hides = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Counts Hide events without consuming any; returning false lets the dialog handle
            // each one as usual.
            hides += event->type() == QEvent::Hide;
            return false;
        }
    } counter;
    dialog->installEventFilter(&counter);
    dialog->onApplyOrSaveClicked(1);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(dialog->isClosed());
    // One hide is the close itself; a second would mean the dialog was hidden and shown again
    // before closing.
    EXPECT_EQ(counter.hides, 1);
    dialog->removeEventFilter(&counter);
}

TEST_F(SettingsDialogTest, SaveWritesEverySettingButTheFeedAddressAndCloses)
{
    // config.xml is replaced with what configXml builds from an Itra2 entry with a null value;
    // after Save that key must still have no Value attribute.
    writeProgramFile(QStringLiteral("config.xml"), configXml({{QStringLiteral("Itra2"), QString()}}));
    open();
    child<QSlider>(dialog, "speedSlider")->setValue(7);
    // Flips the reserve-space box whatever its loaded state, so the saved value differs from the
    // file's.
    child<QCheckBox>(dialog, "reserveSpaceCheck")->setChecked(!child<QCheckBox>(dialog, "reserveSpaceCheck")->isChecked());
    child<QCheckBox>(dialog, "summaryFadeCheck")->setChecked(true);
    // The font button takes this font and colour; red 0x80 is stored as 128 because stored colours
    // keep red in the low byte.
    dialogs->font = CommonDialog::FontChoice{QFont(QStringLiteral("DejaVu Sans"), 11), QColor(0x80, 0, 0)};
    press("summaryFontButton");
    const QString shippedUrl = settings().feedUrl;
    // feedUrl is changed in memory only; Save must leave the file's mfUrl as it was shipped.
    settings().feedUrl = QStringLiteral("http://not.saved/");
    dialog->onApplyOrSaveClicked(1);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_TRUE(restarting());
    EXPECT_TRUE(settings().summaryFades);

    XmlDocument file;
    ASSERT_TRUE(file.loadFile(programFile(QStringLiteral("config.xml"))));
    const auto written = [&file](const char* key) {
        return file.selectSingleNode(QStringLiteral("//NODE[@name='%1']").arg(QLatin1String(key)))
            .attribute(QStringLiteral("Value"));
    };
    EXPECT_EQ(written("Itra2"), std::nullopt); // no element is added
    EXPECT_EQ(written("mfUrl"), shippedUrl);
    // Every other key must be written as the text of its in-memory setting, except optional keys
    // whose text matches a default SettingsRecord's, which must stay absent.
    for (const SettingKeyInfo& key : settingKeys()) {
        if (key.key == SettingKey::FeedUrl || key.key == SettingKey::SummaryFades)
            continue;
        // A later key that still reads as a file without it is not added.
        const bool unset = key.optional && settingText(settings(), key) == settingText(SettingsRecord(), key);
        EXPECT_EQ(written(key.name), unset ? std::nullopt : std::optional(settingText(settings(), key))) << key.name;
    }
    // Slider step 7 at four per step gives the 28 written for mfSpeed.
    EXPECT_EQ(written("mfSpeed"), QStringLiteral("28"));
    EXPECT_EQ(written("Dtra2"), QString::number(settings().summaryOpacity));
    EXPECT_EQ(settings().summaryFontName, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(settings().summaryTextColor, QStringLiteral("128"));
}

// Values between a slider's steps, the shipped picture's relative name and a prompt that is switched
// off all stand in the shipped file; a Save that changes nothing writes each back as it was read.
TEST_F(SettingsDialogTest, SaveWithNothingTouchedKeepsEveryValueOfTheShippedFile)
{
    // The shipped bytes are kept before Save so each key's Value can be compared with what Save
    // writes over them.
    const QByteArray shipped = readFile(programFile(QStringLiteral("config.xml")));
    ASSERT_TRUE(LoadSettings(programFile(QStringLiteral("config.xml"))));
    open();
    dialog->onApplyOrSaveClicked(1);
    ASSERT_TRUE(messages.empty());
    ASSERT_TRUE(dialog->isClosed());
    XmlDocument before;
    XmlDocument after;
    ASSERT_TRUE(before.loadBytes(shipped));
    ASSERT_TRUE(after.loadFile(programFile(QStringLiteral("config.xml"))));
    // For each known key the Value attribute after Save must equal the one before, a missing
    // attribute on both sides included.
    for (const SettingKeyInfo& key : settingKeys()) {
        const QString query = QStringLiteral("//NODE[@name='%1']").arg(QLatin1String(key.name));
        EXPECT_EQ(after.selectSingleNode(query).attribute(QStringLiteral("Value")),
                  before.selectSingleNode(query).attribute(QStringLiteral("Value")))
            << key.name;
    }
}

// A moved slider, a switched-on prompt: what the user changes is written, the rest stays as read.
TEST_F(SettingsDialogTest, ApplyWritesWhatChangedAndKeepsTheRest)
{
    ASSERT_TRUE(LoadSettings(programFile(QStringLiteral("config.xml"))));
    open();
    // Moves the title-top slider one step up from where the loaded value placed it.
    child<QSlider>(dialog, "titleTopSlider")->setValue(child<QSlider>(dialog, "titleTopSlider")->value() + 1);
    // click() goes through the box's own signal, switching the prompt on and bringing back the
    // text stored while it was off.
    child<QCheckBox>(dialog, "promptCheck")->click();
    // the stored prompt comes back
    EXPECT_EQ(child<QPlainTextEdit>(dialog, "promptText")->toPlainText(), settings().customPromptText);
    dialog->onApplyOrSaveClicked(0);
    // Only the moved slider and the prompt change; summary height and shadow depth keep the values
    // read from the shipped file.
    EXPECT_EQ(settings().titleTop, 120);
    EXPECT_EQ(settings().summaryTextHeight, 2400);
    EXPECT_EQ(settings().shadowDepth, 30);
    EXPECT_TRUE(settings().customPrompt);
    EXPECT_EQ(settings().customPromptTime, QStringLiteral("12:00:00"));
    // Back to the step it showed first: the change is the user's and is written.
    child<QSlider>(dialog, "titleTopSlider")->setValue(child<QSlider>(dialog, "titleTopSlider")->value() - 1);
    // Stepping back still stores that step's value, 100, because the slider has now been moved by
    // the user.
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().titleTop, 100);
}

TEST_F(SettingsDialogTest, SaveWithoutRootNodeWarnsAndStaysOpen)
{
    // A file without the expected root element: Save must warn, stay open, start no restart and
    // leave the file alone.
    writeProgramFile(QStringLiteral("config.xml"), "<other/>");
    open();
    // A font is chosen first, so that a Save that stored it anyway would show in titleFontName.
    dialogs->font = CommonDialog::FontChoice{QFont(QStringLiteral("DejaVu Serif"), 15), QColor(0, 0, 0)};
    press("titleFontButton");
    const QString font = settings().titleFontName;
    dialog->onApplyOrSaveClicked(1);
    EXPECT_EQ(messageTexts(), std::vector<QString>{QStringLiteral("配置文件错误,请重新安装程序!")});
    EXPECT_FALSE(dialog->isClosed());
    EXPECT_FALSE(restarting());
    EXPECT_EQ(settings().titleFontName, font);
    // The file keeps its exact bytes, so Save did not rewrite it.
    EXPECT_EQ(readFile(programFile(QStringLiteral("config.xml"))), "<other/>");
}

// A file size limit stops every write, root's included (the usual read-only folder does not).
TEST_F(SettingsDialogTest, SaveThatCannotWriteWarnsAndStaysOpen)
{
    open();
    const QByteArray before = readFile(programFile(QStringLiteral("config.xml")));
    {
        // fullDisk is destroyed at the end of this block, before the file is read back below.
        FullDisk fullDisk;
        ASSERT_TRUE(fullDisk.active());
        dialog->onApplyOrSaveClicked(1);
    }
    // The message names the file and the system's text for EFBIG, the error the refused write is
    // expected to meet, and says nothing was saved.
    EXPECT_EQ(messageTexts(), std::vector<QString>{QStringLiteral("无法写入配置文件 %1:%2\n设置没有保存!")
                                                       .arg(programFile(QStringLiteral("config.xml")),
                                                            QString::fromLocal8Bit(std::strerror(EFBIG)))});
    EXPECT_FALSE(dialog->isClosed());
    EXPECT_FALSE(restarting());
    EXPECT_EQ(readFile(programFile(QStringLiteral("config.xml"))), before);
}

TEST_F(SettingsDialogTest, ApplyShowsTheHiddenBarAgain)
{
    load();
    // Unloading schedules the bar's deletion; flushing DeferredDelete events carries it out, so
    // loadedBar() is null before Apply.
    ticker.unloadBar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(ticker.loadedBar(), nullptr);
    open().onApplyOrSaveClicked(0);
    EXPECT_FALSE(dialog->isClosed());
    ASSERT_TRUE(restarting());
    // Drives the reload fade by hand, one tick at a time, until the restart ends; the cap of 100
    // ticks keeps a restart that never ends from hanging the test.
    for (int tick = 0; tick < 100 && restarting(); ++tick)
        ticker.onReloadFadeTick(ticker.reloadTimer());
    ASSERT_NE(ticker.loadedBar(), nullptr);
    EXPECT_TRUE(ticker.loadedBar()->isVisible());
}

// Without fades the bar is rebuilt at once; the popup, loaded before, shows the new summary background
// and font at the next hover.
TEST_F(SettingsDialogTest, ApplyWithoutFadesBringsTheNewSummaryLookToThePopup)
{
    settings().barFades = false;
    ticker.loadPopup();
    open();
    setBackColor(child<ClickLabel>(dialog, "summaryBackgroundBox"), 0xFF0000); // BGR: pure blue
    QFont font = child<ClickLabel>(dialog, "summarySample")->font();
    font.setPointSize(23);
    child<ClickLabel>(dialog, "summarySample")->setFont(font);
    dialog->onApplyOrSaveClicked(0);
    ticker.onReloadFadeTick(ticker.reloadTimer());
    SummaryPopup& popup = ticker.loadPopup(); // the next hover
    EXPECT_EQ(popup.palette().color(QPalette::Window), QColor(0, 0, 255));
    // The point size set on the sample label is what Apply hands on to the popup's summary font.
    EXPECT_EQ(popup.summaryFont().pointSize(), 23);
}

TEST_F(SettingsDialogTest, ApplyGivesThePopupARandomNumberedPicture)
{
    // Creates the picture that the random choice lands on, numbered 28.
    picture(QStringLiteral("BackPic/BackPic 28.jpg"));
    settings().randomSummaryPicture = true;
    // A fixed picture name is stored first; Apply must give the popup the random picture yet leave
    // this name untouched.
    settings().summaryPicture = QStringLiteral("kept");
    random = 0.5; // 0.5 * 56 = 28
    open();
    child<QCheckBox>(dialog, "summaryFadeCheck")->setChecked(true);
    dialog->onApplyOrSaveClicked(0);
    ASSERT_NE(ticker.loadedPopup(), nullptr);
    EXPECT_FALSE(child<QLabel>(ticker.loadedPopup(), "picture")->pixmap().isNull());
    EXPECT_EQ(settings().summaryPicture, QStringLiteral("kept"));
}

// --- timing ---

TEST_F(SettingsDialogTest, NumberFieldsTakeDigitsOnly)
{
    settings().scheduledShow = true; // the field is enabled
    open();
    auto* minutes = child<QLineEdit>(dialog, "everyMinutesField");
    minutes->clear();
    // keyClicks sends each character as a key press; the letter is dropped and the two digits
    // kept.
    QTest::keyClicks(minutes, QStringLiteral("1a2"));
    EXPECT_EQ(minutes->text(), QStringLiteral("12"));
    // Backspace types no character, so the digit filter lets it edit the field.
    QTest::keyClick(minutes, Qt::Key_Backspace);
    EXPECT_EQ(minutes->text(), QStringLiteral("1"));
}

// Only keys that type a character meet the digit filter; Tab, Escape and shortcuts do their usual work.
TEST_F(SettingsDialogTest, NumberFieldsLeaveNavigationAndShortcutsAlone)
{
    settings().scheduledShow = true;
    settings().autoClose = true;
    // Each case presses one key on the focused rounds field, checks the effect that key usually
    // has, then checks the text is still 12.
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<bool(SettingsDialog&)> happened;
    } cases[] = {
        {"tab", Qt::Key_Tab, {}, [](SettingsDialog& d) { return !child<QLineEdit>(&d, "roundsField")->hasFocus(); }},
        {"shift+tab", Qt::Key_Backtab, Qt::ShiftModifier,
         [](SettingsDialog& d) { return !child<QLineEdit>(&d, "roundsField")->hasFocus(); }},
        {"ctrl+a", Qt::Key_A, Qt::ControlModifier,
         [](SettingsDialog& d) { return child<QLineEdit>(&d, "roundsField")->selectedText() == QStringLiteral("12"); }},
        {"escape", Qt::Key_Escape, {}, [](SettingsDialog& d) { return !d.isVisible(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reopens, shows and activates the dialog, since the escape case leaves it
        // hidden and focus needs an active window.
        open().show();
        QApplication::setActiveWindow(dialog);
        auto* rounds = child<QLineEdit>(dialog, "roundsField");
        rounds->setText(QStringLiteral("12"));
        rounds->setFocus();
        ASSERT_TRUE(rounds->hasFocus());
        QTest::keyClick(rounds, c.key, c.modifiers);
        EXPECT_TRUE(c.happened(*dialog));
        EXPECT_EQ(rounds->text(), QStringLiteral("12"));
    }
}

// The range warning belongs to moving on within the dialog, not to leaving it.
TEST_F(SettingsDialogTest, RangeIsCheckedWhenFocusMovesToAnotherControlOnly)
{
    settings().autoClose = true;
    QWidget otherWindow;
    const struct {
        const char* what;
        std::function<void(SettingsDialog&)> leave;
        bool warned;
    } cases[] = {
        {"tab to the next control", [](SettingsDialog& d) { child<QLineEdit>(&d, "secondsField")->setFocus(Qt::TabFocusReason); },
         true},
        {"click on a button", [](SettingsDialog& d) { child<QPushButton>(&d, "applyButton")->setFocus(Qt::MouseFocusReason); }, true},
        {"cancel", [](SettingsDialog& d) { QTest::mouseClick(child<QPushButton>(&d, "cancelButton"), Qt::LeftButton); }, false},
        {"dialog closed", [](SettingsDialog& d) { d.close(); }, false},
        {"another window", [&](SettingsDialog&) {
             otherWindow.show();
             QApplication::setActiveWindow(&otherWindow);
         }, false},
        {"the field's context menu", [](SettingsDialog& d) {
             // Sends a focus-out with PopupFocusReason by hand, as opening the field's context
             // menu would.
             QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
             QApplication::sendEvent(child<QLineEdit>(&d, "roundsField"), &popup);
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open().show();
        QApplication::setActiveWindow(dialog);
        child<QLineEdit>(dialog, "roundsField")->setFocus();
        // 0 is below the rounds range, so any range check run on leaving would warn.
        child<QLineEdit>(dialog, "roundsField")->setText(QStringLiteral("0"));
        messages.clear();
        c.leave(*dialog);
        // Only focus moving to another control of the dialog, by Tab or by mouse, warns; cancel,
        // close, another window and a popup do not.
        EXPECT_EQ(messageTexts().size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(messages.front().owner, dialog.data()); // shown above the dialog
        }
        // The other window is hidden after each case so the next dialog can take activation.
        otherWindow.hide();
    }
}

// At most 100 characters: whatever goes beyond is refused, the text and the cursor stay as they were,
// and a paste keeps its first characters that fit.
TEST_F(SettingsDialogTest, PromptRefusesCharactersBeyondItsLimit)
{
    settings().customPrompt = true;
    // The text starts at 100 characters, or at 97 so that a five-character paste overflows by two.
    const QString full(100, u'a');
    const QString short97(97, u'a');
    const struct {
        const char* what;
        QString text;
        int cursor;
        std::function<void(QPlainTextEdit*)> edit;
        QString after;
        int cursorAfter;
    } cases[] = {
        {"typing at the end of a full text", full, 100, [](QPlainTextEdit* e) { QTest::keyClick(e, Qt::Key_B); }, full, 100},
        {"typing inside a full text", full, 40, [](QPlainTextEdit* e) { QTest::keyClick(e, Qt::Key_B); }, full, 40},
        {"pasting at the end", short97, 97, [](QPlainTextEdit* e) { e->insertPlainText(QStringLiteral("bcdef")); },
         short97 + QStringLiteral("bcd"), 100},
        {"pasting inside", short97, 10, [](QPlainTextEdit* e) { e->insertPlainText(QStringLiteral("bcdef")); },
         QString(10, u'a') + QStringLiteral("bcd") + QString(87, u'a'), 13},
        {"typing below the limit", short97, 97, [](QPlainTextEdit* e) { QTest::keyClick(e, Qt::Key_B); }, short97 + QStringLiteral("b"), 98},
    };
    // Pasting bcdef at 97 keeps bcd, the three that fit, and leaves the cursor after them at 100;
    // at position 10 the same three go in and the cursor ends at 13.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QPlainTextEdit* prompt = child<QPlainTextEdit>(&open(), "promptText");
        prompt->setPlainText(c.text);
        QTextCursor cursor = prompt->textCursor();
        cursor.setPosition(c.cursor);
        prompt->setTextCursor(cursor);
        c.edit(prompt);
        EXPECT_EQ(prompt->toPlainText(), c.after);
        EXPECT_EQ(prompt->textCursor().position(), c.cursorAfter);
    }
}

TEST_F(SettingsDialogTest, NumberFieldsCheckTheirRangeOnLeaving)
{
    open();
    const QString few = QStringLiteral("请输入1-99之间的整数!");
    const QString many = QStringLiteral("请输入1-999之间的整数!");
    // Rounds accept 1 to 99 and fall back to 3; minutes and seconds accept 1 to 999 and fall back
    // to 60. The leading zero of 05 and an empty field both count as out of range.
    const struct { const char* field; const char* text; QString message; const char* after; } cases[] = {
        {"roundsField", "0", few, "3"},         {"roundsField", "05", few, "3"},
        {"roundsField", "", few, "3"},          {"everyMinutesField", "0", many, "60"},
        {"secondsField", "", many, "60"},       {"everyMinutesField", "999", {}, "999"},
        {"roundsField", "99", {}, "99"},        {"secondsField", "1", {}, "1"}};
    for (const auto& c : cases) {
        messages.clear();
        auto* field = child<QLineEdit>(dialog, c.field);
        field->setText(QLatin1String(c.text));
        // Calls the focus-lost handler directly instead of moving focus, so each case checks only
        // the range rule.
        timing().onNumberFieldFocusLost(field);
        EXPECT_EQ(messageTexts(), c.message.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.message})
            << c.text;
        EXPECT_EQ(field->text(), QLatin1String(c.after));
    }
}

// A hand-edited value longer than its field is shown whole and kept by Apply, not cut to the field's
// length; leaving the field gives the range warning.
TEST_F(SettingsDialogTest, StoredValuesLongerThanTheirFieldAreShownWhole)
{
    // 5000 and 250 lie outside the ranges of 1 to 999 and 1 to 99, yet the fields must show them
    // in full.
    settings().showEveryMinutes = 5000;
    settings().closeAfterRounds = 250;
    open();
    auto* minutes = child<QLineEdit>(dialog, "everyMinutesField");
    EXPECT_EQ(minutes->text(), QStringLiteral("5000"));
    EXPECT_EQ(child<QLineEdit>(dialog, "roundsField")->text(), QStringLiteral("250"));
    // Apply takes the shown text unchanged, so both out-of-range values are stored as they were.
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().showEveryMinutes, 5000);
    EXPECT_EQ(settings().closeAfterRounds, 250);

    // Only the focus-lost check corrects the field: one warning, then the fallback of 60.
    timing().onNumberFieldFocusLost(minutes);
    EXPECT_EQ(messageTexts(), std::vector<QString>{QStringLiteral("请输入1-999之间的整数!")});
    EXPECT_EQ(minutes->text(), QStringLiteral("60"));
}

TEST_F(SettingsDialogTest, CheckBoxesSwitchTheirGroupsAndApplyStillStoresThem)
{
    settings().scheduledShow = true;
    open();
    auto* minutes = child<QLineEdit>(dialog, "everyMinutesField");
    EXPECT_TRUE(minutes->isEnabled());
    // setChecked alone does not run the click handler, so it is called by hand to disable the
    // group.
    child<QCheckBox>(dialog, "timedShowCheck")->setChecked(false);
    timing().onTimedShowClicked();
    for (const char* control : {"onTheHourRadio", "everyMinutesRadio", "everyMinutesField", "everyMinutesCaption"})
        EXPECT_FALSE(child<QWidget>(dialog, control)->isEnabled()) << control;
    minutes->setText(QStringLiteral("45"));
    // Apply still reads the disabled field: 45 minutes is stored while scheduled show is off.
    dialog->onApplyOrSaveClicked(0);
    EXPECT_EQ(settings().showEveryMinutes, 45);
    EXPECT_FALSE(settings().scheduledShow);

    child<QCheckBox>(dialog, "promptCheck")->setChecked(true);
    timing().onCustomPromptClicked();
    EXPECT_TRUE(child<QDateTimeEdit>(dialog, "promptTime")->isEnabled());
    EXPECT_FALSE(child<QPlainTextEdit>(dialog, "promptText")->isHidden());
}

// The panel of the headlines the user chooses shows the settings, and Save writes its keys beside the
// older ones (the lists one trimmed phrase a line), in a file that reads back the same.
TEST_F(SettingsDialogTest, HeadlineChoicesPanelLoadsAndSavesItsKeys)
{
    // Two phrases, one a line, the second in full-width letters; the hide list must show them
    // exactly as stored.
    settings().hideWords = QStringLiteral("体育\nＡＩ");
    settings().maxShows = 3;
    open();
    auto* hideList = child<QPlainTextEdit>(dialog, "hideList");
    auto* onlyList = child<QPlainTextEdit>(dialog, "onlyList");
    auto* oneStream = child<QCheckBox>(dialog, "oneStreamCheck");
    auto* showTimes = child<QCheckBox>(dialog, "showTimesCheck");
    auto* times = child<QSpinBox>(dialog, "showTimesSpin");
    auto* newMark = child<QCheckBox>(dialog, "newMarkCheck");
    EXPECT_EQ(hideList->toPlainText(), QStringLiteral("体育\nＡＩ"));
    EXPECT_TRUE(onlyList->toPlainText().isEmpty());
    EXPECT_FALSE(oneStream->isChecked());
    EXPECT_TRUE(showTimes->isChecked());
    EXPECT_EQ(times->value(), 3);
    EXPECT_FALSE(newMark->isChecked());
    for (QPlainTextEdit* list : {hideList, onlyList}) // an example of each matching rule
        EXPECT_TRUE(list->toolTip().contains(QStringLiteral("rain")) && list->toolTip().contains(QStringLiteral("世界杯")));

    // The surrounding spaces and the empty middle line are dropped, so two phrases are stored.
    onlyList->setPlainText(QStringLiteral("  rust \n\n 新闻 "));
    oneStream->setChecked(true);
    // With the show-count box off, the spin box is disabled and maxShows is stored as 0 whatever
    // the spin box holds.
    showTimes->setChecked(false);
    EXPECT_FALSE(times->isEnabled());
    newMark->setChecked(true);
    dialog->onApplyOrSaveClicked(1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(settings().onlyWords, QStringLiteral("rust\n新闻"));
    EXPECT_EQ(settings().maxShows, 0);
    EXPECT_TRUE(settings().oneStream);
    EXPECT_TRUE(settings().markNew);

    const SettingsRecord saved = settings();
    // The settings are reset and reloaded from the saved file; every key must read back the text
    // it had before the reset.
    resetSettings();
    ASSERT_TRUE(LoadSettings(programFile(QStringLiteral("config.xml"))));
    for (const SettingKeyInfo& key : settingKeys())
        EXPECT_EQ(settingText(settings(), key), settingText(saved, key)) << key.name;
}

} // namespace settingsdialog_test

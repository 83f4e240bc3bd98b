// Under English every window, menu and message of the program speaks English: nothing it shows holds
// a CJK character, where the feeds have English names (the user's own texts stay as typed).
#include "core/Language.h"
#include "feededit/FeedTreeMenu.h"
#include "feededit/FeedEditor.h"
#include "settings/TimingPanel.h"
#include "ticker/TitleStrip.h"
#include "settings/SettingsDialog.h"
#include "support/Controls.h"
#include "support/DialogFixture.h"
#include "ticker/TickerBar.h"
#include "tray/TrayHost.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <memory>

namespace {

// True when any one character of text lies in one of the three code-point ranges of the pattern,
// so a single such mark in an otherwise English caption is enough; an empty text never matches.
bool holdsCjk(const QString& text)
{
    // Static, so the pattern is built once and shared by every call in every test.
    static const QRegularExpression cjk(QStringLiteral("[\\x{3000}-\\x{303F}\\x{3400}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    return text.contains(cjk);
}

// Two entries per action, its text then its tooltip; an action with neither, such as a separator,
// adds two empty strings, which pass.
QStringList menuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << action->text() << action->toolTip();
    return texts;
}

// Walks every item depth first, nested ones included, reading column 0 only.
QStringList itemTexts(const QTreeWidget& tree)
{
    QStringList texts;
    // QTreeWidgetItemIterator takes a non-const tree pointer; the loop only reads through it.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        texts << (*it)->text(0) << (*it)->toolTip(0);
    return texts;
}

// Every text a window shows: its title and its controls' captions, tooltips, items and menus.
QStringList shownTexts(const QWidget& window)
{
    // findChildren searches recursively, so controls inside group boxes and other containers are
    // reached as well as direct children.
    QStringList texts = {window.windowTitle(), window.toolTip()};
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        texts << control->toolTip() << control->windowTitle();
        // Separate ifs rather than an else-if chain, so a control that passes more than one cast
        // adds the texts of each.
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            texts << button->text();
        if (const auto* label = qobject_cast<const QLabel*>(control))
            texts << label->text();
        if (const auto* box = qobject_cast<const QGroupBox*>(control))
            texts << box->title();
        if (const auto* edit = qobject_cast<const QPlainTextEdit*>(control))
            texts << edit->placeholderText();
        // Every item of the list is read, not just the one shown, so an item the user has not
        // picked is checked too.
        if (const auto* choice = qobject_cast<const QComboBox*>(control))
            for (int i = 0; i < choice->count(); ++i)
                texts << choice->itemText(i);
        if (const auto* tree = qobject_cast<const QTreeWidget*>(control))
            texts << itemTexts(*tree);
        // A menu owned by the window, such as the tray's, is a child widget, so its actions are
        // read here as well.
        if (const auto* menu = qobject_cast<const QMenu*>(control))
            texts << menuTexts(*menu);
    }
    return texts;
}

// A feed list in the rss.xml node format with only Latin names: a root, a category under it and
// one feed under that, each tied to its parent by a Parentkey naming the parent's Key, a feed's
// Key being its address.
const QByteArray EnglishFeedList = R"(<?xml version="1.0" encoding="UTF-8"?><NODE>
<NODE Expanded="-1" Key="News" Text="News" Tag="" Chk="0" Image="1" SelectedImage="" Parentkey=""/>
<NODE Expanded="-1" Key="World" Text="World" Tag="" Chk="0" Image="2" SelectedImage="" Parentkey="News"/>
<NODE Expanded="0" Key="http://127.0.0.1:1/rss" Text="Local" Tag="" Chk="0" Image="4" SelectedImage="" Parentkey="World"/>
</NODE>)";

class EnglishTest : public DialogTest {
protected:
    void SetUp() override
    {
        language::install(QStringLiteral("en")); // before any window is made, as at start-up
        DialogTest::SetUp();
        // Written before any test body runs, so the feed editor's tree in EveryWindowAndMenu is
        // built from these names.
        writeProgramFile(QStringLiteral("rss.xml"), EnglishFeedList);
    }
    // EXPECT rather than ASSERT, so every offending text is reported with where it was found, not
    // just the first.
    static void expectEnglish(const QStringList& texts, const char* where)
    {
        for (const QString& text : texts)
            EXPECT_FALSE(holdsCjk(text)) << where << ": " << text.toStdString();
    }
};

TEST_F(EnglishTest, EveryWindowAndMenu)
{
    // A 404 on the only feed makes the pass end with the bar's message instead of news titles, so
    // that message is checked too.
    server.route("/gone", TestHttpServer::Response::withStatus(404));
    setFeeds({QStringLiteral("/gone")});
    endPassAndWait(); // the bar's message instead of titles
    QStringList onTheBar = shownTexts(bar());
    // The strip's titles are read from its titles list, caption and summary each, beside the texts
    // of the bar's widgets.
    for (const StripLabel& title : strip().titles)
        onTheBar << title.caption << title.summary;
    expectEnglish(onTheBar, "bar");
    // ASSERT, so the tray is never dereferenced when the wiring made none.
    ASSERT_NE(wiring.tray(), nullptr);
    Q_EMIT child<QMenu>(wiring.tray(), "trayMenu")->aboutToShow(); // its captions as it opens
    expectEnglish(shownTexts(*wiring.tray()), "tray menu");

    wiring.openSettingsDialog();
    ASSERT_NE(wiring.settingsDialog(), nullptr);
    expectEnglish(shownTexts(*wiring.settingsDialog()), "settings dialog");

    wiring.openFeedEditor();
    FeedEditor* editor = wiring.feedEditor();
    ASSERT_NE(editor, nullptr);
    expectEnglish(shownTexts(*editor), "feed editor");
    // Every node gets its own context menu, so captions that differ by a node's kind are all
    // checked.
    for (QTreeWidgetItemIterator it(child<QTreeWidget>(editor, "feedTree")); *it; ++it) {
        // The loop owns each created menu; unique_ptr deletes it at the end of its iteration.
        const std::unique_ptr<QMenu> menu(editor->treeMenu().createTreeMenu(*it));
        expectEnglish(menuTexts(*menu), "feed tree menu");
    }
}

TEST_F(EnglishTest, MessageBoxes)
{
    wiring.openFeedEditor();
    // With no node checked, Save raises a message box instead of saving; the fixture records it in
    // messages.
    child<QPushButton>(wiring.feedEditor(), "saveButton")->click(); // nothing checked
    wiring.openSettingsDialog();
    SettingsDialog* dialog = wiring.settingsDialog();
    auto* prompt = child<QPlainTextEdit>(dialog, "promptText");
    // An enabled but empty prompt field is what the settings dialog refuses on apply, which gives
    // the second recorded box.
    prompt->setEnabled(true); // a custom prompt without text
    prompt->clear();
    dialog->onApplyOrSaveClicked(0);
    // Exactly two, one from each dialog; any other count means a path raised an unexpected box or
    // none.
    ASSERT_EQ(messages.size(), 2u);
    for (const RecordedMessage& message : messages)
        expectEnglish({message.text, message.title}, "message box");
}

// The custom prompt's time field holds its whole time, first digit included, beside its longer
// English caption.
TEST_F(EnglishTest, ThePromptTimeFieldShowsItsWholeTime)
{
    wiring.openSettingsDialog();
    const QDateTimeEdit& time = *child<QDateTimeEdit>(wiring.settingsDialog(), "promptTime");
    // At least its size hint, so the whole time fits without being cut.
    EXPECT_GE(time.width(), time.sizeHint().width());
    // Its right edge stays inside the parent's contents, so the longer caption does not push the
    // field out of view.
    EXPECT_LE(time.geometry().right(), time.parentWidget()->contentsRect().right());
}

} // namespace

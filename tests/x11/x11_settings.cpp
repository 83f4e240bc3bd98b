// The fixed-size dialogs on a real X display, in the fonts the desktop really has, in every language
// the program speaks.
#include "settings/SettingsDialog.h"
#include "core/Language.h"
#include "support/Controls.h"
#include "support/DialogFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The ink of a line of text laid out in box: the descent a glyph leaves empty may reach under what
// comes next, as the design's rows do.
QRect inkOf(const QWidget* widget, const QRect& box, int alignment, const QString& text)
{
    const QFontMetrics metrics = widget->fontMetrics();
    const QRect laidOut = widget->style()->itemTextRect(metrics, box, alignment, true, text);
    return metrics.tightBoundingRect(text).translated(laidOut.x(), laidOut.y() + metrics.ascent());
}

// Where a caption shows its text, in its own coordinates: the ink of the text of a check box, radio
// button or plain label, the whole of a push button or framed label, the whole of a control without text.
QRect captionRect(const QWidget* caption)
{
    const auto* label = qobject_cast<const QLabel*>(caption);
    if (label && !label->text().isEmpty() && label->frameShape() == QFrame::NoFrame)
        return inkOf(caption, label->contentsRect(), int(label->alignment()), label->text());
    const bool radio = qobject_cast<const QRadioButton*>(caption);
    const auto* button = qobject_cast<const QAbstractButton*>(caption);
    if (!button || (!radio && !qobject_cast<const QCheckBox*>(caption)))
        return caption->rect();
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect contents =
        button->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
    return inkOf(caption, contents, Qt::AlignLeft | Qt::AlignVCenter, QString(button->text()).remove(u'&'));
}

bool captioned(const QWidget* control)
{
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    const auto* label = qobject_cast<const QLabel*>(control);
    return (button && !button->text().isEmpty()) || (label && !label->text().isEmpty());
}

// What a caption may not cover: the controls the user works with, captions and colour boxes (framed
// labels); not the pictures laid out under them.
bool control(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    return captioned(widget) || (label && label->frameShape() != QFrame::NoFrame) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSlider*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget);
}

// What another control shows: a label's text, a check box's or radio button's indicator and text, or
// the whole control.
QRect shown(const QWidget* control)
{
    const QRect caption = captionRect(control);
    return qobject_cast<const QLabel*>(control) ? caption : QRect(QPoint(0, 0), QPoint(caption.right(), control->height() - 1));
}

// Nothing of a caption is cut off or covered: each captioned control is as wide as its caption needs,
// its text lies inside every widget that holds it, and covers no other visible control.
void expectCaptionsUnclipped(const QWidget& window)
{
    std::vector<const QWidget*> visible;
    for (const QWidget* widget : window.findChildren<QWidget*>())
        if (widget->isVisible() && control(widget))
            visible.push_back(widget);
    const auto inWindow = [&](const QWidget* widget, const QRect& rect) {
        return QRect(widget->mapTo(&window, rect.topLeft()), rect.size());
    };
    for (const QWidget* caption : visible) {
        if (!captioned(caption))
            continue;
        const std::string name = caption->objectName().toStdString();
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << name;
        const QRect text = captionRect(caption);
        for (const QWidget* holder = caption->parentWidget(); holder; holder = holder->parentWidget()) {
            EXPECT_TRUE(inWindow(holder, holder->rect()).contains(inWindow(caption, text)))
                << name << " in " << holder->objectName().toStdString();
            if (holder == &window)
                break;
        }
        for (const QWidget* other : visible) {
            if (other == caption || other->isAncestorOf(caption) || caption->isAncestorOf(other))
                continue;
            EXPECT_FALSE(inWindow(caption, text).intersects(inWindow(other, shown(other))))
                << name << " covers " << other->objectName().toStdString();
        }
    }
}

// The colours the screen shows of a widget: more than a few when it is drawn, not an empty box.
int coloursShown(const QWidget& widget)
{
    const QRect area(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    const QImage shot = widget.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    QSet<QRgb> seen;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            seen.insert(shot.pixel(x, y));
    return int(seen.size());
}

class X11SettingsTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        copyShippedFile(QStringLiteral("rss.xml"));
    }
    static QStringList languages() { return QStringList{language::source()} + language::translated(); }
};

TEST_F(X11SettingsTest, EveryPanelShowsItsControlsUnclippedInEveryLanguage)
{
    for (const QString& language : languages()) {
        SCOPED_TRACE(language.toStdString());
        language::install(language);
        wiring.openSettingsDialog();
        SettingsDialog* dialog = wiring.settingsDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        std::vector<QGroupBox*> panels;
        for (const char* name : {"appearancePanel", "effectsPanel", "positionPanel", "timingPanel", "choicesPanel", "aboutPanel"})
            panels.push_back(child<QGroupBox>(dialog, name));
        QTreeWidget* pageList = child<QTreeWidget>(dialog, "pageList");
        for (int i = 0; i < int(panels.size()); ++i) {
            SCOPED_TRACE(i);
            pageList->setCurrentItem(pageList->topLevelItem(i));
            dialog->onPageListClicked();
            EXPECT_TRUE(panels[size_t(i)]->isVisible());
            EXPECT_TRUE(QTest::qWaitFor([&] { return coloursShown(*panels[size_t(i)]) > 8; }, 5000))
                << coloursShown(*panels[size_t(i)]);
            expectCaptionsUnclipped(*dialog);
        }
        closeDialogs();
    }
}

TEST_F(X11SettingsTest, TheFeedEditorShowsItsControlsUnclippedInEveryLanguage)
{
    for (const QString& language : languages()) {
        SCOPED_TRACE(language.toStdString());
        language::install(language);
        wiring.openFeedEditor();
        FeedEditor* editor = wiring.feedEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
        expectCaptionsUnclipped(*editor);
        closeDialogs();
    }
}

} // namespace

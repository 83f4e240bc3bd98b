/*
 * These helpers serve panels that still stand at fixed design coordinates in twips. They create
 * named controls and convert twips to pixels for their geometry. They then repair the design where
 * translated captions outgrow it. fitCaptions widens controls to their size hints and grows any
 * inner container with them. captionRect finds where a caption's text ink actually ends, and
 * followCaptions uses that to move a column of controls past the longest caption. These repairs
 * read and move the current geometry, so the placing must already be done.
 */
#include "settings/DialogControls.h"

#include "core/SettingBounds.h"
#include "settings/ClickLabel.h"
#include "settings/WidgetColours.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace dialogcontrols {

ClickLabel* colourBox(QWidget* parent, const QString& name)
{
    auto* box = named<ClickLabel>(parent, name);
    box->setFixedSize(ColourBoxSize);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setBackColor(box, 0);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

ClickLabel* link(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = named<ClickLabel>(parent, name, text);
    setForeColor(label, 0xFF0000);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// Placed panels.

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void placePanel(QGroupBox* panel, const QString& name, const QString& title)
{
    panel->setObjectName(name);
    place(panel, 1905, 105, 5970, 4140);
    // Without a layout of its own the panel asks for the design's size.
    panel->setMinimumSize(panel->size());
    panel->setTitle(title);
}

void fitCaptions(QGroupBox* panel)
{
    const auto widen = [](QWidget* control) {
        // Grows only: a control already at least as wide as its hint keeps its width, and its
        // height never shrinks.
        const int wanted = control->sizeHint().width();
        if (wanted > control->width())
            control->resize(wanted, std::max(control->height(), control->sizeHint().height()));
        // A control sitting directly in the group box leaves the panel's size alone, since
        // placePanel fixed it. Any other container grows to reach the control's bottom-right
        // pixel, because geometry().right() + 1 is the first column past it.
        QWidget* box = control->parentWidget();
        if (!qobject_cast<QGroupBox*>(box))
            box->resize(
                box->size().expandedTo(QSize(control->geometry().right() + 1, control->geometry().bottom() + 1)));
    };
    for (QAbstractButton* button : panel->findChildren<QAbstractButton*>())
        widen(button);
    // Labels without text, such as colourBox's swatches, are skipped, so their fixed size stays.
    for (QLabel* label : panel->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            widen(label);
}

QString indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

QSlider* slider(QWidget* parent, const QString& name, int top)
{
    auto* control = make<QSlider>(parent, name, 1935, top, 3195, 240);
    control->setOrientation(Qt::Horizontal);
    control->setRange(SettingSteps::MinStep, SettingSteps::MaxStep);
    control->setSingleStep(1);
    control->setPageStep(5);
    control->setTickPosition(QSlider::TicksBelow);
    return control;
}

namespace {

// The ink of a line of text laid out in box: the descent a glyph leaves empty may reach under what
// comes next, as the design's rows do.
QRect inkOf(const QWidget* widget, const QRect& box, int alignment, const QString& text)
{
    const QFontMetrics metrics = widget->fontMetrics();
    const QRect laidOut = widget->style()->itemTextRect(metrics, box, alignment, true, text);
    // itemTextRect places the line box by the alignment. tightBoundingRect is measured from the
    // baseline, so it is moved by the line box's top plus the ascent to land in the widget's
    // coordinates.
    return metrics.tightBoundingRect(text).translated(laidOut.x(), laidOut.y() + metrics.ascent());
}

} // namespace

QRect captionRect(const QWidget* caption)
{
    const auto* label = qobject_cast<const QLabel*>(caption);
    // A framed label falls through and counts whole, since its frame is part of what it shows.
    if (label && !label->text().isEmpty() && label->frameShape() == QFrame::NoFrame)
        return inkOf(caption, label->contentsRect(), int(label->alignment()), label->text());
    const bool radio = qobject_cast<const QRadioButton*>(caption);
    const auto* button = qobject_cast<const QAbstractButton*>(caption);
    // Any widget that is neither a check box nor a radio button counts whole: push buttons,
    // sliders, and controls without text.
    if (!button || (!radio && !qobject_cast<const QCheckBox*>(caption)))
        return caption->rect();
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect contents =
        button->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
    // Mnemonic ampersands are removed before measuring, because they are not drawn as characters.
    return inkOf(caption, contents, Qt::AlignLeft | Qt::AlignVCenter, QString(button->text()).remove(u'&'));
}

void followCaptions(const std::vector<QWidget*>& column, const std::vector<const QWidget*>& captions, bool keepRightEdge)
{
    constexpr int GapTwips = 60;
    QWidget* parent = column.front()->parentWidget();
    int captionsEnd = 0;
    for (const QWidget* caption : captions)
        captionsEnd = std::max(captionsEnd, caption->mapTo(parent, QPoint(captionRect(caption).right() + 1, 0)).x());
    const int columnLeft = column.front()->x();
    // Captions ending at or before the column's left edge leave every control where the design put
    // it.
    if (captionsEnd <= columnLeft)
        return;
    // For example, with captions ending at 130 px, the column at 120 px and a gap of g pixels,
    // every control in the column moves 10 + g px to the right.
    const int shift = captionsEnd + twipsToPixels(GapTwips) - columnLeft;
    for (QWidget* control : column) {
        control->move(control->x() + shift, control->y());
        // The width shrinks by the same shift, so the right edge stays where it was.
        if (keepRightEdge)
            control->resize(control->width() - shift, control->height());
    }
}

} // namespace dialogcontrols

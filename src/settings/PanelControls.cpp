/*
 * Helpers shared by the layout-managed settings panels. Each one makes or adjusts a control,
 * layout or button group, which the panel then places through its own Qt layouts rather than fixed
 * geometry.
 */
#include "settings/PanelControls.h"

#include "settings/ClickLabel.h"
#include "settings/WidgetColours.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QStyle>

namespace panelcontrols {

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

QHBoxLayout* row(std::initializer_list<QWidget*> controls)
{
    auto* layout = new QHBoxLayout;
    for (QWidget* control : controls)
        layout->addWidget(control);
    // The trailing stretch takes the spare width, so the controls keep their hinted sizes, packed
    // to the left.
    layout->addStretch();
    return layout;
}

void exclusive(QWidget* parent, std::initializer_list<QAbstractButton*> options)
{
    // The group is a child of parent, which owns it. The buttons share its exclusivity and carry
    // no ids.
    auto* group = new QButtonGroup(parent);
    for (QAbstractButton* option : options)
        group->addButton(option);
}

void keepRoomWhenHidden(QWidget* control)
{
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
}

int optionIndent(const QWidget* checkBox)
{
    const QStyle* style = checkBox->style();
    // Indicator width plus the gap to the text gives the x at which a check box's text starts.
    return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, checkBox)
        + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, checkBox);
}

LinesEdit::LinesEdit(int lines, QWidget* parent) : QPlainTextEdit(parent), m_lines(lines) {}

QSize LinesEdit::sizeHint() const
{
    // The height is m_lines line spacings plus the document margin and the frame on both sides.
    // For example, 3 lines of 16 px with a margin of 4 and a frame of 1 give 48 + 8 + 2 = 58 px.
    const int margins = int(2 * document()->documentMargin()) + 2 * frameWidth();
    return {QPlainTextEdit::sizeHint().width(), m_lines * fontMetrics().lineSpacing() + margins};
}

} // namespace panelcontrols

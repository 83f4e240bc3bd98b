#include "settings/PanelControls.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QStyle>

namespace panelcontrols {

QHBoxLayout* row(std::initializer_list<QWidget*> controls)
{
    auto* layout = new QHBoxLayout;
    for (QWidget* control : controls)
        layout->addWidget(control);
    layout->addStretch();
    return layout;
}

void exclusive(QWidget* parent, std::initializer_list<QAbstractButton*> options)
{
    auto* group = new QButtonGroup(parent);
    for (QAbstractButton* option : options)
        group->addButton(option);
}

int optionIndent(const QWidget* checkBox)
{
    const QStyle* style = checkBox->style();
    return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, checkBox)
        + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, checkBox);
}

LinesEdit::LinesEdit(int lines, QWidget* parent) : QPlainTextEdit(parent), m_lines(lines) {}

QSize LinesEdit::sizeHint() const
{
    const int margins = int(2 * document()->documentMargin()) + 2 * frameWidth();
    return {QPlainTextEdit::sizeHint().width(), m_lines * fontMetrics().lineSpacing() + margins};
}

} // namespace panelcontrols

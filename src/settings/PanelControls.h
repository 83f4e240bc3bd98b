#pragma once

#include "ui/NamedControl.h"

#include <QPlainTextEdit>
#include <QSize>
#include <QString>
#include <initializer_list>

class ClickLabel;
class QAbstractButton;
class QHBoxLayout;

// Building blocks of the settings panels, which Qt layouts arrange.
namespace panelcontrols {

using ui::named;

// What a colour box shows: a swatch, the same at every font size (device-independent pixels).
inline constexpr QSize ColourBoxSize(41, 19);

// A colour box: a sunken frame showing one colour.
ClickLabel* colourBox(QWidget* parent, const QString& name);
// A blue caption that is clicked like a link.
ClickLabel* link(QWidget* parent, const QString& name, const QString& text);

// A row of controls from the left; what is left of the row stays empty.
QHBoxLayout* row(std::initializer_list<QWidget*> controls);

// Options of which one is chosen, whatever other options share their parent.
void exclusive(QWidget* parent, std::initializer_list<QAbstractButton*> options);

// The layout keeps the control's room while it is hidden.
void keepRoomWhenHidden(QWidget* control);

// How far the options that belong to a check box stand in: their indicators line up with its text.
int optionIndent(const QWidget* checkBox);

// A plain-text editor that asks for the height of a few lines of its font rather than Qt's
// default, so that a panel holding it keeps the size of the panels beside it.
class LinesEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    LinesEdit(int lines, QWidget* parent);
    QSize sizeHint() const override;

private:
    int m_lines;
};

} // namespace panelcontrols

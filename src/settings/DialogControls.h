#pragma once

#include "core/Units.h"

#include <QLabel>
#include <QRect>
#include <QString>
#include <vector>

class ClickLabel;
class QGroupBox;
class QSlider;

// Building blocks of the settings dialog's layout. Places and sizes are in twips, relative to the
// container, as the dialog was designed.
namespace dialogcontrols {

void place(QWidget* widget, int left, int top, int width, int height);

template <class Widget>
Widget* make(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    place(widget, left, top, width, height);
    return widget;
}

template <class Widget>
Widget* make(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height)
{
    Widget* widget = make<Widget>(parent, name, left, top, width, height);
    widget->setText(caption);
    return widget;
}

// A label that takes the size of its caption.
template <class Label = QLabel>
Label* caption(QWidget* parent, const QString& name, const QString& text, int left, int top)
{
    auto* label = new Label(text, parent);
    label->setObjectName(name);
    label->move(twipsToPixels(left), twipsToPixels(top));
    label->adjustSize();
    return label;
}

// Sets up one of the five panels; they all stand at the same place.
void placePanel(QGroupBox* panel, const QString& name, const QString& title);
// The object name of a control array's element: "Label1(4)".
QString indexed(const char* name, int index);
// A colour box: a sunken frame showing one colour.
ClickLabel* colourBox(QWidget* parent, int index, int left, int top);
// One of the position panel's sliders, through the steps of a setting (SettingSteps).
QSlider* slider(QWidget* parent, const QString& name, int top);
// A blue caption that is clicked like a link.
ClickLabel* link(QWidget* parent, const QString& name, const QString& text, int left, int top);

// Where a caption shows its text, in its own coordinates: the ink of the text of a check box, radio
// button or plain label (whose widget reaches further than its text, and the design lets what follows
// start there), the whole of a push button or framed label, the whole of a control without text.
QRect captionRect(const QWidget* caption);

// Controls laid out after captions on their rows, in a column (one control and its caption, or
// several rows). A translated caption may need more room than the design gave it: where one runs into
// the column, the column moves right to start a little after the longest caption text, rather than
// lie over it; with keepRightEdge its controls give up width instead of moving their right edges. Where
// the captions fit, the design's places stay. The captions may sit in containers of the controls'
// parent.
void followCaptions(const std::vector<QWidget*>& column, const std::vector<const QWidget*>& captions,
                    bool keepRightEdge = false);

} // namespace dialogcontrols

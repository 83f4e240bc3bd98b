#pragma once

#include "core/Units.h"

#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class ClickLabel;
class QGroupBox;
class QSlider;

// Building blocks of the settings dialog's panels. Each control is named for its role (its object
// name), and the panel's layout gives it its place and size.
namespace dialogcontrols {

template <class Widget>
Widget* named(QWidget* parent, const QString& name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

template <class Widget>
Widget* named(QWidget* parent, const QString& name, const QString& text)
{
    Widget* widget = named<Widget>(parent, name);
    widget->setText(text);
    return widget;
}

// What a colour box shows: a swatch, the same at every font size (device-independent pixels).
inline constexpr QSize ColourBoxSize(41, 19);

// A colour box: a sunken frame showing one colour.
ClickLabel* colourBox(QWidget* parent, const QString& name);
// A blue caption that is clicked like a link.
ClickLabel* link(QWidget* parent, const QString& name, const QString& text);

// Panels that still stand at the design's fixed places, in twips relative to their container. None
// of this is needed once every panel has a layout of its own.

void place(QWidget* widget, int left, int top, int width, int height);

template <class Widget>
Widget* make(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    Widget* widget = named<Widget>(parent, name);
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

// Widens every captioned control of a placed panel whose caption is wider than its place, and the
// container around it with it: a clipped caption is worse than a control that reaches a little further.
void fitCaptions(QGroupBox* panel);
// Sets up a panel at the place all panels share.
void placePanel(QGroupBox* panel, const QString& name, const QString& title);
// The object name of a control array's element: "Label1(4)".
QString indexed(const char* name, int index);
// One of the position panel's sliders, through the steps of a setting (SettingSteps).
QSlider* slider(QWidget* parent, const QString& name, int top);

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

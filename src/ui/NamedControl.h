#pragma once

#include <QString>

class QWidget;

namespace ui {

// A control named for its role (tests and the accessibility tools find it by that name).
template <class Control>
Control* named(QWidget* parent, const QString& name)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    return control;
}

template <class Control>
Control* named(QWidget* parent, const QString& name, const QString& text)
{
    Control* control = named<Control>(parent, name);
    control->setText(text);
    return control;
}

} // namespace ui

#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// What the user reads or works: captions, buttons, fields, lists. Not empty labels (colour boxes and
// pictures show what fits in their fixed boxes), nor the parts of a compound control (a spin box's
// line edit, a list's scroll bars).
inline bool isLaidOutControl(const QWidget* widget, const QWidget& window)
{
    for (const QWidget* up = widget->parentWidget(); up && up != &window; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QAbstractScrollArea*>(up)
            || qobject_cast<const QComboBox*>(up))
            return false;
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
        || qobject_cast<const QAbstractItemView*>(widget);
}

// The least size that shows a control whole: a button or a one-line caption needs its whole text (its
// size hint; a button gives no minimum of its own).
inline QSize leastSize(const QWidget* control)
{
    const auto* label = qobject_cast<const QLabel*>(control);
    if (qobject_cast<const QAbstractButton*>(control) || (label && !label->wordWrap()))
        return control->minimumSizeHint().expandedTo(control->sizeHint());
    return control->minimumSizeHint();
}

// A window (or a panel of one) laid out whole: every visible control in it lies inside it, is at least
// as large as its layout may make it without cutting what it shows
// and overlaps no other control.
inline void expectLaidOutWhole(const QWidget& window)
{
    std::vector<std::pair<const QWidget*, QRect>> controls;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isVisible() && isLaidOutControl(widget, window))
            controls.emplace_back(widget, QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()));
    }
    ASSERT_FALSE(controls.empty());
    for (const auto& [control, place] : controls) {
        const std::string name = control->objectName().toStdString();
        EXPECT_TRUE(window.rect().contains(place)) << name;
        EXPECT_GE(control->width(), leastSize(control).width()) << name;
        EXPECT_GE(control->height(), leastSize(control).height()) << name;
        for (const auto& [other, otherPlace] : controls) {
            if (other < control && place.intersects(otherPlace))
                ADD_FAILURE() << name << " overlaps " << other->objectName().toStdString();
        }
    }
}

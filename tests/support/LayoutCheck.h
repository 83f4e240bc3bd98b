#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

// A window laid out whole: every visible control of it lies inside it, is at least as large as its
// layout may make it (its minimum size hint), shows its whole caption (a label's or a button's size
// hint) and overlaps no other control.
inline void expectLaidOutWhole(const QWidget& window)
{
    std::vector<const QWidget*> controls;
    for (const QWidget* widget : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (widget->isVisible())
            controls.push_back(widget);
    }
    for (const QWidget* control : controls) {
        const std::string name = control->objectName().toStdString();
        EXPECT_TRUE(window.rect().contains(control->geometry())) << name;
        const bool captioned = qobject_cast<const QLabel*>(control) || qobject_cast<const QAbstractButton*>(control);
        const QSize least = captioned ? control->sizeHint() : control->minimumSizeHint();
        EXPECT_GE(control->width(), least.width()) << name;
        EXPECT_GE(control->height(), least.height()) << name;
        for (const QWidget* other : controls) {
            if (other != control) {
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << name << " overlaps " << other->objectName().toStdString();
            }
        }
    }
}

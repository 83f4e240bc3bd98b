/*
 * Keeps colours in a widget's palette, Window for the background and WindowText for the text,
 * converting to and from the settings' BGR integers.
 */
#include "settings/WidgetColours.h"

#include "ui/SettingFonts.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

qint32 backColor(const QWidget* widget) { return bgrFromColor(widget->palette().color(QPalette::Window)); }

void setBackColor(QWidget* widget, qint32 bgr)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colorFromBgr(bgr));
    widget->setPalette(palette);
    // Without auto-fill a plain widget does not paint its Window role, so the background would not
    // show.
    widget->setAutoFillBackground(true);
}

qint32 foreColor(const QWidget* widget) { return bgrFromColor(widget->palette().color(QPalette::WindowText)); }

void setForeColor(QWidget* widget, qint32 bgr)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colorFromBgr(bgr));
    widget->setPalette(palette);
}

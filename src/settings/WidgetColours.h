#pragma once

#include <QtGlobal>

class QColor;
class QWidget;

// The dialog keeps colours where the user sees them: in the background and text colours of its
// boxes and samples. Settings colours are 0x00BBGGRR.
qint32 backColor(const QWidget* widget);
void setBackColor(QWidget* widget, qint32 bgr);
qint32 foreColor(const QWidget* widget);
void setForeColor(QWidget* widget, qint32 bgr);

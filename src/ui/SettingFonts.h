#pragma once

#include <QColor>
#include <QFont>
#include <QtGlobal>

// The fonts and colours that the settings keep as text: the titles' (News...) and the summaries'
// (Des...) face, size, style flags and colour.
QFont newsFont();
QColor newsColor();
QFont descriptionFont();
QColor descriptionColor();

// A settings colour, 0x00BBGGRR, as a QColor, and back.
QColor colorFromBgr(qint32 bgr);
qint32 bgrFromColor(const QColor& color);

#include "ticker/BarScreen.h"

#include "core/Units.h"

#include <QGuiApplication>
#include <QScreen>

QRect barScreenGeometry() { return QGuiApplication::primaryScreen()->geometry(); }
qint32 screenWidthTwips() { return barScreenGeometry().width() * TwipsPerPixel; }
qint32 screenHeightTwips() { return barScreenGeometry().height() * TwipsPerPixel; }

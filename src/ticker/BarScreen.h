#pragma once

#include <QRect>
#include <QtGlobal>

class QScreen;

// The screen the bar and its popup live on: the monitor named in the settings (screenName) while it
// is connected, otherwise the primary one. In pixels and in twips.
QScreen* barScreen();
QRect barScreenGeometry();
qint32 screenWidthTwips();
qint32 screenHeightTwips();

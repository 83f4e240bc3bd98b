#pragma once

#include <QRect>
#include <QtGlobal>

// The screen the bar and its popup live on, in pixels and in twips.
QRect barScreenGeometry();
qint32 screenWidthTwips();
qint32 screenHeightTwips();

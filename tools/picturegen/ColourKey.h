#pragma once

#include <QColor>

// The popup shows its pictures with this colour made transparent, so pixels that must vanish are exactly this.
inline constexpr QRgb kColourKey = qRgb(255, 0, 255);

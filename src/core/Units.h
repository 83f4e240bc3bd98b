#pragma once

#include <QtGlobal>

// Positions and sizes are kept in twips, as the settings and the layout give them; 15 twips make one
// logical pixel. Convert only where a widget is placed or painted, never back into a twips field.
constexpr int TwipsPerPixel = 15;
inline int twipsToPixels(double twips) { return qRound(twips / TwipsPerPixel); }

#pragma once

#include <QtGlobal>

// Below this strip offset (twips) the scroll tick moves the strip and all its items back by it, so
// that positions never overflow.
constexpr qint32 StripRebaseLimit = -200000;
constexpr int MaxPacedTicks = 100;

// The scroll tick, counted from the next one, that changes what the bar shows or does, with the
// strip at stripLeft, its last title ending at lastRight (both twips, strip coordinates) and each
// tick moving it step twips left: the strip reaches a new whole-pixel offset, the last title has
// left the bar and the pass ends, or the strip is rebased. Ticks in between only add up twips.
// At most MaxPacedTicks, so that a strip that does not move is still looked at now and then.
int ticksUntilVisibleChange(qint32 stripLeft, qint32 lastRight, qint32 step);

// Calm mode shows a title for shownTicks ticks, fading in over its first fadeTicks and out over its
// last (0: no fade): its opacity (0..1) at tick ticks, and the ticks from there until that or the
// title changes (at most MaxPacedTicks).
qreal calmOpacity(int ticks, int shownTicks, int fadeTicks);
int calmTicksUntilChange(int ticks, int shownTicks, int fadeTicks);

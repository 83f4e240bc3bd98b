#include "ticker/ScrollPacing.h"

#include "core/Units.h"

int ticksUntilVisibleChange(qint32 stripLeft, qint32 lastRight, qint32 step)
{
    const int shown = twipsToPixels(stripLeft);
    qint64 left = stripLeft; // 64 bits: a hand-edited speed may be huge
    for (int tick = 1; tick < MaxPacedTicks; ++tick) {
        // What tick number `tick` sees before it moves the strip.
        if (left < StripRebaseLimit || left + lastRight <= 0)
            return tick;
        left -= step;
        if (twipsToPixels(double(left)) != shown)
            return tick;
    }
    return MaxPacedTicks;
}

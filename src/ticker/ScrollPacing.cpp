#include "ticker/ScrollPacing.h"

#include "core/Units.h"

#include <algorithm>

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

qreal calmOpacity(int ticks, int shownTicks, int fadeTicks)
{
    if (fadeTicks <= 0)
        return 1;
    return std::clamp(std::min(ticks, shownTicks - ticks) / qreal(fadeTicks), 0.0, 1.0);
}

int calmTicksUntilChange(int ticks, int shownTicks, int fadeTicks)
{
    int until = shownTicks - ticks; // the next title
    if (ticks < fadeTicks)
        until = 1; // fading in
    else if (ticks < shownTicks - fadeTicks)
        until = shownTicks - fadeTicks - ticks; // steady until it fades out
    else if (fadeTicks > 0)
        until = 1; // fading out
    return std::clamp(until, 1, MaxPacedTicks);
}

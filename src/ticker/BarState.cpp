#include "ticker/BarState.h"

BarState& barState()
{
    static BarState s;
    return s;
}

void resetBarState() { barState() = BarState{}; }

/*
 * Keeps the single shared RuntimeState, created on first call. resetState assigns it a fresh
 * default value.
 */
#include "core/RuntimeState.h"

RuntimeState& state()
{
    static RuntimeState s;
    return s;
}

void resetState() { state() = RuntimeState{}; }

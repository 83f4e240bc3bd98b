#pragma once

class frmmain;

// One tick of the bar's own fade (its Timer4): towards Dtra while TickerShown, towards 0 otherwise;
// at 0 the bar is unloaded and freed memory is given back to the system.
void TickerFade(frmmain& bar);

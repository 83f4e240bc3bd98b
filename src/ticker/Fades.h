#pragma once

class frmmain;

// One tick of the bar's own fade (its Timer4): towards Dtra while TickerShown, towards 0 otherwise;
// at 0 the bar is unloaded and freed memory is given back to the system.
void TickerFade(frmmain& bar);

// One tick of the summary popup's fade (the bar's Timer5): shows the popup while SummaryActive,
// hides it otherwise, stepping SummaryAlpha by 30 when the popup fades (Itra2), at once when not.
void SummaryFade(frmmain& bar);

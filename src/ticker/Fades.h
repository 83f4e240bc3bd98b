#pragma once

class TickTimer;
class frmmain;

// The fades step TickerAlpha and SummaryAlpha (shared state) and run on the timer of the window that
// starts them; a fade stops by disabling its own timer. A step that addresses the bar or the popup
// while it is not loaded does nothing.

// One tick of the bar's own fade (its Timer4): towards Dtra while TickerShown, towards 0 otherwise;
// at 0 the bar is unloaded and freed memory is given back to the system.
void TickerFade(frmmain& bar);

// One tick of the summary popup's fade (the bar's Timer5): shows the popup while SummaryActive,
// hides it otherwise, stepping SummaryAlpha by 30 when the popup fades (Itra2), at once when not.
void SummaryFade(frmmain& bar);

// The tray's show/hide (its Timer4): shows the bar while TickerShown, otherwise fades it out by 10 a
// tick and unloads it at 0.
void HideFade(TickTimer& timer);

// The settings dialog's restart of the bar (its Timer4): fades the bar out from TickerAlpha, holding
// off the bar's own fade, unloads it at 0 and shows it afresh on the next tick; without fading it
// reloads the bar at once. It always ends with the bar shown.
void ReloadFade(TickTimer& timer);

// The schedule's custom prompt (the tray's Timer5): ReloadFade with CustomPromptActive set, so the
// fresh bar scrolls the prompt.
void CustomPromptFade(TickTimer& timer);

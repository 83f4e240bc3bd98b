#pragma once

class QCursor;

// The pictures of the bar and the popup are resources of this static library: registered once,
// before the first window that shows them.
void initTickerResources();

// The pointing hand shown over titles, the popup's text and its tails.
const QCursor& handCursor();

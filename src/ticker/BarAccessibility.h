#pragma once

// Installs, once, what tells Qt's accessibility bridge (AT-SPI on Linux) about the bar's own kinds of
// widget: the bar and the summary popup as named windows, the strip as a list of its titles
// (StripAccessible), the feed-name panel as a labelled text and the panels' picture buttons as push
// buttons named by their tooltips. Qt asks only while an assistive technology listens.
void installBarAccessibility();

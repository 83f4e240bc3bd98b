#pragma once

#include <QtGlobal>

// The colours of the bar that a colour scheme sets, as 0x00BBGGRR.
struct BarColours {
    qint32 gradient1 = 0; // the strip's gradient (barGradientStart, barGradientEnd)
    qint32 gradient2 = 0;
    qint32 shadow = 0;    // the titles' shadows (shadowColor)
    qint32 panel2 = 0;    // the feed-name panel's gradient (feedPanelGradientEnd, feedPanelGradientStart)
    qint32 panel1 = 0;
    qint32 text = 0;      // the titles (titleTextColor)

    static BarColours fromSettings();
    bool operator==(const BarColours&) const = default;
};

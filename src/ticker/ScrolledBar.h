#pragma once

class QString;
class TickTimer;
class TitleStrip;

// The scroll timer's interval while the strip scrolls; 0 stops it.
inline constexpr int ScrollTickMs = 10;

// What the scrolling engine needs of the bar it scrolls: the strip, its two timers, the pause state
// and the feed-name panel.
class ScrolledBar {
public:
    virtual TitleStrip& strip() = 0;
    virtual TickTimer& scrollTimer() = 0;  // every ScrollTickMs while scrolling, stopped (interval 0) otherwise
    virtual TickTimer& secondsTimer() = 0; // every second while the bar is loaded
    // The bar is paused exactly when its play button is shown.
    virtual bool isPaused() const = 0;
    // The feed-name panel shows a feed's group and name, laid out and painted afresh.
    virtual void showFeedName(const QString& group, const QString& name) = 0;
    // The strip's background, painted again after its titles changed.
    virtual void paintBackground() = 0;

protected:
    ~ScrolledBar() = default;
};

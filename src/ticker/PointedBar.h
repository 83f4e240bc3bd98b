#pragma once

#include <QtGlobal>

class BarButton;
class BarScroller;
class QObject;
class QWidget;
class TickTimer;
class TitleStrip;

// What the bar's pointer (BarPointer) and keyboard (BarKeyboard) need of the bar they handle: its
// window and strip, its panels and their buttons by role, its pointer watcher timer and the intents
// the pointer has on the bar. Positions and sizes are in twips.
class PointedBar {
public:
    enum class Button { Play, Pause, Minimize, PreviousPage, NextPage, FeedEditor, Settings, PreviousFeed, NextFeed };
    static constexpr size_t ButtonCount = size_t(Button::NextFeed) + 1;
    // Which part of the bar a watched widget belongs to.
    enum class Area { Other, Strip, FeedNamePanel, ControlPanel };

    virtual QWidget& barWindow() = 0;
    virtual TitleStrip& strip() = 0;
    virtual BarScroller& scroller() const = 0;
    virtual BarButton& button(Button which) = 0;
    // The strip, both panels, the feed-name labels and every button send their pointer events to
    // filter; the strip and the panels report moves without a button held.
    virtual void watchPointer(QObject* filter) = 0;
    virtual Area areaOf(const QObject* watched) const = 0;
    // Every 100 ms while enabled: the watcher that tidies up once the pointer has left the bar.
    virtual TickTimer& pointerTimer() = 0;

    // The pointer entered a title and the summary popup has not been dismissed since.
    virtual bool isTitleHovered() const = 0;
    virtual void setTitleHovered(bool hovered) = 0;

    virtual qint32 barTop() const = 0;
    virtual void setBarTop(qint32 twips) = 0;
    virtual qint32 barHeight() const = 0;
    virtual qint32 feedNamePanelWidth() const = 0;
    virtual qint32 controlPanelLeft() const = 0;

    virtual void setScrollInterval(int ms) = 0;
    virtual int scrollInterval() const = 0;
    virtual bool isPaused() const = 0;
    // The play button gives way to the pause button and the strip scrolls, or the other way round.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void resumeUnlessPaused() = 0;
    virtual void dismissPopup() = 0;

    // The control panel with its buttons (pause only while playing), or the panel hidden.
    virtual void showControlPanel(bool shown) = 0;
    // The four buttons of the feed-name panel.
    virtual void showFeedNameButtons(bool shown) = 0;
    // The pointer left the bar: every panel button but play, and the control panel, hide.
    virtual void hidePanelButtons() = 0;

protected:
    ~PointedBar() = default;
};

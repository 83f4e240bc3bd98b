#pragma once

#include "ticker/TitleStrip.h"

#include <QEvent>
#include <QObject>
#include <functional>
#include <optional>

class PointedBar;
struct BarState;

// Everything the pointer does on the bar: it watches the strip, the two panels and their buttons,
// through the bar's PointedBar view.
// What reaches beyond the bar (the popup, closing the bar, the dialogs, click-through) it asks for
// through its signals. It must go before the bar it watches: the bar's own destruction sends events
// to its filters once it is only a QWidget.
class BarPointer : public QObject {
    Q_OBJECT
public:
    // clickThrough: whether click-through mode is on.
    BarPointer(PointedBar& bar, BarState& state, std::function<bool()> clickThrough, QObject* parent);

    // The watcher sleeps while the pointer is away from the bar and there is nothing to tidy; the
    // pointer coming back, a hover and click-through mode wake it.
    void wakeWatcher();
    bool isWatching() const;
    // The left button was pressed on the strip: the bar follows the pointer up and down.
    bool isDragging() const { return m_dragging; }

    void onStripPressed(Qt::MouseButton button);
    void onStripHovered();
    void onStripReleased();
    void onStripDoubleClicked();
    void onLogoPressed(Qt::MouseButton button);
    void onLogoHovered();
    void onTitlePressed(int index, Qt::MouseButton button);
    void onTitleHovered(int index);
    void onTitleOrLogoReleased();
    void onLeftPanelHovered();
    // Shows the control panel while the pointer is over it, and hides the feed-name panel's buttons
    // once the pointer is right of that panel.
    void showPanelsNearPointer();
    // The pointer left the bar: a hovered title lets go and the panels' buttons hide.
    void onPointerLeft();
    void onPointerTick();
    // The wheel over the bar: each notch (120 eighths of a degree, the sum of finer steps) moves the
    // speed one step of the settings slider, up faster, down slower, and saves it as the slider does.
    void wheelTurned(int angleDelta);

    void onPlayClicked();
    void onPauseClicked();
    void onMinimizeClicked();
    void onPreviousPageClicked();
    void onNextPageClicked();
    void onFeedEditorClicked();
    void onSettingsClicked();
    void onPreviousFeedClicked();
    void onNextFeedClicked();

Q_SIGNALS:
    // The pointer rests on title index at pointerX (twips from the screen's left edge).
    void titleHovered(int index, qint32 pointerX);
    // The pointer has left the titles: the popup gives up its summary.
    void titlesLeft();
    void closeRequested();
    void feedEditorRequested();
    void settingsRequested();
    // Click-through mode takes the pointer (1) or lets it through (0).
    void clickThroughWanted(qint16 mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Starts watching the bar's controls and its pointer watcher timer.
    void watch();
    bool stripEvent(QEvent* event);
    void stripEventOn(const TitleStrip::Hit& hit, QEvent::Type type, Qt::MouseButton button);
    QPoint pointerTwips() const; // in bar coordinates

    PointedBar& m_bar;
    BarState& m_state;
    std::function<bool()> m_clickThrough;
    std::optional<TitleStrip::Hit> m_pressed; // what got the press, until every button is up
    bool m_dragging = false;                    // the left button went down on the strip
    double m_dragOffset = 0;                    // pointer y minus the bar's top at the press, twips
    int m_wheelDelta = 0;                       // the part of a notch turned so far
    bool m_speedUnsavedSaid = false;            // a wheel that cannot save says so once, not at every notch
};

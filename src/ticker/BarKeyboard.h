#pragma once

#include <QObject>

class PointedBar;

// The bar from the keyboard. The bar never takes the keyboard on its own; focusBar() (the tray's
// entry, the global key chord) gives it to the strip. Then Left and Right move from title to title
// (the strip stands still while one has the keyboard and frames it), Enter opens it, Space pauses or
// plays, Escape gives the keyboard back to the window that had it. A framed title's summary shows
// in the popup as when the pointer rests on it.
class BarKeyboard : public QObject {
    Q_OBJECT
public:
    // It works on the bar through the same PointedBar view as BarPointer. Like BarPointer it must go
    // before the bar it watches: the bar's own destruction sends events to its filters once it is
    // only a QWidget.
    BarKeyboard(PointedBar& bar, QObject* parent);

    void focusBar();
    // Gives the keyboard back and lets the strip move again (unless paused).
    void giveBack();
    // Frames title index (clamped to the titles on the strip) and brings it into view.
    void focusTitle(int index);

Q_SIGNALS:
    // Title index has the keyboard; its left edge stands at x (twips from the screen's left edge).
    void titleFocused(int index, qint32 x);
    // No title has the keyboard any more: the popup gives up its summary.
    void titlesLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(int key);
    void togglePause();
    void leaveTitles();
    void bringIntoView(int index);

    PointedBar& m_bar;
};

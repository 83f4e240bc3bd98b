#pragma once

#include "ticker/TitleStrip.h"

#include <QEvent>
#include <QObject>
#include <optional>

class frmmain;

// Everything the pointer does on the bar: it watches the strip, the two panels and their buttons
// for the bar that owns it, which forwards its pointer handlers and button clicks here.
class BarPointer : public QObject {
    Q_OBJECT
public:
    explicit BarPointer(frmmain& bar);

    // Starts watching the bar's controls and its pointer watcher timer.
    void watch();
    // The watcher sleeps while the pointer is away from the bar and there is nothing to tidy; the
    // pointer coming back, a hover and click-through mode wake it.
    void wakeWatcher();

    void picDraw_MouseDown(Qt::MouseButton button);
    void picDraw_MouseMove();
    void picDraw_MouseUp();
    void picDraw_DblClick();
    void imglogo_MouseDown(Qt::MouseButton button);
    void imglogo_MouseMove();
    void Label1_MouseDown(int index, Qt::MouseButton button);
    void Label1_MouseMove(int index);
    void Label_MouseUp();
    void Pict1_MouseMove();
    void UpdateHoverPanels();
    void LeaveBar();
    void Timer3_Timer();

    void ImgB_Click();
    void ImgZ_Click();
    void ImgM_Click();
    void ImgQ_Click();
    void ImgH_Click();
    void ImgL_Click();
    void ImgC_Click();
    void ImgS_Click();
    void ImgX_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool stripEvent(QEvent* event);
    void stripEventOn(const TitleStrip::Hit& hit, QEvent::Type type, Qt::MouseButton button);
    QPoint pointerTwips() const; // in bar coordinates
    void resumeUnlessPaused();
    void dismissPopup();

    frmmain& m_bar;
    std::optional<TitleStrip::Hit> m_pressed; // what got the press, until every button is up
};

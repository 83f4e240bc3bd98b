#pragma once

#include "core/TickTimer.h"

#include <QWidget>
#include <memory>

class BarPointer;
class BarScroller;
class GradientPanel;
class QLabel;
class TitleStrip;
class Ticker;

// The ticker bar: a borderless dock window as wide as the screen, docked at its top or bottom edge,
// scrolling the titles of the active feeds on its strip. Loading it (construction followed by Load)
// sets it up from the settings; unloading it may turn into a fade-out first. Its scrolling and feed
// fetching are a BarScroller's, its pointer handling a BarPointer's; both work on its controls.
class frmmain : public QWidget {
    Q_OBJECT
public:
    explicit frmmain(Ticker& ticker);
    ~frmmain() override;

    // --- set-up and docking ---
    void Load();
    void PaintBackground();
    // The thin line along the bar's top edge (Picture1), in a settings colour.
    void paintTopLine(qint32 bgr);
    // The feed-name panel (Pict1) sized to its two labels, both panels placed at the bar's ends.
    void layoutFeedPanel();
    void paintFeedPanel();
    void SetAppBar(bool on);
    // The close request: gives the screen edge back, then either starts a fade-out and refuses
    // (returns false) or agrees to be unloaded.
    bool QueryUnloadAndUnload();

    // --- scrolling, forwarded to BarScroller ---
    void Timer1_Timer(); // scroll tick
    void MoveStep();
    qint32 scrollStep() const; // twips a tick
    // Timer1 wakes only for the ticks that change what the bar shows.
    int scrollTicksUntilVisibleChange() const;
    void RebaseStrip();
    void EndPass();
    void LayoutCustomPrompt();
    void Timer2_Timer(); // seconds
    void FetchFeed();
    // Gives up the feed still loading and lets the next scroll tick end the pass.
    void endCurrentPass();

    // --- fading ---
    void Timer4_Timer(); // TickerFade
    void Timer5_Timer(); // SummaryFade

    // --- pointer (positions come from platform::cursorPos), forwarded to BarPointer ---
    void picDraw_MouseDown(Qt::MouseButton button);
    void picDraw_MouseMove();
    void picDraw_MouseUp();
    void picDraw_DblClick();
    void imglogo_MouseDown(Qt::MouseButton button);
    void imglogo_MouseMove();
    void Label1_MouseDown(int index, Qt::MouseButton button);
    void Label1_MouseMove(int index);
    void Label_MouseUp(); // titles and logos
    void Pict1_MouseMove(); // also over Lab1 and Lab2
    void UpdateHoverPanels();
    void LeaveBar();
    void Timer3_Timer(); // pointer watcher
    void wakePointerWatcher();

    // --- panel buttons, forwarded to BarPointer ---
    void ImgB_Click(); // play
    void ImgZ_Click(); // pause
    void ImgM_Click(); // close the bar
    void ImgQ_Click(); // previous page
    void ImgH_Click(); // next page
    void ImgL_Click(); // feed address editor
    void ImgC_Click(); // settings
    void ImgS_Click(); // previous feed
    void ImgX_Click(); // next feed

    // Scrolling runs at 10 ms or is stopped (0).
    void setScrollInterval(int ms) { Timer1.setInterval(ms); }
    int scrollInterval() const { return Timer1.isRunning() ? Timer1.interval() : 0; }
    // The bar is paused exactly when the play button is shown.
    bool isPaused() const;

    // The owner that loaded this bar.
    Ticker& ticker() const { return m_ticker; }

    // Geometry of the bar in twips.
    static qint32 screenWidth();
    static qint32 screenHeight();
    qint32 barTop() const { return m_top; }
    void setBarTop(qint32 twips);
    qint32 barHeight() const { return m_height; }

    // What the strip shows: feed items, one of the two fetch messages, or the custom prompt.
    enum class StripContent { Items, Message, Prompt };
    StripContent stripContent() const;

    // The pointer entered a title and the summary popup has not been dismissed since.
    bool TitleHovered = false;
    // The left button was pressed on the strip: the bar follows the pointer up and down.
    bool DragActive = false;
    double DragOffset = 0; // pointer y minus the bar's top at the press, twips

    // Controls.
    TitleStrip* picDraw = nullptr;
    QWidget* Picture1 = nullptr;
    GradientPanel* Pict1 = nullptr;
    GradientPanel* Pict2 = nullptr;
    QLabel* Lab1 = nullptr;
    QLabel* Lab2 = nullptr;
    QLabel* ImgB = nullptr;
    QLabel* ImgZ = nullptr;
    QLabel* ImgM = nullptr;
    QLabel* ImgQ = nullptr;
    QLabel* ImgH = nullptr;
    QLabel* ImgL = nullptr;
    QLabel* ImgC = nullptr;
    QLabel* ImgS = nullptr;
    QLabel* ImgX = nullptr;
    TickTimer Timer1{10, true};
    TickTimer Timer2{1000, true};
    TickTimer Timer3{100, true};
    TickTimer Timer4{FadeTickMs, true};
    TickTimer Timer5{10, false};

    // A 1 ms window timer ticks about every 15 ms on the desktop the bar was first made for; the
    // fade keeps that pace here, so that fading in from 0 to 255 takes about 0.4 s.
    static constexpr int FadeTickMs = 15;

Q_SIGNALS:
    // A fetch has finished and its items or message are on the strip.
    void stripLaidOut();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void applyTitleFonts();
    void loadLogo();
    void placeWindow();

    Ticker& m_ticker;
    qint32 m_top = 0;
    qint32 m_height = 945;
    // Made after the controls they work on and gone before them, so that they never see a
    // half-built or half-destroyed bar.
    std::unique_ptr<BarScroller> m_scroller;
    std::unique_ptr<BarPointer> m_pointer;
};

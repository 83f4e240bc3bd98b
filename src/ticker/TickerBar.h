#pragma once

#include "core/TickTimer.h"
#include "ticker/ScrolledBar.h"

#include <QWidget>
#include <memory>

class BarScroller;
class GradientPanel;
class QLabel;
class TitleStrip;
struct BarState;

// The ticker bar: a borderless dock window as wide as the screen, docked at its top or bottom edge,
// scrolling the titles of the active feeds on its strip. Loading it (construction followed by Load)
// sets it up from the settings and the bar's state its owner keeps. Its scrolling and feed fetching
// are its BarScroller's; its owner watches its pointer and runs its fades.
class TickerBar : public QWidget, private ScrolledBar {
    Q_OBJECT
public:
    explicit TickerBar(BarState& state);
    ~TickerBar() override;

    // --- set-up and docking ---
    void Load();
    void PaintBackground() override;
    // The thin line along the bar's top edge (Picture1), in a settings colour.
    void paintTopLine(qint32 bgr);
    // The feed-name panel (Pict1) sized to its two labels, both panels placed at the bar's ends.
    void layoutFeedPanel();
    void paintFeedPanel();
    void SetAppBar(bool on);
    // The screens changed, or the monitor chosen for the bar: the bar docks again at its edge of the
    // bar's screen, at the new width, with its reservation rewritten.
    void redock();

    // The scrolling engine, which lives as long as the bar.
    BarScroller& scroller() const { return *m_scroller; }

    // Scrolling runs at 10 ms or is stopped (0).
    void setScrollInterval(int ms) { Timer1.setInterval(ms); }
    int scrollInterval() const { return Timer1.isRunning() ? Timer1.interval() : 0; }
    bool isPaused() const override;
    // Scrolling again, unless the user paused it.
    void resumeUnlessPaused();
    // The summary popup fades out.
    void dismissPopup();

    // Geometry of the bar in twips.
    qint32 barTop() const { return m_top; }
    void setBarTop(qint32 twips);
    qint32 barHeight() const { return m_height; }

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
    // The window system asks to close the bar; its owner decides how.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TitleStrip& strip() override { return *picDraw; }
    TickTimer& scrollTimer() override { return Timer1; }
    TickTimer& secondsTimer() override { return Timer2; }
    void showFeedName(const QString& group, const QString& name) override;

    void createControls();
    void applyTitleFonts();
    void loadLogo();
    void dock();
    void placeWindow();

    BarState& m_state;
    qint32 m_top = 0;
    qint32 m_height = 945;
    // Made after the controls it works on and gone before them, so that it never sees a half-built
    // or half-destroyed bar.
    std::unique_ptr<BarScroller> m_scroller;
};

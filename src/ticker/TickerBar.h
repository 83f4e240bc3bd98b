#pragma once

#include "core/TickTimer.h"
#include "ticker/PointedBar.h"
#include "ticker/ScrolledBar.h"

#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class BarButton;
class BarScroller;
class GradientPanel;
class QLabel;
class TitleStrip;
struct BarAnchor;
struct BarState;

// The ticker bar: a borderless dock window as wide as the screen, docked at its top or bottom edge,
// scrolling the titles of the active feeds on its strip. Loading it (construction followed by load())
// sets it up from the settings and the bar's state its owner keeps. Its scrolling and feed fetching
// are its BarScroller's, through the ScrolledBar view; its pointer and keyboard handle it through the
// PointedBar view; its owner runs its fades on the bar's fade timers.
class TickerBar : public QWidget, public PointedBar, private ScrolledBar {
    Q_OBJECT
public:
    explicit TickerBar(BarState& state);
    ~TickerBar() override;

    // --- set-up and docking ---
    void load();
    void paintBackground() override;
    // The thin line along the bar's top edge, in a settings colour.
    void paintTopLine(qint32 bgr);
    // The feed-name panel sized to its two labels, both panels placed at the bar's ends.
    void layoutFeedNamePanel();
    void paintFeedNamePanel();
    // Reserves the bar's screen edge for it, or gives the edge back.
    void reserveScreenEdge(bool on);
    // The screens changed, or the monitor chosen for the bar: the bar docks again at its edge of the
    // bar's screen, at the new width, with its reservation rewritten.
    void redock();

    // The scrolling engine, which lives as long as the bar.
    BarScroller& scroller() const override { return *m_scroller; }

    // Scrolling runs at ScrollTickMs or is stopped (0).
    void setScrollInterval(int ms) override { m_scrollTimer.setInterval(ms); }
    int scrollInterval() const override { return m_scrollTimer.isRunning() ? m_scrollTimer.interval() : 0; }
    // The bar is paused exactly when its play button is shown.
    bool isPaused() const override;
    void play() override;
    void pause() override;
    // Scrolling again, unless the user paused it.
    void resumeUnlessPaused() override;
    // The summary popup fades out.
    void dismissPopup() override;

    bool isTitleHovered() const override { return m_titleHovered; }
    void setTitleHovered(bool hovered) override { m_titleHovered = hovered; }

    // Geometry of the bar in twips.
    qint32 barTop() const override { return m_top; }
    void setBarTop(qint32 twips) override;
    qint32 barHeight() const override { return m_height; }
    // Where the summary popup hangs from.
    BarAnchor popupAnchor() const;
    // The summary of title index on the strip; nothing when there is no such title.
    std::optional<QString> titleSummary(int index) const;

    // The bar's own fade (run by its owner at every fadeTick) and the summary popup's
    // (popupFadeTick): running while enabled.
    void setFading(bool on) { m_fadeTimer.setEnabled(on); }
    bool isFading() const { return m_fadeTimer.isEnabled(); }
    void setPopupFading(bool on) { m_popupFadeTimer.setEnabled(on); }
    bool isPopupFading() const { return m_popupFadeTimer.isEnabled(); }

    // A 1 ms window timer ticks about every 15 ms on the desktop the bar was first made for; the
    // fade keeps that pace here, so that fading in from 0 to 255 takes about 0.4 s.
    static constexpr int FadeTickMs = 15;

Q_SIGNALS:
    // The window system asks to close the bar; its owner decides how.
    void closeRequested();
    void fadeTick();
    void popupFadeTick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // --- the PointedBar and ScrolledBar views ---
    QWidget& barWindow() override { return *this; }
    TitleStrip& strip() override { return *m_strip; }
    BarButton& button(Button which) override;
    void watchPointer(QObject* filter) override;
    Area areaOf(const QObject* watched) const override;
    TickTimer& pointerTimer() override { return m_pointerTimer; }
    qint32 feedNamePanelWidth() const override;
    qint32 controlPanelLeft() const override;
    void showControlPanel(bool shown) override;
    void showFeedNameButtons(bool shown) override;
    void hidePanelButtons() override;
    TickTimer& scrollTimer() override { return m_scrollTimer; }
    TickTimer& secondsTimer() override { return m_secondsTimer; }
    void showFeedName(const QString& group, const QString& name) override;

    void createControls();
    void addButton(Button role, QWidget* panel, const char* name, const char* picture, const QString& tip, int left,
                   int top);
    BarButton* buttonAt(Button role) const { return m_buttons[size_t(role)]; }
    void applyTitleFonts();
    void loadLogo();
    void dock();
    void placeWindow();

    BarState& m_state;
    qint32 m_top = 0;
    qint32 m_height = 945;
    bool m_titleHovered = false;

    TitleStrip* m_strip = nullptr;
    QWidget* m_topLine = nullptr;
    GradientPanel* m_feedNamePanel = nullptr;
    GradientPanel* m_controlPanel = nullptr;
    QLabel* m_feedGroupLabel = nullptr;
    QLabel* m_feedNameLabel = nullptr;
    std::array<BarButton*, ButtonCount> m_buttons{}; // both panels' buttons, by role

    TickTimer m_scrollTimer{ScrollTickMs, true};
    TickTimer m_secondsTimer{1000, true};
    TickTimer m_pointerTimer{100, true};
    TickTimer m_fadeTimer{FadeTickMs, true};
    TickTimer m_popupFadeTimer{10, false};
    // Made after the controls it works on and gone before them, so that it never sees a half-built
    // or half-destroyed bar.
    std::unique_ptr<BarScroller> m_scroller;
};

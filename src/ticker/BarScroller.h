#pragma once

#include "ticker/PassLoader.h"

#include <QObject>

class ScrolledBar;
class TitleStrip;
struct StripLabel;
struct BarState;

// The bar's scrolling engine: the scroll tick moves the strip; when the last title has left the bar
// the pass ends and the next feed (or the custom prompt) is fetched and laid out on the strip as
// titles, shadows and logos.
class BarScroller : public QObject {
    Q_OBJECT
public:
    // What the strip shows: feed items, one of the two fetch messages, or the custom prompt.
    enum class StripContent { Items, Message, Prompt };

    // Drives the bar's scroll and seconds timers. A child of the bar (parent), as its feed reader is
    // of it, so that the bar's object tree shows both.
    BarScroller(ScrolledBar& bar, BarState& state, QObject* parent);

    void onScrollTick();
    void scrollOneStep();
    qint32 scrollStep() const;
    int scrollTicksUntilVisibleChange() const;
    void rebaseStrip();
    void endPass();
    void layoutCustomPrompt();
    void onSecondTick();
    void fetchFeed();
    void endCurrentPass();
    void abortFetch(); // a fetch or a layout still under way

    // Calm mode (calmSeconds): the scroll tick shows one title after another, centred, instead of moving
    // the strip; each stays for calmSeconds, fading in and out when the titles fade (barFades).
    static bool calm();
    static constexpr int CalmFadeTicks = 30; // a calm title fades in, and out, in 0.3 s
    void calmTick();
    // The title delta places on from the one shown (the paging buttons and keys of calm mode); past
    // the last one the pass ends.
    void stepCalmTitle(int delta);

    StripContent stripContent() const { return m_content; }
    // Every checked feed in one stream (oneStream), unless the custom prompt is on.
    static bool streaming();
    // A fetch, its choosing or measuring is under way: more of the pass may still come.
    bool isLoading() const { return m_loader.isLoading(); }

Q_SIGNALS:
    // Titles or a message of a fetch are on the strip: the first of a pass, or more titles of one
    // stream (isLoading() tells whether more may come).
    void stripLaidOut();
    // The round or time count says the bar closes now, and its popup with it.
    void closeRequested();

private:
    void setScrollInterval(int ms);
    void showSingleTitle(const QString& caption, StripContent content, const QString& summary = QString());
    void onMessageReady(const QString& title, const QString& reason);
    void onTitlesReady(const PassTitles& titles);
    void placeFirstTitle();
    void mergeStreamPart(const PassTitles& part);
    void layoutItems(const PassTitles& titles, size_t from, qint32 firstLeft);
    static qint32 titleStripWidth(const StripLabel& title);
    // Counts the titles that have scrolled past the bar's left edge since the last count as seen
    // once more, while each headline is shown at most N times.
    void countPassedTitles();

    ScrolledBar& m_bar;
    BarState& m_state;
    TitleStrip* const m_strip; // the bar's strip, which lives as long as the bar
    PassLoader m_loader;
    StripContent m_content = StripContent::Items;
    int calmShownTicks() const;
    static int calmFadeTicks();
    qreal calmOpacityNow(int ticks) const;
    void showCalmTitleAt(int index);
    void countShownUpTo(size_t end);

    size_t m_nextToCount = 0;  // the first title that has not scrolled past yet
    int m_calmTicks = 0;       // how long the calm title has been shown
    PassTitles m_streamTitles; // the titles of a pass of one stream, which later parts merge into
};

#pragma once

#include "feeds/FeedReader.h"
#include "ticker/TitleMeasurement.h"

#include <QObject>

class ScrolledBar;
class TitleStrip;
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

    void Timer1_Timer();
    void MoveStep();
    qint32 scrollStep() const;
    int scrollTicksUntilVisibleChange() const;
    void RebaseStrip();
    void EndPass();
    void LayoutCustomPrompt();
    void Timer2_Timer();
    void FetchFeed();
    void endCurrentPass();
    void abortFetch(); // a fetch or a layout still under way

    StripContent stripContent() const { return m_content; }

Q_SIGNALS:
    // A fetch has finished and its items or message are on the strip.
    void stripLaidOut();
    // The round or time count says the bar closes now, and its popup with it.
    void closeRequested();

private:
    void setScrollInterval(int ms);
    void showSingleTitle(const QString& caption, StripContent content, const QString& summary = QString());
    bool isLoading() const { return m_reader.isFetching() || m_titles.isRunning(); }
    void onFeedFetched(const FeedResult& result);
    void onTitlesMeasured(const FeedResult& result, const TitleWidths& widths);
    void placeFirstTitle();
    void layoutItems(const FeedResult& result, const TitleWidths& widths);

    ScrolledBar& m_bar;
    BarState& m_state;
    TitleStrip* const picDraw; // the bar's strip, which lives as long as the bar
    FeedReader m_reader;
    TitleMeasurement m_titles;
    StripContent m_content = StripContent::Items;
};

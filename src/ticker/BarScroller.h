#pragma once

#include "feeds/FeedReader.h"
#include "ticker/TitleMeasurement.h"
#include "ticker/frmmain.h"

#include <QObject>

class TitleStrip;

// The bar's scrolling engine: the scroll tick moves the strip; when the last title has left the bar
// the pass ends and the next feed (or the custom prompt) is fetched and laid out on the strip as
// titles, shadows and logos. The bar forwards its scrolling methods here.
class BarScroller : public QObject {
    Q_OBJECT
public:
    // Drives the bar's scroll (Timer1) and seconds (Timer2) timers. A child of the bar, as its feed
    // reader is of it, so that the bar's object tree shows both.
    explicit BarScroller(frmmain& bar);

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

    frmmain::StripContent stripContent() const { return m_content; }

private:
    void closeWithPopup();
    void showSingleTitle(const QString& caption, frmmain::StripContent content, const QString& summary = QString());
    bool isLoading() const { return m_reader.isFetching() || m_titles.isRunning(); }
    void onFeedFetched(const FeedResult& result);
    void onTitlesMeasured(const FeedResult& result, const TitleWidths& widths);
    void placeFirstTitle();
    void layoutItems(const FeedResult& result, const TitleWidths& widths);

    frmmain& m_bar;
    TitleStrip* const picDraw; // the bar's strip, which lives as long as the bar
    FeedReader m_reader;
    TitleMeasurement m_titles;
    frmmain::StripContent m_content = frmmain::StripContent::Items;
};

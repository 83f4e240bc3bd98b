// The scrolling engine: the scroll tick moves the strip; when the last title has left the bar the
// pass ends, the next feed (or the custom prompt) is laid out and the feed-name panel rebuilt.
#include "ticker/frmmain.h"

#include "core/FeedList.h"
#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "ticker/Ticker.h"
#include "ticker/GradientPanel.h"
#include "ticker/ScrollPacing.h"
#include "ticker/TitleStrip.h"
#include "ticker/clsGradient.h"

#include <QLabel>

namespace {

// Size and place in twips for the panel labels, which are real widgets.
qint32 widthOf(const QWidget* w) { return w->width() * TwipsPerPixel; }
qint32 heightOf(const QWidget* w) { return w->height() * TwipsPerPixel; }
void place(QWidget* w, qint32 left, qint32 top) { w->move(twipsToPixels(left), twipsToPixels(top)); }

} // namespace

void frmmain::Timer1_Timer()
{
    if (picDraw->stripLeft() < StripRebaseLimit)
        RebaseStrip();
    const StripLabel& last = picDraw->Label1.back();
    if (picDraw->stripLeft() + last.Left + last.Width > 0)
        MoveStep();
    else if (!m_reader.isFetching()) // a feed slower than a pass still gets its turn
        EndPass();
}

qint32 frmmain::scrollStep() const { return settings().mfSpeed * (m_ticker.barState().FastScroll ? 8 : 1); }

void frmmain::MoveStep() { picDraw->setStripLeft(picDraw->stripLeft() - scrollStep()); }

int frmmain::scrollTicksUntilVisibleChange() const
{
    const StripLabel& last = picDraw->Label1.back();
    return ticksUntilVisibleChange(picDraw->stripLeft(), last.Left + last.Width, scrollStep());
}

void frmmain::RebaseStrip()
{
    picDraw->setStripLeft(0);
    const qint32 shadow = settings().mfYinying;
    auto& titles = picDraw->Label1;
    auto& shadows = picDraw->Label2;
    for (size_t i = 0; i < titles.size(); ++i) {
        titles[i].Left += StripRebaseLimit;
        if (i < shadows.size()) {
            shadows[i].Left += StripRebaseLimit;
            if (shadows[i].Left > 0) {
                if (i > 0)
                    titles[i].Left = titles[i - 1].Left + titles[i - 1].Width + TitleGap;
                shadows[i].Left = titles[i].Left + shadow;
            }
        }
        if (i < picDraw->imglogo.size())
            picDraw->imglogo[i].Left = titles[i].Left - LogoLead;
    }
    picDraw->update(); // the captions stay, only the places changed
}

void frmmain::EndPass()
{
    const FeedLists& feeds = feedLists();
    BarState& bar = m_ticker.barState();
    RuntimeState& st = state();
    SettingsRecord& s = settings();

    if (bar.NextFeedIndex > feeds.FeedUrls.size() - 1)
        bar.NextFeedIndex = 0;
    s.mfUrl = feeds.FeedUrls.value(bar.NextFeedIndex);

    for (StripLabel& label : picDraw->Label1)
        label.Visible = false;
    for (StripLabel& label : picDraw->Label2)
        label.Visible = false;
    for (StripLogo& logo : picDraw->imglogo)
        logo.Visible = false;
    picDraw->setStripWidth(2 * screenWidth());
    picDraw->setStripLeft(0);
    picDraw->contentChanged();
    setScrollInterval(0);

    if (st.CustomPromptActive) {
        LayoutCustomPrompt();
        Lab1->setText(QStringLiteral("自定义"));
        Lab2->setText(QStringLiteral("新闻"));
    } else {
        FetchFeed();
        Lab2->setText(feeds.FeedNames.value(bar.NextFeedIndex));
        Lab1->setText(feeds.FeedParents.value(bar.NextFeedIndex));
    }
    layoutFeedPanel();
    paintFeedPanel();
    if (isPaused())
        setScrollInterval(0);

    bar.NextFeedIndex = qint16(bar.NextFeedIndex + 1);
    if (bar.NextFeedIndex <= feeds.FeedUrls.size() - 1 && !st.CustomPromptActive) {
        MoveStep();
        return;
    }
    incrementSaturating(st.RoundCount);
    if (s.mfTimeClose && s.mfRorT && st.RoundCount > s.mfRtimes)
        closeWithPopup();
}

// Sizes the feed-name panel to its two labels and places both panels at the ends of the bar.
void frmmain::layoutFeedPanel()
{
    Lab1->adjustSize();
    Lab2->adjustSize();
    const qint32 panelWidth = std::max(widthOf(Lab1), widthOf(Lab2)) + 600;
    const qint32 stripHeight = m_height;
    Pict2->hide();
    Pict1->setGeometry(0, 0, twipsToPixels(panelWidth), twipsToPixels(stripHeight));
    Pict2->setGeometry(width() - Pict2->width(), twipsToPixels(10), Pict2->width(), twipsToPixels(stripHeight - 10));

    const qint32 panelHeight = heightOf(Pict1);
    place(Lab1, widthOf(Pict1) / 2 - widthOf(Lab1) / 2, panelHeight / 4 - heightOf(Lab1) / 2);
    place(Lab2, widthOf(Pict1) / 2 - widthOf(Lab2) / 2, panelHeight * 3 / 4 - heightOf(Lab2) / 2);
    place(ImgS, widthOf(Pict1) - 250, 45);
    place(ImgX, widthOf(Pict1) - 250, 330);
    Lab1->show();
    Lab2->show();
    Pict1->setVisible(settings().mfnewsZT);
    picDraw->setView(settings().mfnewsZT ? Pict1->width() : 0, Picture1->height());
}

// The panel has colours of its own; they go to the painter as arguments, so the bar's shared
// gradient colours stay as they are.
void frmmain::paintFeedPanel()
{
    clsGradient::Draw(Pict1->canvas(), settings().Color6, settings().Color5, state().GradientAngle);
    Pict1->update();
}

void frmmain::LayoutCustomPrompt()
{
    m_reader.abort(); // a fetch still under way must not replace the prompt
    picDraw->Label1[0].Left = screenWidth() + FirstTitleLead;
    picDraw->Label1.resize(1);
    picDraw->Label2.resize(1);
    showSingleTitle(settings().mfNews, StripContent::Prompt);
    const qint32 width = picDraw->Label1[0].Width;
    picDraw->setStripWidth(picDraw->stripWidth() + 2 * width + TitleGap + 2 * screenWidth());
    setScrollInterval(10);
}

// The last title is put just off the left edge, so that the next scroll tick ends the pass and loads
// the feed NextFeedIndex designates (or, while paused, as soon as play is pressed). A feed still
// loading is given up: the user asked for another one.
void frmmain::endCurrentPass()
{
    m_reader.abort();
    StripLabel& title = picDraw->Label1.back();
    title.Left = -title.Width;
    StripLabel& shadow = picDraw->Label2.back();
    shadow.Left = -shadow.Width;
    picDraw->update();
}

// A close by round or time count takes the popup along, whether or not the bar fades out first.
void frmmain::closeWithPopup()
{
    m_ticker.unloadBar();
    m_ticker.unloadPopup();
}

void frmmain::Timer2_Timer()
{
    const SettingsRecord& s = settings();
    RuntimeState& st = state();
    incrementSaturating(st.SecondCount);
    if (s.mfTimeClose && !s.mfRorT && st.SecondCount > s.mfRtime)
        closeWithPopup();
}

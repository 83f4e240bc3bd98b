#include "ticker/BarScroller.h"

#include "core/FeedList.h"
#include "core/RuntimeState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/SettingBounds.h"
#include "core/SettingsChanges.h"
#include "core/TickTimer.h"
#include "ticker/BarScreen.h"
#include "ticker/BarState.h"
#include "ticker/ScrollPacing.h"
#include "ticker/ScrolledBar.h"
#include "ticker/TitleStrip.h"

#include <algorithm>

BarScroller::BarScroller(ScrolledBar& bar, BarState& state, QObject* parent)
    : QObject(parent), m_bar(bar), m_state(state), m_strip(&bar.strip()), m_loader(state, this)
{
    connect(&m_bar.scrollTimer(), &TickTimer::tick, this, &BarScroller::onScrollTick);
    m_bar.scrollTimer().setPacing([this] {
        return calm() ? calmTicksUntilChange(m_calmTicks, calmShownTicks(), calmFadeTicks())
                      : scrollTicksUntilVisibleChange();
    });
    connect(&settingsChanges(), &SettingsChanges::changed, this, [this](SettingKey key) {
        if (key == SettingKey::ScrollSpeed)
            m_bar.scrollTimer().replan(); // a faster strip must not wait for the wake the slower one planned
    });
    connect(&m_bar.secondsTimer(), &TickTimer::tick, this, &BarScroller::onSecondTick);
    connect(&m_loader, &PassLoader::titlesReady, this, &BarScroller::onTitlesReady);
    connect(&m_loader, &PassLoader::messageReady, this, &BarScroller::onMessageReady);
}

bool BarScroller::streaming() { return settings().oneStream && !state().CustomPromptActive; }

void BarScroller::onScrollTick()
{
    if (calm()) {
        calmTick();
        return;
    }
    if (m_strip->stripLeft() < StripRebaseLimit)
        rebaseStrip();
    const StripLabel& last = m_strip->titles.back();
    if (m_strip->stripLeft() + last.left + last.width > 0) {
        scrollOneStep();
        countPassedTitles();
    } else if (!isLoading()) { // a feed slower than a pass still gets its turn
        endPass();
    }
}

void BarScroller::countPassedTitles()
{
    const auto& titles = m_strip->titles;
    size_t end = m_nextToCount;
    while (end < titles.size() && m_strip->stripLeft() + titles[end].left + titles[end].width <= 0)
        ++end;
    countShownUpTo(end);
}

// Counts the titles before end that were not counted yet as seen once more.
void BarScroller::countShownUpTo(size_t end)
{
    const std::vector<QString>& ids = m_state.itemIds;
    if (settings().maxShows <= 0 || m_content != StripContent::Items)
        return;
    for (; m_nextToCount < ids.size() && m_nextToCount < end; ++m_nextToCount) {
        if (!ids[m_nextToCount].isEmpty())
            m_state.seen().countShown(ids[m_nextToCount], seams::now().date());
    }
}

// --- calm mode ---

bool BarScroller::calm() { return settings().calmSeconds > 0; }

int BarScroller::calmShownTicks() const
{
    return std::min<int>(settings().calmSeconds, MaxCalmSeconds) * 1000 / ScrollTickMs;
}

// The titles fade in and out as the bar's titles fade (barFades).
int BarScroller::calmFadeTicks() { return settings().barFades ? CalmFadeTicks : 0; }

qreal BarScroller::calmOpacityNow(int ticks) const { return calmOpacity(ticks, calmShownTicks(), calmFadeTicks()); }

void BarScroller::calmTick()
{
    if (m_strip->titleCount() == 0) { // a fetch under way, or none yet
        if (!isLoading())
            endPass();
        return;
    }
    if (m_strip->calmTitle() < 0 || m_strip->calmTitle() >= m_strip->titleCount()) {
        m_calmTicks = 0;
        m_strip->showCalmTitle(0, calmOpacityNow(0));
    }
    if (++m_calmTicks >= calmShownTicks()) {
        stepCalmTitle(1);
        return;
    }
    m_strip->showCalmTitle(m_strip->calmTitle(), calmOpacityNow(m_calmTicks));
}

void BarScroller::stepCalmTitle(int delta)
{
    const int next = std::max(0, m_strip->calmTitle() + delta);
    countShownUpTo(size_t(next));
    m_calmTicks = 0;
    if (next >= m_strip->titleCount()) {
        if (!isLoading()) // the rest of one stream is still to come
            endPass();
        return;
    }
    showCalmTitleAt(next);
}

// While the strip stands still (paused, or held under the pointer) no tick fades a title in: it
// shows at once.
void BarScroller::showCalmTitleAt(int index)
{
    m_calmTicks = m_bar.scrollTimer().isRunning() ? 0 : calmFadeTicks();
    m_strip->showCalmTitle(index, calmOpacityNow(m_calmTicks));
    if (m_strip->focusedTitle() >= 0) // the keyboard's frame stays on the one title shown
        m_strip->setFocusedTitle(index);
}

qint32 BarScroller::scrollStep() const { return settings().scrollSpeed * (m_state.fastScroll ? 8 : 1); }

void BarScroller::setScrollInterval(int ms) { m_bar.scrollTimer().setInterval(ms); }

void BarScroller::scrollOneStep() { m_strip->setStripLeft(m_strip->stripLeft() - scrollStep()); }

int BarScroller::scrollTicksUntilVisibleChange() const
{
    const StripLabel& last = m_strip->titles.back();
    return ticksUntilVisibleChange(m_strip->stripLeft(), last.left + last.width, scrollStep());
}

void BarScroller::rebaseStrip()
{
    m_strip->setStripLeft(0);
    const qint32 shadow = settings().shadowDepth;
    auto& titles = m_strip->titles;
    auto& shadows = m_strip->shadows;
    for (size_t i = 0; i < titles.size(); ++i) {
        titles[i].left += StripRebaseLimit;
        if (i < shadows.size()) {
            shadows[i].left += StripRebaseLimit;
            if (shadows[i].left > 0) {
                if (i > 0)
                    titles[i].left = titles[i - 1].left + titles[i - 1].width + TitleGap;
                shadows[i].left = titles[i].left + shadow;
            }
        }
        if (i < m_strip->logos.size())
            m_strip->logos[i].left = titles[i].left - LogoLead;
    }
    m_strip->update(); // the captions stay, only the places changed
}

void BarScroller::endPass()
{
    const FeedLists& feeds = feedLists();
    RuntimeState& st = state();
    SettingsRecord& s = settings();

    countPassedTitles();
    if (s.maxShows > 0)
        m_state.seen().save(); // what this pass showed, in the background
    const bool stream = streaming();
    if (m_state.nextFeedIndex > feeds.FeedUrls.size() - 1 || stream)
        m_state.nextFeedIndex = 0;
    s.feedUrl = feeds.FeedUrls.value(m_state.nextFeedIndex);

    for (StripLabel& label : m_strip->titles)
        label.visible = false;
    for (StripLabel& label : m_strip->shadows)
        label.visible = false;
    for (StripLogo& logo : m_strip->logos)
        logo.visible = false;
    m_strip->setStripWidth(2 * screenWidthTwips());
    m_strip->setStripLeft(0);
    m_calmTicks = 0;
    m_strip->showCalmTitle(calm() ? 0 : -1, calmOpacityNow(0));
    m_strip->contentChanged();
    setScrollInterval(0);

    if (st.CustomPromptActive) {
        layoutCustomPrompt();
        m_bar.showFeedName(tr("自定义"), tr("新闻"));
    } else if (stream) {
        fetchFeed();
        m_bar.showFeedName(tr("联播"), tr("%1 个新闻源").arg(feeds.FeedUrls.size()));
    } else {
        fetchFeed();
        m_bar.showFeedName(feeds.FeedParents.value(m_state.nextFeedIndex),
                           feeds.FeedNames.value(m_state.nextFeedIndex));
    }
    if (m_bar.isPaused())
        setScrollInterval(0);

    // One stream shows every feed in each pass, so each pass is a round.
    m_state.nextFeedIndex = qint16(m_state.nextFeedIndex + 1);
    if (m_state.nextFeedIndex <= feeds.FeedUrls.size() - 1 && !st.CustomPromptActive && !stream) {
        scrollOneStep();
        return;
    }
    incrementSaturating(st.RoundCount);
    if (s.autoClose && s.closeCountsRounds && st.RoundCount > s.closeAfterRounds)
        Q_EMIT closeRequested();
}

void BarScroller::layoutCustomPrompt()
{
    abortFetch(); // a fetch still under way must not replace the prompt
    m_strip->titles[0].left = screenWidthTwips() + FirstTitleLead;
    m_strip->titles.resize(1);
    m_strip->shadows.resize(1);
    showSingleTitle(settings().customPromptText, StripContent::Prompt);
    const qint32 width = m_strip->titles[0].width;
    m_strip->setStripWidth(m_strip->stripWidth() + 2 * width + TitleGap + 2 * screenWidthTwips());
    setScrollInterval(ScrollTickMs);
}

// The last title is put just off the left edge, so that the next scroll tick ends the pass and loads
// the feed nextFeedIndex designates (or, while paused, as soon as play is pressed). A feed still
// loading is given up: the user asked for another one.
void BarScroller::endCurrentPass()
{
    abortFetch();
    m_nextToCount = m_state.itemIds.size(); // the titles skipped were not shown
    StripLabel& title = m_strip->titles.back();
    title.left = -title.width;
    StripLabel& shadow = m_strip->shadows.back();
    shadow.left = -shadow.width;
    m_strip->update();
}

void BarScroller::onSecondTick()
{
    const SettingsRecord& s = settings();
    RuntimeState& st = state();
    incrementSaturating(st.SecondCount);
    if (s.autoClose && !s.closeCountsRounds && st.SecondCount > s.closeAfterSeconds)
        Q_EMIT closeRequested();
}

// --- fetching the current feed and laying its items out on the strip ---

void BarScroller::fetchFeed()
{
    m_strip->titles[0].left = screenWidthTwips() + FirstTitleLead;
    setScrollInterval(ScrollTickMs);
    m_strip->titles.resize(1);
    m_strip->shadows.resize(1);
    m_streamTitles = PassTitles();
    m_strip->contentChanged();
    // Whatever an earlier fetch still has in hand is not wanted any more.
    const FeedLists& feeds = feedLists();
    if (streaming())
        m_loader.loadStream(feeds, m_strip->titleFont());
    else
        m_loader.loadFeed(settings().feedUrl, feeds.FeedNames.value(m_state.nextFeedIndex), m_strip->titleFont());
}

void BarScroller::abortFetch()
{
    m_loader.abort();
    m_streamTitles = PassTitles(); // no more of the stream comes
}

void BarScroller::onMessageReady(const QString& title, const QString& reason)
{
    placeFirstTitle();
    showSingleTitle(title, StripContent::Message, reason);
    m_strip->setStripWidth(m_strip->stripWidth() + 2 * m_strip->titles[0].width);
    Q_EMIT stripLaidOut();
}

void BarScroller::onTitlesReady(const PassTitles& titles)
{
    if (titles.continuesPass) {
        mergeStreamPart(titles);
    } else {
        placeFirstTitle();
        m_streamTitles = titles.ranks.empty() ? PassTitles() : titles;
        layoutItems(titles, 0, m_strip->titles[0].left);
        m_nextToCount = 0;
        m_strip->contentChanged();
        m_bar.paintBackground();
    }
    Q_EMIT stripLaidOut();
}

// More titles of one stream take their places among the titles that have not come into view yet,
// in the stream's order; the titles in view, or past it, stay where they are. When every title has
// gone by already, the new ones come in from the right edge.
void BarScroller::mergeStreamPart(const PassTitles& part)
{
    const auto& titles = m_strip->titles;
    const qint32 rightEdge = screenWidthTwips() - m_strip->stripLeft();
    // A title's badge and logo stand in the gap before it.
    const auto outOfView = std::partition_point(
        titles.begin(), titles.end(), [&](const StripLabel& title) { return title.left - TitleGap < rightEdge; });
    const size_t from = size_t(outOfView - titles.begin());
    qint32 left = from > 0 ? std::max(titles[from - 1].left + titles[from - 1].width + TitleGap, rightEdge + TitleGap)
                           : titles[0].left;
    qint32 width = m_strip->stripWidth();
    for (size_t i = from; i < titles.size(); ++i)
        width -= titleStripWidth(titles[i]);
    m_strip->setStripWidth(width);
    m_streamTitles.mergeFrom(from, part);
    layoutItems(m_streamTitles, from, left);
}

// The strip went on moving while the feed loaded: the first title enters from the same lead beyond
// the right edge, however long that took.
void BarScroller::placeFirstTitle()
{
    m_strip->titles[0].left = screenWidthTwips() + FirstTitleLead - m_strip->stripLeft();
    m_strip->setStripWidth(m_strip->stripWidth() - m_strip->stripLeft());
}

// One caption (a fetch message or the custom prompt) as the only title; it scrolls like a title and
// opens nothing. A message's summary is why it is shown.
void BarScroller::showSingleTitle(const QString& caption, StripContent content, const QString& summary)
{
    StripLabel& title = m_strip->titles[0];
    StripLabel& shadow = m_strip->shadows[0];
    title.visible = true;
    title.badge = false;
    shadow.visible = true;
    m_state.itemIds.clear();
    m_strip->setCaption(title, caption);
    title.summary = summary;
    shadow.top = title.top + settings().shadowDepth;
    shadow.left = title.left + settings().shadowDepth;
    shadow.copyCaption(title);
    m_strip->logos[0].left = title.left - LogoLead;
    m_strip->logos[0].visible = true;
    m_content = content;
    m_strip->contentChanged();
    m_bar.paintBackground();
}

qint32 BarScroller::titleStripWidth(const StripLabel& title) { return title.width + 2 * screenWidthTwips(); }

// Lays the titles out from the one at index from on, which starts at firstLeft; those before it stay.
void BarScroller::layoutItems(const PassTitles& passTitles, size_t from, qint32 firstLeft)
{
    const FeedResult& result = passTitles.result;
    const TitleWidths& widths = passTitles.widths;
    const SettingsRecord& s = settings();
    auto& titles = m_strip->titles;
    auto& shadows = m_strip->shadows;
    auto& logos = m_strip->logos;
    auto& links = m_state.itemLinks;
    const size_t count = result.items.size();
    const bool measuredInFont = widths.font == m_strip->titleFont().toString(); // it may have changed since

    titles.resize(count);
    shadows.resize(count);
    if (logos.size() < count) {
        const StripLogo templateLogo = logos.front(); // new logos are copies of the first
        logos.resize(count, templateLogo);
    }
    qint32 width = m_strip->stripWidth();
    for (size_t i = from; i < count; ++i) {
        const FeedItem& item = result.items[i];
        StripLabel& title = titles[i];
        if (i < LinkedItemCount)
            links[i] = item.link;
        if (measuredInFont)
            m_strip->setCaption(title, item.title, widths.pixels[i]);
        else
            m_strip->setCaption(title, item.title);
        title.summary = item.description;
        title.badge = i < passTitles.fresh.size() && passTitles.fresh[i];
        title.left = i == from ? firstLeft : titles[i - 1].left + titles[i - 1].width + TitleGap;
        title.top = titles[0].top;
        title.visible = true;
        logos[i].left = title.left - LogoLead;
        logos[i].visible = true;
        width += titleStripWidth(title);

        StripLabel& shadow = shadows[i];
        shadow.copyCaption(title);
        shadow.left = title.left + s.shadowDepth;
        shadow.top = titles[0].top + s.shadowDepth;
        shadow.visible = true;
        if (i < LinkedItemCount)
            m_state.itemPictureNumbers[i] = qint16(seams::randomUnit() * 42);
    }
    m_strip->setStripWidth(width);
    m_state.itemIds = passTitles.ids;
    m_content = StripContent::Items;
    m_strip->titlesMerged(); // a first layout repaints everything; a merge keeps the titles in view as prepared
    if (!m_bar.isPaused())
        setScrollInterval(ScrollTickMs);
    else if (calm())
        showCalmTitleAt(std::max(0, m_strip->calmTitle()));
}

// Fetching the current feed and laying its items out on the strip as titles, shadows and logos.
#include "ticker/frmmain.h"

#include "core/RuntimeState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "ticker/Ticker.h"
#include "ticker/TitleStrip.h"

namespace {

constexpr size_t LinkedItems = 256; // titles 0..255 carry a link and a popup picture

} // namespace

void frmmain::FetchFeed()
{
    picDraw->Label1[0].Left = screenWidth() + FirstTitleLead;
    setScrollInterval(10);
    picDraw->Label1.resize(1);
    picDraw->Label2.resize(1);
    picDraw->contentChanged();
    m_reader.fetch(settings().mfUrl);
}

void frmmain::onFeedFetched(const FeedResult& result)
{
    // The strip went on moving while the feed loaded: the first title enters from the same lead
    // beyond the right edge, however long that took.
    picDraw->Label1[0].Left = screenWidth() + FirstTitleLead - picDraw->stripLeft();
    picDraw->setStripWidth(picDraw->stripWidth() - picDraw->stripLeft());
    if (result.outcome == FeedResult::Outcome::Items) {
        layoutItems(result);
    } else {
        showSingleTitle(FeedReader::messageTitle(result.outcome), StripContent::Message);
        picDraw->setStripWidth(picDraw->stripWidth() + 2 * picDraw->Label1[0].Width);
    }
    Q_EMIT stripLaidOut();
}

// One caption (a fetch message or the custom prompt) as the only title; it scrolls like a title but
// has no summary and opens nothing.
void frmmain::showSingleTitle(const QString& caption, StripContent content)
{
    StripLabel& title = picDraw->Label1[0];
    StripLabel& shadow = picDraw->Label2[0];
    title.Visible = true;
    shadow.Visible = true;
    picDraw->setCaption(title, caption);
    title.Tag.clear();
    shadow.Top = title.Top + settings().mfYinying;
    shadow.Left = title.Left + settings().mfYinying;
    shadow.copyCaption(title);
    picDraw->imglogo[0].Left = title.Left - LogoLead;
    picDraw->imglogo[0].Visible = true;
    m_content = content;
    picDraw->contentChanged();
    PaintBackground();
}

void frmmain::layoutItems(const FeedResult& result)
{
    const SettingsRecord& s = settings();
    auto& titles = picDraw->Label1;
    auto& shadows = picDraw->Label2;
    auto& logos = picDraw->imglogo;
    auto& links = state().ItemLinks;
    const size_t count = result.items.size();

    titles.resize(count);
    shadows.resize(count);
    if (logos.size() < count) {
        const StripLogo templateLogo = logos.front(); // new logos are copies of the first
        logos.resize(count, templateLogo);
    }
    const qint32 screen = screenWidth();
    qint32 width = picDraw->stripWidth();
    for (size_t i = 0; i < count; ++i) {
        const FeedItem& item = result.items[i];
        StripLabel& title = titles[i];
        if (i < LinkedItems)
            links[i] = item.link;
        picDraw->setCaption(title, item.title);
        title.Tag = item.description;
        if (i > 0) {
            title.Left = titles[i - 1].Left + titles[i - 1].Width + TitleGap;
            title.Top = titles[0].Top;
        }
        title.Visible = true;
        logos[i].Left = title.Left - LogoLead;
        logos[i].Visible = true;
        width += title.Width + 2 * screen;

        StripLabel& shadow = shadows[i];
        shadow.copyCaption(title);
        shadow.Left = title.Left + s.mfYinying;
        shadow.Top = titles[0].Top + s.mfYinying;
        shadow.Visible = true;
        if (i < LinkedItems)
            m_ticker.barState().ItemPictureNumbers[i] = qint16(seams::randomUnit() * 42);
    }
    picDraw->setStripWidth(width);
    m_content = StripContent::Items;
    picDraw->contentChanged();
    PaintBackground();
    if (!isPaused())
        setScrollInterval(10);
}

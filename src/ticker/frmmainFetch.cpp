// Fetching the current feed and laying its items out on the strip as titles, shadows and logos.
#include "ticker/frmmain.h"

#include "core/RuntimeState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "ticker/BarState.h"
#include "ticker/TitleStrip.h"

namespace {

constexpr qint32 FirstTitleLead = 7365; // beyond the screen's right edge
constexpr qint32 TitleGap = 6000;
constexpr qint32 LogoLead = 2000;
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
    if (result.outcome == FeedResult::Outcome::Items)
        layoutItems(result);
    else
        showSingleTitle(FeedReader::messageTitle(result.outcome), StripContent::Message);
    Q_EMIT stripLaidOut();
}

// One message as the only title; it scrolls like a title.
void frmmain::showSingleTitle(const QString& message, StripContent content)
{
    StripLabel& title = picDraw->Label1[0];
    StripLabel& shadow = picDraw->Label2[0];
    title.Visible = true;
    shadow.Visible = true;
    picDraw->setCaption(title, message);
    title.Tag.clear(); // a message has no summary and opens nothing
    shadow.Top = title.Top + settings().mfYinying;
    shadow.Left = title.Left + settings().mfYinying;
    picDraw->setCaption(shadow, title.Caption);
    picDraw->imglogo[0].Left = title.Left - LogoLead;
    picDraw->imglogo[0].Visible = true;
    picDraw->setStripWidth(picDraw->stripWidth() + 2 * title.Width);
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
        picDraw->setCaption(shadow, title.Caption);
        shadow.Left = title.Left + s.mfYinying;
        shadow.Top = titles[0].Top + s.mfYinying;
        shadow.Visible = true;
        if (i < LinkedItems)
            barState().ItemPictureNumbers[i] = qint16(seams::randomUnit() * 42);
    }
    picDraw->setStripWidth(width);
    m_content = StripContent::Items;
    picDraw->contentChanged();
    PaintBackground();
    if (!isPaused())
        setScrollInterval(10);
}

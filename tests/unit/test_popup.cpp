/*
 * Tests the summary popup that a hovered ticker title opens: where it is placed and which tail
 * points at the bar, which background picture it shows, how long text is cut to whole lines, how
 * it fades in and out, and how clicks open the title's link. Each test loads a bar through
 * PopupTest, whose four titles feed the popup, then calls hover, which passes the title and
 * pointer position to the ticker and returns its popup. Fading is driven by calling
 * onPopupFadeTick by hand, with the bar's fading flag and the state's summaryActive flag choosing
 * between showing and hiding. Positions are in twips, 15 to a pixel, as the geometry checks show.
 */
#include "ticker/SummaryPopup.h"
#include "ticker/TickerBar.h"
#include "ticker/GradientPanel.h"
#include "platform/Platform.h"
#include "core/RuntimeState.h"
#include "ui/SettingFonts.h"
#include "core/Settings.h"
#include "support/BarFixture.h"
#include "ticker/Ticker.h"
#include "ticker/TitleStrip.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

// Set as the summary text height and expected back as the picture part's height: 2400 twips is 160
// pixels, the height of every picture writePicture makes.
constexpr qint32 PictureHeight = 2400; // mfNewsZytop
// With the panel this wide, a pointer at PanelWidth + 2000 expects a popup left of 2000 with its
// tail at PanelWidth.
constexpr qint32 PanelWidth = 1500;    // the feed-name panel, 100 pixels
// The top that tails not in use are moved to, in both the placement and the hide tests.
constexpr qint32 Parked = 5000;

using Part = SummaryPopup::Part;

// A part of the popup, found by its object name.
QLabel* part(const SummaryPopup& popup, Part which)
{
    // Indexed by the Part value, so this order is taken to follow Part's values; there is no range
    // check on the index.
    static const char* const names[] = {"picture",       "summary",     "spacer",    "tailDownLeft",
                                        "tailDownRight", "tailUpRight", "tailUpLeft"};
    return child<QLabel>(&popup, names[int(which)]);
}

// A bar with four titles: 0..2 with summaries "Summary i", links and picture 7, 3 without a summary.
class PopupTest : public BarTest {
protected:
    // Records opened links in opened instead of opening them. Each test starts from these
    // settings: summaries on hover, random pictures, bar docked at top, no fade and full opacity.
    void SetUp() override
    {
        BarTest::SetUp();
        seams::setLinkOpener([this](const QString& url) { opened << url; });
        SettingsRecord& s = settings();
        s.summaryOnHover = true;
        s.randomSummaryPicture = true;
        s.summaryTextHeight = PictureHeight;
        s.dockAtTop = true;
        s.alwaysOnTop = false;
        s.summaryFades = false;
        s.summaryOpacity = 255;
        // Picture 7 exists in both formats at different widths, 560 for .jpg and 567 for .png, so
        // the shown pixmap's width tells which format was chosen.
        writePicture(QStringLiteral("BackPic/BackPic 7.jpg"), 560);
        writePicture(QStringLiteral("BackPic/BackPic 7.png"), 567);
    }

    // The popup goes before the base tear-down, and the recording opener is cleared so it cannot
    // outlive the fixture's opened list.
    void TearDown() override
    {
        ticker.unloadPopup();
        seams::setLinkOpener({});
        BarTest::TearDown();
    }

    // Loads the bar afresh (with the current mfTop) and a fresh popup.
    TickerBar& loadWithTitles()
    {
        // Unloaded first, so that the next loadPopup builds a popup for the bar loaded here.
        ticker.unloadPopup();
        TickerBar& loaded = load();
        QWidget* panel = child<QWidget>(&loaded, "feedNamePanel");
        // The panel is resized in pixels, PanelWidth / 15 = 100.
        panel->resize(PanelWidth / 15, panel->height());
        strip().titles.resize(4);
        for (int i = 0; i < 4; ++i) {
            strip().titles[size_t(i)].summary = i < 3 ? QStringLiteral("Summary %1").arg(i) : QString();
            ticker.barState().itemLinks[size_t(i)] = QStringLiteral("http://link/%1").arg(i);
            ticker.barState().itemPictureNumbers[size_t(i)] = 7;
        }
        return loaded;
    }

    // Hands the title index and the pointer's x in twips to the ticker, then returns the loaded
    // popup for inspection.
    SummaryPopup& hover(int index, qint32 x)
    {
        ticker.hoverTitle(index, x);
        return ticker.loadPopup();
    }

    // A picture of the given width and 160 pixels high in the program folder.
    void writePicture(const QString& relativePath, int width) const
    {
        // The folder is made first; QImage::save does not create missing folders.
        QDir().mkpath(QFileInfo(programFile(relativePath)).absolutePath());
        QImage picture(width, 160, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(picture.save(programFile(relativePath)));
    }

    // The pixmap's width identifies which picture file the popup shows.
    static int pictureWidth(const SummaryPopup& popup) { return part(popup, Part::Picture)->pixmap().width(); }

    QStringList opened;
};

// One placement scenario: the dock side and pointer position in, the popup's left and the expected
// tail out, all in twips.
struct PlacementCase {
    const char* name;
    bool barAtTop;
    qint32 pointer;   // from the screen's left edge, or its right edge when fromRight
    bool fromRight;
    qint32 left;      // the popup's, counted like the pointer
    std::optional<Part> tail; // the tail that points at the bar, or none
    // Only checked when tail is set.
    qint32 tailLeft;
};

TEST_F(PopupTest, PlacesPopupAndTailByDockSideAndPointerZone)
{
    // Near the right edge the popup's right edge meets the screen's, so its left is screen - 8505,
    // and the right-hand tail sits at 8085, 420 twips from the popup's right edge. A pointer 15
    // twips past the right edge gives no tail, and its expected left is then 0, read from the
    // left.
    const PlacementCase cases[] = {
        {"top, left edge", true, 0, false, 0, Part::TailUpLeft, 0},
        {"top, middle", true, PanelWidth + 2000, false, 2000, Part::TailUpLeft, PanelWidth},
        {"top, near the right edge", true, 100, true, 8505, Part::TailUpRight, 8085},
        {"bottom, left edge", false, 0, false, 0, Part::TailDownLeft, 0},
        {"bottom, middle", false, PanelWidth + 2000, false, 2000, Part::TailDownLeft, PanelWidth},
        {"bottom, near the right edge", false, 100, true, 8505, Part::TailDownRight, 8085},
        {"pointer off the screen", true, -15, true, 0, std::nullopt, 0},
    };
    const qint32 screen = screenWidthTwips();
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings().dockAtTop = c.barAtTop;
        const TickerBar& bar = loadWithTitles();
        // Pointers given from the right are turned into twips from the left.
        const SummaryPopup& popup = hover(1, c.fromRight ? screen - c.pointer : c.pointer);

        EXPECT_EQ(popup.place().left, c.fromRight && c.tail ? screen - c.left : c.left);
        // 8505 twips is 567 pixels, the width of the .png picture used in this colour-key mode.
        EXPECT_EQ(popup.place().width, 8505);
        EXPECT_EQ(popup.partPlace(Part::Picture).height, PictureHeight);
        // Every tail but the expected one must be parked.
        for (Part tail : {Part::TailDownLeft, Part::TailDownRight, Part::TailUpRight, Part::TailUpLeft}) {
            if (tail != c.tail) {
                EXPECT_EQ(popup.partPlace(tail).top, Parked);
            }
        }
        // The popup starts 720 twips above the bar's bottom, so its height is the picture plus
        // those 720 twips.
        if (c.barAtTop) { // hangs below the bar, the spacer over the bar's lower part
            EXPECT_EQ(popup.place().top, bar.barTop() + bar.barHeight() - 720);
            EXPECT_EQ(popup.place().height, PictureHeight + 720) << "no strip of background colour under the picture";
            EXPECT_EQ(popup.partPlace(Part::Picture).top, 720);
            EXPECT_EQ(popup.partPlace(Part::Spacer).top, 0);
            EXPECT_EQ(popup.partPlace(Part::Summary).top, 920);
        } else { // stands on the bar, the tail over the bar's upper part
            // The popup ends at the bar's top edge and reaches 330 twips below it for the spacer
            // and tail.
            EXPECT_EQ(popup.place().top, bar.barTop() - PictureHeight);
            EXPECT_EQ(popup.place().height, PictureHeight + 330);
            EXPECT_EQ(popup.partPlace(Part::Spacer).top, PictureHeight);
        }
        if (c.tail) {
            EXPECT_EQ(popup.partPlace(*c.tail).left, c.tailLeft);
            // That is 438 twips with the bar at the top and 2352 with the bar at the bottom.
            EXPECT_EQ(popup.partPlace(*c.tail).top, c.barAtTop ? 720 - 330 + 48 : PictureHeight - 48);
            EXPECT_FALSE(part(popup, *c.tail)->isHidden());
        }
        // The window geometry is the twip placement divided by 15; the width is the picture's 567
        // pixels.
        EXPECT_EQ(popup.geometry(),
                  QRect(popup.place().left / 15, popup.place().top / 15, 567, popup.place().height / 15));
    }
}

// Fading, or an opacity below 255, drops the colour key, so there is no spacer or tail to cut out
// and the popup is only PictureHeight tall.
TEST_F(PopupTest, WithoutColourKeyIsThePictureAloneWithoutTails)
{
    // Fading at full opacity, and no fading at opacity 235.
    const std::pair<bool, qint16> modes[] = {{true, 255}, {false, 235}}; // Itra2, Dtra2
    for (const auto& [fades, opacity] : modes) {
        SCOPED_TRACE(opacity);
        settings().summaryFades = fades;
        settings().summaryOpacity = opacity;
        const TickerBar& bar = loadWithTitles();
        const SummaryPopup& popup = hover(0, 0);
        EXPECT_EQ(popup.place().height, PictureHeight);
        EXPECT_EQ(popup.place().top, bar.barTop() + bar.barHeight() - 720); // still covers the bar's lower part
        for (Part shaped : {Part::TailDownLeft, Part::Spacer, Part::TailDownRight, Part::TailUpRight, Part::TailUpLeft})
            EXPECT_TRUE(part(popup, shaped)->isHidden());
        // Outside colour-key mode the .jpg is chosen, not the .png.
        EXPECT_EQ(pictureWidth(popup), 560); // the .jpg set
    }
}

// hover prepares a title only while summaryOnHover is on, for a title with a summary that is not
// already prepared; preparing sets summaryActive and starts the bar's fade.
TEST_F(PopupTest, PreparesOnlyForANewTitleWithASummaryWhileSummariesAreOn)
{
    TickerBar& bar = loadWithTitles();
    settings().summaryOnHover = false;
    // With summaries off nothing is prepared, so no title is recorded.
    EXPECT_EQ(hover(0, 0).summaryTitle(), QString());
    settings().summaryOnHover = true;
    EXPECT_EQ(hover(3, 0).summaryTitle(), QString()); // no summary
    EXPECT_FALSE(ticker.barState().summaryActive);
    EXPECT_FALSE(bar.isPopupFading());

    SummaryPopup& popup = hover(2, 0);
    // The title is recorded as its index in text form.
    EXPECT_EQ(popup.preparedTitle(), QStringLiteral("2"));
    EXPECT_EQ(popup.summaryTitle(), QStringLiteral("2"));
    EXPECT_EQ(part(popup, Part::Summary)->text(), QStringLiteral("Summary 2"));
    // Plain text, so a summary's markup is shown as written.
    EXPECT_EQ(part(popup, Part::Summary)->textFormat(), Qt::PlainText);
    EXPECT_TRUE(ticker.barState().summaryActive);
    EXPECT_TRUE(bar.isPopupFading());

    // Both flags are cleared so that a second hover over title 2 can be seen to leave them alone.
    ticker.barState().summaryActive = false;
    bar.setPopupFading(false);
    hover(2, PanelWidth + 3000); // the same title again
    // The popup also stays at left 0 rather than moving to the new pointer.
    EXPECT_EQ(popup.place().left, 0);
    EXPECT_FALSE(ticker.barState().summaryActive);
    EXPECT_FALSE(bar.isPopupFading());
}

// A summary longer than the text box shows the lines that fit whole, the last ending in an
// ellipsis, so that no line is cut through its glyphs; one that fits is shown as it is.
TEST_F(PopupTest, ALongSummaryShowsOnlyWholeLines)
{
    // Twenty repeats overflow the text box at either font size.
    const QString words =
        QStringLiteral("Markets rallied on Tuesday as investors weighed the latest figures. ").repeated(20);
    // A text with no spaces, so lines break between characters.
    const QString cjk = QStringLiteral("今日多地出现强降雨天气，气象部门提醒市民注意出行安全。").repeated(20);
    struct Case {
        const char* name;
        QString summary;
        bool cut;
    } cases[] = {
        {"short", QStringLiteral("Summary 0"), false},
        {"words", words, true},
        {"lines", QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten"), true},
        {"cjk", cjk, true},
    };
    // Each size is run through every case, since line height changes where the cut falls.
    for (const qint32 fontSize : {9, 14}) {
        settings().summaryFontSize = QString::number(fontSize);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << fontSize << " pt");
            loadWithTitles();
            strip().titles[0].summary = c.summary;
            const QLabel& text = *part(hover(0, 0), Part::Summary);
            // The height the label needs at its own width must fit in its height.
            EXPECT_LE(text.heightForWidth(text.width()), text.height()) << "a line below the box's edge";
            if (!c.cut) {
                EXPECT_EQ(text.text(), c.summary);
                continue;
            }
            // The cut text ends in U+2026, the ellipsis.
            ASSERT_TRUE(text.text().endsWith(QChar(0x2026))) << text.text().toStdString();
            const QString shown = text.text().chopped(1);
            // Without the ellipsis and trimmed, the shown text must be a prefix of the summary.
            EXPECT_TRUE(c.summary.startsWith(shown.trimmed())) << shown.toStdString();
            // Nearly full: one line more would not fit.
            EXPECT_GT(text.heightForWidth(text.width()) + QFontMetrics(text.font()).lineSpacing(), text.height());
        }
    }
}

// In colour-key mode (no fade, opacity 255) the .png of the title's picture number is shown.
TEST_F(PopupTest, BackgroundPictureByFormatRuleOrFixedFile)
{
    loadWithTitles();
    SummaryPopup& popup = hover(0, 0);
    EXPECT_EQ(pictureWidth(popup), 567); // colour-key mode: the .png set

    // A number with no picture file leaves the current pixmap in place.
    ticker.barState().itemPictureNumbers[1] = 8; // no such picture: the previous one stays
    hover(1, 0);
    EXPECT_EQ(pictureWidth(popup), 567);

    // Fading moves to the .jpg set on the next preparation.
    settings().summaryFades = true;
    ticker.barState().itemPictureNumbers[2] = 7;
    hover(2, 0);
    EXPECT_EQ(pictureWidth(popup), 560); // the .jpg set

    // With random pictures off, the file named in summaryPicture is used.
    writePicture(QStringLiteral("fixed.png"), 300);
    settings().randomSummaryPicture = false;
    settings().summaryPicture = programFile(QStringLiteral("fixed.png"));
    hover(0, 0);
    EXPECT_EQ(pictureWidth(popup), 300);
}

TEST_F(PopupTest, LoadAndEveryPreparationTakeTheSummarySettings)
{
    // The colour value's low byte is red, so 0x0000FF is expected as QColor(255, 0, 0).
    settings().summaryBackColor = 0x0000FF; // red
    loadWithTitles();
    // Loading alone applies the colour, font and text colour, before any hover.
    SummaryPopup& popup = ticker.loadPopup();
    EXPECT_EQ(popup.palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(part(popup, Part::Summary)->font(), descriptionFont());
    EXPECT_EQ(part(popup, Part::Summary)->palette().color(QPalette::WindowText), descriptionColor());

    // A later preparation reads the settings again and takes the new font size.
    settings().summaryFontSize = QStringLiteral("17");
    hover(0, 0);
    EXPECT_EQ(part(popup, Part::Summary)->font().pointSizeF(), 17.0);
}

TEST_F(PopupTest, FadesInAndOutByThirties)
{
    settings().summaryFades = true;
    TickerBar& bar = loadWithTitles();
    bar.setTitleHovered(true);
    SummaryPopup& popup = hover(0, 0);
    std::vector<qint16> alphas;
    while (bar.isPopupFading() && alphas.size() < 20) {
        ticker.onPopupFadeTick(bar);
        alphas.push_back(ticker.barState().summaryAlpha);
    }
    EXPECT_EQ(alphas, (std::vector<qint16>{30, 60, 90, 120, 150, 180, 210, 240, 255}));
    EXPECT_TRUE(popup.isVisible());
    EXPECT_NEAR(popup.windowOpacity(), 1.0, 0.001);

    // With summaryActive off, the next ticks fade down by 30 from 255 and stop at 0, where the
    // popup is hidden and its title and text cleared.
    ticker.barState().summaryActive = false; // dismissed
    bar.setPopupFading(true);
    alphas.clear();
    while (bar.isPopupFading() && alphas.size() < 20) {
        ticker.onPopupFadeTick(bar);
        alphas.push_back(ticker.barState().summaryAlpha);
        // Window opacity follows alpha / 255 during the fade.
        if (ticker.barState().summaryAlpha == 15) {
            EXPECT_NEAR(popup.windowOpacity(), 15 / 255.0, 0.01);
        }
    }
    EXPECT_EQ(alphas, (std::vector<qint16>{225, 195, 165, 135, 105, 75, 45, 15, 0}));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(part(popup, Part::Summary)->text(), QString());
    EXPECT_EQ(popup.summaryTitle(), QString());
    EXPECT_FALSE(bar.isTitleHovered());
}

TEST_F(PopupTest, WithoutFadeShowsKeyedOrTranslucentAtOnceAndHidesAtOnce)
{
    TickerBar& bar = loadWithTitles();
    SummaryPopup& popup = hover(0, PanelWidth + 2000);
    // A low opacity is set first, to check that showing without a fade restores full opacity.
    platform::setWindowOpacity(&popup, 20); // left over from an earlier fade
    ticker.onPopupFadeTick(bar);
    EXPECT_FALSE(bar.isPopupFading());
    EXPECT_TRUE(popup.isVisible());
    EXPECT_NEAR(popup.windowOpacity(), 1.0, 0.001);
    // The magenta spacer above the picture is outside the mask; 720 / 15 = 48 pixels down is the
    // picture's top, which stays inside.
    EXPECT_FALSE(popup.mask().contains(QPoint(popup.width() - 2, 1))); // the magenta spacer is cut out
    EXPECT_TRUE(popup.mask().contains(QPoint(popup.width() - 2, 720 / 15 + 5))); // the picture stays

    // Hiding without a fade also parks the tails, clears the title and clears the hover flag in a
    // single tick.
    bar.setTitleHovered(true);
    ticker.barState().summaryActive = false;
    bar.setPopupFading(true);
    ticker.onPopupFadeTick(bar);
    EXPECT_FALSE(bar.isPopupFading());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.partPlace(Part::TailUpLeft).top, Parked);
    EXPECT_EQ(popup.summaryTitle(), QString());
    EXPECT_FALSE(bar.isTitleHovered());

    // At opacity 235 the popup shows at once and translucent, with no mask.
    settings().summaryOpacity = 235;
    hover(1, 0);
    ticker.onPopupFadeTick(bar);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_NEAR(popup.windowOpacity(), 235 / 255.0, 0.01);
    EXPECT_TRUE(popup.mask().isEmpty());
}

// Hovering all day opens and closes the popup over and over with title after title: each close frees
// the picture, each open reads its own (no cache of the process hands the same one out again), and
// the popup holds no more objects after many rounds than after one.
TEST_F(PopupTest, OpeningAndClosingKeepsNothingBehind)
{
    TickerBar& bar = loadWithTitles();
    // One open and close: a tick shows the popup, the pixmap's cacheKey is kept, a hiding tick
    // must drop the pixmap, and deferred deletions run so the child count reflects only live
    // objects.
    const auto round = [&](int index) {
        SummaryPopup& popup = hover(index, PanelWidth + 2000);
        ticker.onPopupFadeTick(bar);
        EXPECT_TRUE(popup.isVisible());
        const qint64 picture = part(popup, Part::Picture)->pixmap().cacheKey();
        bar.setTitleHovered(true);
        ticker.barState().summaryActive = false;
        bar.setPopupFading(true);
        ticker.onPopupFadeTick(bar);
        EXPECT_FALSE(popup.isVisible());
        EXPECT_TRUE(part(popup, Part::Picture)->pixmap().isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return picture;
    };
    const qint64 first = round(0);
    SummaryPopup* popup = ticker.loadedPopup();
    // Child objects after one round, the level later rounds must keep.
    const qsizetype objects = popup->findChildren<QObject*>().size();
    const qint64 second = round(1); // the same picture file
    // Title 1 uses the same picture file, so a new cacheKey shows the file was read again rather
    // than handed out from a cache.
    EXPECT_NE(second, first);
    for (int i = 0; i < 50; ++i)
        round(i % 3);
    // The same popup is reused across rounds, not rebuilt.
    EXPECT_EQ(ticker.loadedPopup(), popup);
    EXPECT_EQ(popup->findChildren<QObject*>().size(), objects);
}

TEST_F(PopupTest, FadeLoadsAPopupOnlyToShowIt)
{
    TickerBar& bar = loadWithTitles();
    bar.setTitleHovered(true);
    bar.setPopupFading(true);
    // A hiding tick with no popup loaded does not load one; it only clears the hover and fading
    // flags.
    ticker.onPopupFadeTick(bar); // hiding a popup that is not loaded
    EXPECT_EQ(ticker.loadedPopup(), nullptr);
    EXPECT_FALSE(bar.isTitleHovered());
    EXPECT_FALSE(bar.isPopupFading());

    // With summaryActive on, a tick loads the popup and shows it.
    ticker.barState().summaryActive = true;
    ticker.onPopupFadeTick(bar);
    ASSERT_NE(ticker.loadedPopup(), nullptr);
    EXPECT_TRUE(ticker.loadedPopup()->isVisible());
}

TEST_F(PopupTest, TailsAndTextOpenTheTitlesLink)
{
    TickerBar& bar = loadWithTitles();
    SummaryPopup& popup = hover(1, 0);
    ticker.onPopupFadeTick(bar);
    // Both the tail and the summary text open the hovered title's link.
    QTest::mouseClick(part(popup, Part::TailUpLeft), Qt::LeftButton);
    QTest::mouseClick(part(popup, Part::Summary), Qt::LeftButton);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("http://link/1"), QStringLiteral("http://link/1")}));

    opened.clear();
    // clearSummary removes the text's title, so a click on the text opens nothing while the tail
    // still uses the window's title.
    popup.clearSummary(); // dismissed: the text fades out without its title
    QTest::mouseClick(part(popup, Part::Summary), Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(part(popup, Part::TailUpLeft), Qt::LeftButton); // the window keeps its title
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://link/1")});
}

// Indices 0..255 are accepted; 256 and -1 are refused without calling the opener, and 255 is the
// last.
TEST(OpenItemLinkTest, OpensOnlyIndicesOfTitles)
{
    BarState bar;
    QStringList opened;
    seams::setLinkOpener([&opened](const QString& url) { opened << url; });
    bar.itemLinks[255] = QStringLiteral("https://last");
    EXPECT_FALSE(openItemLink(bar, 256));
    EXPECT_FALSE(openItemLink(bar, -1));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(openItemLink(bar, 255));
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://last")});
    seams::setLinkOpener({});
}

} // namespace

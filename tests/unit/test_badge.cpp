// The new-headline badge before a title on the strip: as tall as the title's capitals or more, a gap
// before the title, sharp at one and two device pixels per pixel.
#include "ticker/TitleStrip.h"

#include "core/Language.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor Background(0, 0, 128);
const QColor TitleColour(Qt::white);
constexpr int TitleX = 200; // pixels from the strip's left edge

// A strip 400 x 40 pixels with one badged title on a plain background, painted at ratio device pixels
// per pixel, the widget as tall as the painted view.
struct BadgedStrip {
    explicit BadgedStrip(int pointSize)
    {
        bar.resize(400, 40);
        strip.setView(0, 0);
        strip.backgroundCanvas().fill(Background);
        QFont font(QStringLiteral("WenQuanYi Micro Hei"));
        font.setPointSize(pointSize);
        strip.setTitleFont(font, TitleColour, Qt::black);
        StripLabel& title = strip.titles[0];
        strip.setCaption(title, QStringLiteral("Headline"));
        title.left = (TitleX - strip.stripLeft() / TwipsPerPixel) * TwipsPerPixel;
        title.top = 2 * TwipsPerPixel;
        title.visible = true;
        title.badge = true;
        strip.contentChanged();
    }
    QImage painted(qreal ratio)
    {
        QImage image(strip.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        strip.render(&image);
        return image;
    }
    // The title's left edge on the painted widget, in its pixels.
    int titleLeft() const { return twipsToPixels(strip.stripLeft()) + twipsToPixels(strip.titles[0].left); }

    QWidget bar;
    TitleStrip strip{&bar};
};

// The badge's box in the image's pixels: the title-coloured pixels left of the title.
QRect badgeBox(const QImage& image, int titleLeft)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < titleLeft; ++x)
            if (image.pixelColor(x, y) == TitleColour)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(BadgeTest, AsTallAsTheCapitalsOrMoreWithAGapBeforeTheTitle)
{
    for (const int pointSize : {9, 14, 20}) {
        SCOPED_TRACE(pointSize);
        BadgedStrip badged(pointSize);
        const QImage image = badged.painted(1);
        const QRect box = badgeBox(image, badged.titleLeft());
        ASSERT_FALSE(box.isEmpty());
        const QFontMetrics title(badged.strip.titleFont());
        EXPECT_GE(box.height(), title.capHeight());
        EXPECT_LE(box.height(), title.height());
        EXPECT_GE(badged.titleLeft() - 1 - box.right(), 3) << "no gap before the title";
        // Centred on the capitals of the title.
        const int capitalsMiddle = 2 + title.ascent() - title.capHeight() / 2;
        EXPECT_LE(std::abs(box.center().y() - capitalsMiddle), 1);
    }
}

// Its straight edges are whole pixels of the title colour against the background, and at two device
// pixels per pixel it is drawn at that resolution, not a one-pixel picture scaled up.
TEST(BadgeTest, SharpAtOneAndTwoDevicePixelsPerPixel)
{
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        BadgedStrip badged(14);
        const QImage image = badged.painted(ratio);
        const QRect box = badgeBox(image, int(badged.titleLeft() * ratio));
        ASSERT_FALSE(box.isEmpty());
        const int middleRow = box.center().y();
        const int middleColumn = box.center().x();
        EXPECT_EQ(image.pixelColor(box.left() - 1, middleRow), Background);
        EXPECT_EQ(image.pixelColor(box.right() + 1, middleRow), Background);
        EXPECT_EQ(image.pixelColor(middleColumn, box.top() - 1), Background);
        EXPECT_EQ(image.pixelColor(middleColumn, box.bottom() + 1), Background);
        EXPECT_EQ(image.pixelColor(box.left(), middleRow), TitleColour);
        EXPECT_EQ(image.pixelColor(middleColumn, box.top()), TitleColour);
        if (ratio == 2.0) {
            bool finerThanAPixel = false;
            for (int y = box.top(); y + 1 <= box.bottom(); y += 2)
                for (int x = box.left(); x + 1 <= box.right(); x += 2) {
                    const QRgb corner = image.pixel(x, y);
                    finerThanAPixel |= image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner
                        || image.pixel(x + 1, y + 1) != corner;
                }
            EXPECT_TRUE(finerThanAPixel) << "the badge was drawn at one pixel per pixel and scaled up";
        }
    }
}

// With a logo before the title (the shipped one is 96 pixels wide), the badge keeps to the room
// between them, also for a longer word than "新", still as tall as the capitals.
TEST(BadgeTest, KeepsClearOfTheLogoBeforeTheTitle)
{
    language::install(QStringLiteral("en")); // "NEW"
    for (const int pointSize : {9, 14, 20}) {
        SCOPED_TRACE(pointSize);
        BadgedStrip badged(pointSize);
        QPixmap logo(96, 18);
        logo.fill(Qt::red);
        badged.strip.setLogo(logo);
        StripLogo& before = badged.strip.logos[0];
        before.left = badged.strip.titles[0].left - LogoLead;
        before.visible = true;
        const QImage image = badged.painted(1);
        const int logoRight = badged.titleLeft() - twipsToPixels(LogoLead) + logo.width() - 1;
        const QRect box = badgeBox(image, badged.titleLeft());
        ASSERT_FALSE(box.isEmpty());
        EXPECT_GT(box.left(), logoRight + 1) << "the badge covers the logo";
        EXPECT_GE(box.height(), QFontMetrics(badged.strip.titleFont()).capHeight());
    }
    language::remove();
}

} // namespace

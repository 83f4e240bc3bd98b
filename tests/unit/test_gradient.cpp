/*
 * Tests GradientPainter, which fills an image with a linear blend between two colours at an angle.
 * Colours are packed integers with red in the low byte, so Red is 0x0000FF and Blue 0xFF0000, and
 * bgrAt packs a pixel the same way for comparison. blendColors builds a colour table, the angle is
 * kept from 0 up to 360, and the static paint draws with the colours given without touching any
 * painter. The fixture also sets the shared default angle and bar colours, which
 * EachPainterKeepsItsOwnValues shows a new painter does not take.
 */
#include "ticker/GradientPainter.h"
#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QImage>
#include <QPalette>

namespace {

constexpr qint32 Red = 0x0000FF;
constexpr qint32 Blue = 0xFF0000;

class GradientTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        state().DefaultGradientAngle = 90.0f;
        settings().barGradientStart = Red;
        settings().barGradientEnd = Blue;
    }
    // Paints a W x H image at the given angle from red to blue.
    QImage paint(float angle, int width = 50, int height = 30)
    {
        GradientPainter painter(angle);
        painter.setStartColor(Red);
        painter.setEndColor(Blue);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::black);
        // paint reports whether it drew; a surface this size must be drawn.
        EXPECT_TRUE(painter.paint(image));
        return image;
    }
    static qint32 bgrAt(const QImage& image, int x, int y)
    {
        const QRgb c = image.pixel(x, y);
        return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
    }
};

TEST_F(GradientTest, BlendColorsDividesBySteps)
{
    std::vector<qint32> colors;
    // Four steps from black to 0xFF: each step adds 255/4, so 63.75 and 127.5 round to 0x40 and
    // 0x80, and the last entry is the end colour itself.
    EXPECT_EQ(GradientPainter::blendColors(0x000000, 0x0000FF, 4, colors), 4);
    EXPECT_EQ(colors, (std::vector<qint32>{0x000000, 0x000040, 0x000080, 0x0000FF}));

    // Zero or one step still yields two entries, the start and the end.
    for (qint32 steps : {0, 1}) {
        EXPECT_EQ(GradientPainter::blendColors(0x123456, 0x654321, steps, colors), 2);
        EXPECT_EQ(colors, (std::vector<qint32>{0x123456, 0x654321}));
    }
}

TEST_F(GradientTest, AngleIsNormalised)
{
    GradientPainter painter;
    // Angles wrap into 0 up to but not including 360: -90 becomes 270, 450 becomes 90 and -720
    // becomes 0, both through setAngle and through the constructor.
    const std::pair<float, float> cases[] = {{-90, 270}, {450, 90}, {360, 0}, {90, 90}, {-720, 0}};
    for (const auto& [written, read] : cases) {
        painter.setAngle(written);
        EXPECT_FLOAT_EQ(painter.angle(), read) << written;
        EXPECT_FLOAT_EQ(GradientPainter(written).angle(), read) << written;
    }
}

TEST_F(GradientTest, EdgesFollowTheAngle)
{
    const int W = 50;
    const int H = 30;
    std::vector<qint32> rows;
    // A table of H + 2 colours lets the check name the exact colour of each row at 90 degrees.
    GradientPainter::blendColors(Red, Blue, H + 2, rows);

    // 90: horizontal lines, the first colour at the bottom; the rows take entries 1..H.
    const QImage up = paint(90, W, H);
    EXPECT_EQ(bgrAt(up, 0, H - 1), rows[1]);
    EXPECT_EQ(bgrAt(up, W - 1, H - 1), rows[1]);
    EXPECT_EQ(bgrAt(up, 0, 0), rows[size_t(H)]);

    // 0: vertical lines from x = 0, the first colour at the left.
    const QImage right = paint(0, W, H);
    // At 0 degrees the leftmost column is exactly the start colour from top to bottom, and the
    // right edge is nearly the end colour.
    EXPECT_EQ(bgrAt(right, 0, 0), Red);
    EXPECT_EQ(bgrAt(right, 0, H - 1), Red);
    EXPECT_GT(bgrAt(right, W - 1, 0) & 0xFF0000, 0xE00000);

    // 180: the first colour at the right; 270: at the top.
    const QImage left = paint(180, W, H);
    // The mask picks the red byte: low on the left at 180 means red starts at the right.
    EXPECT_LT(bgrAt(left, 0, H / 2) & 0xFF, 0x20);
    EXPECT_GT(bgrAt(left, W - 1, H / 2) & 0xFF, 0xE0);
    const QImage down = paint(270, W, H);
    EXPECT_GT(bgrAt(down, W / 2, 0) & 0xFF, 0xE0);
    EXPECT_LT(bgrAt(down, W / 2, H - 1) & 0xFF, 0x20);
}

TEST_F(GradientTest, WideSurfacesPaintTheSameRows)
{
    // The bar paints only the visible part of its very wide strip; at 90 degrees every row has one
    // colour, so a narrow image must equal a slice of a wide one.
    const QImage narrow = paint(90, 40, 26);
    // Column 5000 of the wide image lies far from its left edge, yet it matches the narrow image's
    // first column.
    const QImage wide = paint(90, 6000, 26);
    for (int y = 0; y < 26; ++y)
        EXPECT_EQ(narrow.pixel(0, y), wide.pixel(5000, y)) << y;
}

TEST_F(GradientTest, ThinSurfacesAreNotPainted)
{
    GradientPainter painter;
    // A width or height of one is refused: paint returns false and the black fill stays.
    for (const QSize size : {QSize(1, 50), QSize(50, 1), QSize(1, 1)}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::black);
        EXPECT_FALSE(painter.paint(image));
        EXPECT_EQ(image.pixel(0, 0), QColor(Qt::black).rgb());
    }
}

TEST_F(GradientTest, SystemColourReferences)
{
    GradientPainter painter;
    const QColor base = QApplication::palette().color(QPalette::Active, QPalette::Base);
    // 0x80000005 resolves to the active palette's Base colour, packed with red in the low byte,
    // while 0x80000019 is stored as given.
    painter.setStartColor(qint32(0x80000005));
    EXPECT_EQ(painter.startColor(), base.red() | (base.green() << 8) | (base.blue() << 16));
    painter.setEndColor(qint32(0x80000019));
    EXPECT_EQ(painter.endColor(), qint32(0x80000019));
}

TEST_F(GradientTest, EachPainterKeepsItsOwnValues)
{
    GradientPainter first(90);
    first.setStartColor(0x111111);
    first.setEndColor(0x222222);
    GradientPainter second(0);
    second.setStartColor(Red);
    EXPECT_EQ(first.startColor(), 0x111111);
    EXPECT_EQ(first.endColor(), 0x222222);
    EXPECT_FLOAT_EQ(first.angle(), 90.0f);
    EXPECT_EQ(second.endColor(), 0);
    EXPECT_FLOAT_EQ(second.angle(), 0.0f);
}

TEST_F(GradientTest, ColoursGivenAsArgumentsLeaveAPaintersOwnAlone)
{
    GradientPainter painter(30);
    painter.setStartColor(0x010203);
    painter.setEndColor(0x040506);
    const QImage own = paint(30);
    QImage given(50, 30, QImage::Format_RGB32);
    given.fill(Qt::black);
    // 390 degrees wraps to 30, so the static paint with red and blue must give the same image as
    // the helper's painter at 30.
    EXPECT_TRUE(GradientPainter::paint(given, Red, Blue, 30 + 360));
    EXPECT_EQ(given, own);
    EXPECT_EQ(painter.startColor(), 0x010203);
    EXPECT_EQ(painter.endColor(), 0x040506);
    EXPECT_FLOAT_EQ(painter.angle(), 30.0f);
}

} // namespace

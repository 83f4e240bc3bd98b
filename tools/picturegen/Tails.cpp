#include "Tails.h"

#include "ColourKey.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWidth = 21;
constexpr int kHeight = 22;
const QRgb kBody = qRgb(0xF6, 0xF6, 0xF2);
const QRgb kRim = qRgb(0x9A, 0x9A, 0x96);

// Width of the tail in row y of the downward tail with its tip at the bottom left: full at the top, where it
// joins the picture, narrowing along a concave curve down to one pixel in the corner.
int rowWidth(int y)
{
    if (y >= kHeight)
        return 0;
    const double left = 1.0 - double(y) / (kHeight - 1);
    return std::max(1, int(std::lround(17.0 * std::pow(left, 1.4))));
}

// The rim runs along the free edges; the top row joins the picture and has none.
bool onRim(int x, int y)
{
    return y > 0 && (x == 0 || x == rowWidth(y) - 1 || x >= rowWidth(y + 1));
}

QImage downLeft()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kColourKey);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < rowWidth(y); ++x)
            image.setPixel(x, y, onRim(x, y) ? kRim : kBody);
    return image;
}

QImage spacer()
{
    QImage image(567, 48, QImage::Format_RGB32);
    image.fill(kColourKey);
    return image;
}

} // namespace

namespace Tails {

std::vector<NamedImage> drawAll()
{
    const QImage tail = downLeft();
    return {
        {QStringLiteral("tail_down_left.png"), tail},
        {QStringLiteral("tail_down_right.png"), tail.mirrored(true, false)},
        {QStringLiteral("tail_up_right.png"), tail.mirrored(true, true)},
        {QStringLiteral("tail_up_left.png"), tail.mirrored(false, true)},
        {QStringLiteral("spacer.png"), spacer()},
    };
}

} // namespace Tails

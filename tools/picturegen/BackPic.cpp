/*
 * Paints the popup's numbered backgrounds, plus a keyed panel version of each. draw picks a colour
 * family and a motif from n, fills a tilted linear gradient, runs the motif and ends with a fixed
 * white glow near the top. The varying sizes, positions and angles come from fraction(n, k), a
 * hash of the picture number and a draw slot, so each picture has the same pixels on every run.
 * drawKeyed renders draw(n) and copies it pixel by pixel into a rounded panel on the colour key.
 * The panel has a one-pixel rim in the family's edge colour.
 */
#include "BackPic.h"

#include "ColourKey.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Light families keep dark summary text readable on every picture; none is near the key colour.
struct Family {
    // from and to are the base gradient's ends, and to also tints the middle hill. accent colours
    // motif shapes, and edge is read only by drawKeyed for the panel rim.
    QColor from, to, accent, edge;
};

// Both draw and drawKeyed index this with n % 8, so a panel's rim always matches its picture's
// family. Reordering the entries changes every picture.
const std::array<Family, 8> kFamilies{{
    {QColor(0xDC, 0xEB, 0xFA), QColor(0xB7, 0xD4, 0xF2), QColor(0x8C, 0xB6, 0xE6), QColor(0x6A, 0x93, 0xC4)}, // sky
    {QColor(0xD6, 0xF1, 0xEC), QColor(0xA9, 0xDC, 0xD4), QColor(0x78, 0xC2, 0xB7), QColor(0x4F, 0x9A, 0x8F)}, // sea
    {QColor(0xE6, 0xF3, 0xD8), QColor(0xC4, 0xE2, 0xA9), QColor(0x9B, 0xCA, 0x78), QColor(0x6E, 0x9E, 0x4E)}, // meadow
    {QColor(0xFB, 0xF1, 0xDA), QColor(0xF0, 0xDA, 0xA8), QColor(0xE2, 0xB8, 0x6C), QColor(0xB8, 0x8E, 0x45)}, // sand
    {QColor(0xFC, 0xE8, 0xDC), QColor(0xF4, 0xC8, 0xB0), QColor(0xE9, 0xA3, 0x84), QColor(0xC0, 0x7A, 0x5E)}, // peach
    {QColor(0xE9, 0xE6, 0xF6), QColor(0xD0, 0xC9, 0xEC), QColor(0xA8, 0x9C, 0xDA), QColor(0x7E, 0x72, 0xB4)}, // lavender
    {QColor(0xEE, 0xF1, 0xF4), QColor(0xCC, 0xD4, 0xDE), QColor(0x9F, 0xAE, 0xC0), QColor(0x74, 0x84, 0x98)}, // slate
    {QColor(0xFA, 0xE6, 0xE8), QColor(0xEF, 0xC6, 0xCD), QColor(0xDF, 0x9C, 0xAA), QColor(0xB0, 0x70, 0x7E)}, // rose
}};

// The picture area inside the rim uses one less than this radius, so the rim stays one pixel wide
// around the curve as well.
constexpr int kCornerRadius = 12;

// A fixed fraction in [0, 1) for picture n and draw k: the pictures must not change between builds.
double fraction(int n, int k)
{
    // The picture number and the slot are each scaled and summed, then mixed by shift-xor-multiply
    // rounds, so neighbouring n or k give unrelated results. All arithmetic wraps modulo 2^64.
    std::uint64_t z = static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(k) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // Keeping the top 53 bits and dividing by 2^53 gives a value below 1 that a double holds
    // exactly. Even all bits set gives (2^53 - 1) / 2^53.
    return static_cast<double>(z >> 11) / static_cast<double>(1ULL << 53);
}

double between(int n, int k, double low, double high)
{
    // Example: fraction 0.25 with low 30 and high 110 gives 30 + 80 * 0.25 = 50. high itself is
    // never reached.
    return low + (high - low) * fraction(n, k);
}

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

void paintBase(QPainter &p, int n, const Family &f)
{
    // The gradient axis passes through the centre at an angle in [0, pi). Angle 0 gives a reach of
    // (283.5, 0), running left edge to right edge; pi/2 gives (0, 80), running top to bottom.
    const double angle = between(n, 0, 0.0, std::numbers::pi);
    const QPointF centre(BackPic::kWidth / 2.0, BackPic::kHeight / 2.0);
    const QPointF reach(std::cos(angle) * BackPic::kWidth / 2.0, std::sin(angle) * BackPic::kHeight / 2.0);
    QLinearGradient gradient(centre - reach, centre + reach);
    gradient.setColorAt(0, f.from);
    gradient.setColorAt(1, f.to);
    p.fillRect(0, 0, BackPic::kWidth, BackPic::kHeight, gradient);
}

void softDisc(QPainter &p, QPointF centre, double radius, QColor colour, int alpha)
{
    // Full alpha at the centre, two thirds at 60% of the radius (90 becomes 60 in integer maths),
    // and clear at the rim. The pen is turned off so the disc has no outline.
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, withAlpha(colour, alpha));
    glow.setColorAt(0.6, withAlpha(colour, alpha * 2 / 3));
    glow.setColorAt(1, withAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius, radius);
}

void paintBubbles(QPainter &p, int n, const Family &f)
{
    // Eight glows with radii from 30 to 110, white for even k and accent for odd k, scattered
    // anywhere over the picture.
    for (int k = 0; k < 8; ++k) {
        const QPointF centre(between(n, 10 + k, 0, BackPic::kWidth), between(n, 20 + k, 0, BackPic::kHeight));
        softDisc(p, centre, between(n, 30 + k, 30, 110), k % 2 ? f.accent : QColor(Qt::white), 90);
    }
}

void paintBokeh(QPainter &p, int n, const Family &f)
{
    // Eighteen small discs with radii from 6 to 26, outlined in translucent white. Every third one
    // (k = 0, 3, …) is filled with the accent.
    for (int k = 0; k < 18; ++k) {
        const QPointF centre(between(n, 10 + k, 0, BackPic::kWidth), between(n, 40 + k, 0, BackPic::kHeight));
        const double radius = between(n, 70 + k, 6, 26);
        p.setPen(QPen(withAlpha(Qt::white, 110), 1.2));
        p.setBrush(withAlpha(k % 3 ? QColor(Qt::white) : f.accent, 60));
        p.drawEllipse(centre, radius, radius);
    }
}

// A band under a gentle sine curve, filling the picture below it.
void waveBand(QPainter &p, double base, double height, double phase, double length, QColor colour)
{
    // The path starts bottom-left and samples the sine every 9 px, and 567 = 63 * 9, so the last
    // sample lands exactly on the right edge. It then drops to bottom-right and closes, filling
    // everything beneath the curve.
    QPainterPath band;
    band.moveTo(0, BackPic::kHeight);
    for (int x = 0; x <= BackPic::kWidth; x += 9)
        band.lineTo(x, base + height * std::sin(phase + x * 2 * std::numbers::pi / length));
    band.lineTo(BackPic::kWidth, BackPic::kHeight);
    band.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(band);
}

void paintWaves(QPainter &p, int n, const Family &f)
{
    // Three bands on baselines 70, 98 and 126, each later band drawn over the earlier ones.
    // Amplitude is 6 to 14, phase 0 to about 2pi, and wavelength 260 to 520 px. Alpha rises 55,
    // 65, 75, and the middle band is white.
    for (int k = 0; k < 3; ++k)
        waveBand(p, 70 + 28 * k, between(n, 10 + k, 6, 14), between(n, 20 + k, 0, 6.28), between(n, 30 + k, 260, 520),
                 withAlpha(k == 1 ? QColor(Qt::white) : f.accent, 55 + 10 * k));
}

void paintHills(QPainter &p, int n, const Family &f)
{
    for (int k = 0; k < 3; ++k) {
        const double top = between(n, 10 + k, 45, 90) + 14 * k;
        const double peak = between(n, 20 + k, 0, BackPic::kWidth);
        QPainterPath hill;
        hill.moveTo(peak - 420, BackPic::kHeight);
        // Both control points sit at top, so the crest only reaches 0.25 * 160 + 0.75 * top. For
        // example, top 60 peaks at y 85. The 840 px base lets the hills run past both picture
        // edges.
        hill.cubicTo(peak - 200, top, peak + 200, top, peak + 420, BackPic::kHeight);
        hill.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(k == 1 ? f.to : f.accent, 70));
        p.drawPath(hill);
    }
}

void paintRibbons(QPainter &p, int n, const Family &f)
{
    // One slant is shared by all three ribbons, so they stay parallel. x starts at -100 so a
    // ribbon can enter from the left edge.
    const double slant = between(n, 10, 60, 160);
    for (int k = 0; k < 3; ++k) {
        const double x = between(n, 20 + k, -100, BackPic::kWidth);
        const double width = between(n, 30 + k, 30, 90);
        const QPolygonF ribbon{QPointF(x, 0), QPointF(x + width, 0), QPointF(x + width - slant, BackPic::kHeight),
                               QPointF(x - slant, BackPic::kHeight)};
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(k == 1 ? f.accent : QColor(Qt::white), 60));
        p.drawPolygon(ribbon);
    }
}

void paintGlow(QPainter &p, int n, const Family &f)
{
    // Each coordinate picks 0 or the far edge with even odds, which puts the glow on one of the
    // four corners. The rings use radius 90k plus one shared offset; offset 20 gives 110, 200, 290
    // and 380, all inside the 420 glow.
    const QPointF corner(fraction(n, 10) < 0.5 ? 0 : BackPic::kWidth, fraction(n, 11) < 0.5 ? 0 : BackPic::kHeight);
    softDisc(p, corner, 420, Qt::white, 120);
    p.setBrush(Qt::NoBrush);
    for (int k = 1; k <= 4; ++k) {
        p.setPen(QPen(withAlpha(f.accent, 70), 10));
        const double radius = 90.0 * k + between(n, 12, 0, 40);
        p.drawEllipse(corner, radius, radius);
    }
}

void paintFolds(QPainter &p, int n, const Family &f)
{
    for (int k = 0; k < 4; ++k) {
        const double x = between(n, 10 + k, 0, BackPic::kWidth);
        // Each triangle stands on a 420 px base along the bottom edge. Its apex moves up to 80 px
        // sideways and sits between y -20 and 60, so some apexes are cut off by the top edge.
        const QPolygonF fold{QPointF(x - 200, BackPic::kHeight), QPointF(x + between(n, 20 + k, -80, 80), between(n, 30 + k, -20, 60)),
                             QPointF(x + 220, BackPic::kHeight)};
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(k % 2 ? f.accent : QColor(Qt::white), 45));
        p.drawPolygon(fold);
    }
}

using Motif = void (*)(QPainter &, int, const Family &);
// Indexed by n % 7 in draw, so the order of entries fixes which motif each picture number gets.
const std::array<Motif, 7> kMotifs{paintBubbles, paintWaves, paintRibbons, paintHills, paintBokeh, paintGlow, paintFolds};

// Pixel centre inside the rectangle r with rounded corners of the given radius.
bool insideRounded(int x, int y, const QRect &r, int radius)
{
    const double cx = x + 0.5, cy = y + 0.5;
    if (cx < r.left() || cx > r.right() + 1 || cy < r.top() || cy > r.bottom() + 1)
        return false;
    // The centre is clamped to the rectangle shrunk by radius, and only pixels near a corner end
    // up far from their clamp point. Example: the outer rect with radius 12 at pixel (0, 0) clamps
    // (0.5, 0.5) to (12, 12), a distance of about 16.3, so the pixel is outside. At pixel (4, 4)
    // the distance is about 10.6, so it is inside.
    const double nearX = std::clamp(cx, double(r.left() + radius), double(r.right() + 1 - radius));
    const double nearY = std::clamp(cy, double(r.top() + radius), double(r.bottom() + 1 - radius));
    return std::hypot(cx - nearX, cy - nearY) <= radius;
}

} // namespace

namespace BackPic {

// Eight colour families and seven motifs: n % 8 and n % 7 give every number its own pairing.
QImage draw(int n)
{
    // RGB32 has no alpha. paintBase fills every pixel first, so no uninitialised memory shows
    // through.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const Family &family = kFamilies[n % kFamilies.size()];
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintBase(p, n, family);
    kMotifs[n % kMotifs.size()](p, n, family);
    // Drawn after the motif with a fixed position, so every picture gets the same soft light at x
    // 141.75 on its top edge.
    softDisc(p, QPointF(kWidth * 0.25, 0), 260, Qt::white, 70);
    return image;
}

QImage drawKeyed(int n)
{
    const QImage picture = draw(n);
    const QRgb edge = kFamilies[n % kFamilies.size()].edge.rgb();
    const QRect outer(0, 0, kWidth, kHeight);
    // This is QRect(1, 1, 565, 158), tested with radius 11. A pixel inside it but outside it gets
    // the rim colour.
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    QImage keyed(kWidth, kHeight, QImage::Format_RGB888);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The key is the default, so anything outside the outer rounded rectangle, such as the
            // corners, stays exactly the key colour. The order matters: the inner test must come
            // first, or the whole panel would be the rim colour.
            QRgb pixel = kColourKey;
            if (insideRounded(x, y, inner, kCornerRadius - 1))
                pixel = picture.pixel(x, y);
            else if (insideRounded(x, y, outer, kCornerRadius))
                pixel = edge;
            keyed.setPixel(x, y, pixel);
        }
    }
    return keyed;
}

} // namespace BackPic

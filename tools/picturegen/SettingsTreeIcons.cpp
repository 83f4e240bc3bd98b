/*
 * Draws the settings tree's node pictures, one painting function per picture. drawn gives each
 * function a fresh transparent 16 x 16 antialiased painter. Most outlines use 1-unit pens on .5
 * coordinates, so a line covers exactly one pixel column or row. drawAll pairs the functions with
 * file names node1.png to node6.png in a fixed order.
 */
#include "SettingsTreeIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

constexpr int kSize = 16;
const QColor kInk(0x33, 0x3A, 0x48);

// The painter is destroyed when drawn returns, after the painting function has run, so painting is
// finished on the returned image.
QImage drawn(const std::function<void(QPainter &)> &paint)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return image;
}

void palette(QPainter &p)
{
    p.setPen(QPen(QColor(0x8A, 0x5A, 0x22), 1.0));
    p.setBrush(QColor(0xF2, 0xD2, 0x9B));
    QPainterPath board;
    board.addEllipse(QRectF(1.5, 2.5, 13, 11));
    QPainterPath thumb;
    thumb.addEllipse(QRectF(8.5, 8.5, 3, 3));
    // The thumb hole is subtracted from the board rather than painted over, so it shows as
    // transparent, with the rim drawn around both edges.
    p.drawPath(board.subtracted(thumb));
    const QColor dabs[] = {QColor(0xE0, 0x30, 0x30), QColor(0x30, 0x80, 0xE0), QColor(0x30, 0xB0, 0x40),
                           QColor(0xF0, 0xC0, 0x20)};
    const QPointF places[] = {{5, 6}, {8.5, 5}, {4.5, 9.5}, {12, 6.5}};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(dabs[i]);
        p.drawEllipse(places[i], 1.6, 1.6);
    }
}

void sparkle(QPainter &p)
{
    // The star alternates between radius and 0.3 * radius over 8 points at 45-degree steps,
    // starting straight up (sin 0, -cos 0). That gives a four-pointed star. For radius 6, the
    // inner points sit 1.8 from the centre.
    const auto star = [&p](QPointF centre, qreal radius, const QColor &colour) {
        QPainterPath path;
        for (int i = 0; i < 8; ++i) {
            const qreal r = i % 2 ? radius * 0.3 : radius;
            const QPointF point = centre + QPointF(r * std::sin(i * M_PI / 4), -r * std::cos(i * M_PI / 4));
            // The first point starts the path, and each later point extends it.
            i ? path.lineTo(point) : path.moveTo(point);
        }
        path.closeSubpath();
        p.setPen(QPen(colour.darker(160), 0.8));
        p.setBrush(colour);
        p.drawPath(path);
    };
    star({6.5, 9}, 6, QColor(0xFF, 0xD2, 0x3C));
    star({12.5, 4}, 3.2, QColor(0x7C, 0xC8, 0xFF));
}

void position(QPainter &p)
{
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(QColor(0xE8, 0xEE, 0xF6));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1C, 0x5C, 0xC4));
    // A blue bar along the bottom of the screen rectangle. The arrow above it points down, with
    // its tip at (8, 9.5), just over the bar.
    p.drawRect(QRectF(2, 11, 12, 2.5));
    p.setBrush(kInk);
    QPainterPath arrow;
    arrow.moveTo(8, 9.5);
    arrow.lineTo(5, 6.5);
    arrow.lineTo(7, 6.5);
    arrow.lineTo(7, 4);
    arrow.lineTo(9, 4);
    arrow.lineTo(9, 6.5);
    arrow.lineTo(11, 6.5);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

void clockFace(QPainter &p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap));
    // Both hands start at the centre (8, 8): one runs 4 units up, the other runs down-right to
    // (11, 9.5).
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

void information(QPainter &p)
{
    p.setPen(QPen(QColor(0x12, 0x3E, 0x88), 1.0));
    p.setBrush(QColor(0x2C, 0x74, 0xD8));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The dot and the rounded stem are white on the blue disc and have no outline.
    p.drawEllipse(QPointF(8, 4.8), 1.2, 1.2);
    p.drawRoundedRect(QRectF(7, 7, 2, 5.5), 0.6, 0.6);
}

void funnel(QPainter &p)
{
    QPainterPath path;
    path.moveTo(1.5, 2.5);
    path.lineTo(14.5, 2.5);
    path.lineTo(9.5, 8.5);
    path.lineTo(9.5, 13.5);
    path.lineTo(6.5, 12);
    path.lineTo(6.5, 8.5);
    path.closeSubpath();
    p.setPen(QPen(QColor(0x1C, 0x5C, 0xC4).darker(150), 1.0));
    p.setBrush(QColor(0x4C, 0x94, 0xE8));
    p.drawPath(path);
    // A white stroke just inside the funnel's top rim. The brush is left unchanged, but a line is
    // not filled.
    p.setPen(QPen(Qt::white, 1.0));
    p.drawLine(QPointF(4, 4), QPointF(12, 4));
}

} // namespace

namespace SettingsTreeIcons {

std::vector<NamedImage> drawAll()
{
    return {{QStringLiteral("node1.png"), drawn(palette)},   {QStringLiteral("node2.png"), drawn(sparkle)},
            {QStringLiteral("node3.png"), drawn(position)},  {QStringLiteral("node4.png"), drawn(clockFace)},
            {QStringLiteral("node5.png"), drawn(information)}, {QStringLiteral("node6.png"), drawn(funnel)}};
}

} // namespace SettingsTreeIcons

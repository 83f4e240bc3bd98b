/*
 * Draws the program icon, at several bitmap sizes and as SVG text, from one set of shapes. The
 * constants describe the icon on a 32-unit grid. draw scales the painter to the requested size,
 * and appIconSvg writes the same rectangles and circle as SVG elements. Both paint in the same
 * order: tile, strip, words, dot.
 */
#include "TrayIcon.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// The picture on a 32-unit grid: a blue tile, a white news strip with three dark words, a red dot.
// Both the bitmaps and the scalable SVG are drawn from these numbers.
const QRectF Tile(1, 1, 30, 30);
constexpr qreal TileRadius = 6;
constexpr qreal TileBorder = 1.2;
const QColor TileTop(0x5B, 0x9F, 0xFB);
const QColor TileBottom(0x1E, 0x55, 0xB0);
const QColor TileEdge(0x12, 0x36, 0x78);
const QRectF Strip(3, 12, 26, 11);
constexpr qreal StripRadius = 2;
const QRectF Words[] = {QRectF(5, 15.5, 9, 4), QRectF(16, 15.5, 6, 4), QRectF(24, 15.5, 3, 4)};
const QColor WordColour(0x1E, 0x3F, 0x7A);
const QPointF DotCentre(24.5, 6.5);
constexpr qreal DotRadius = 3;
const QColor DotColour(0xE8, 0x4A, 0x3C);

QImage draw(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Every shape is placed in 32-unit coordinates. At size 16 the scale is 0.5, so the tile from
    // 1 to 31 lands on 0.5 to 15.5.
    p.scale(size / 32.0, size / 32.0);

    // The gradient runs vertically over the tile only, from its top at 1 to its bottom at 31.
    QLinearGradient sky(0, Tile.top(), 0, Tile.bottom());
    sky.setColorAt(0, TileTop);
    sky.setColorAt(1, TileBottom);
    p.setPen(QPen(TileEdge, TileBorder));
    p.setBrush(sky);
    p.drawRoundedRect(Tile, TileRadius, TileRadius);

    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(Strip, StripRadius, StripRadius);
    p.setBrush(WordColour);
    for (const QRectF &word : Words)
        p.drawRect(word);

    p.setBrush(DotColour);
    p.drawEllipse(DotCentre, DotRadius, DotRadius);
    return image;
}

QString rect(const QRectF &r, qreal radius, const QString &paint)
{
    // The paint argument must end with a space, because it is placed directly before "/>".
    return QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>\n")
        .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(radius).arg(paint);
}

} // namespace

namespace TrayIcon {

std::vector<NamedImage> drawAll()
{
    std::vector<NamedImage> icons;
    // Each size becomes its own file, such as tray-16.png.
    for (int size : {16, 22, 32, 48})
        icons.push_back({QStringLiteral("tray-%1.png").arg(size), draw(size)});
    return icons;
}

std::vector<NamedImage> drawAppIcons()
{
    std::vector<NamedImage> icons;
    // The file names contain a size directory, such as 48x48/apps/, so the saving side must handle
    // sub-paths.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icons.push_back({QStringLiteral("%1x%1/apps/quorvalen.png").arg(size), draw(size)});
    return icons;
}

QByteArray appIconSvg()
{
    // The gradient uses user-space units, matching the painter's gradient from the tile's top to
    // its bottom. QColor::name() gives #rrggbb text.
    QString svg = QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n"
        "  <defs><linearGradient id=\"sky\" x1=\"0\" y1=\"%1\" x2=\"0\" y2=\"%2\" gradientUnits=\"userSpaceOnUse\">"
        "<stop offset=\"0\" stop-color=\"%3\"/><stop offset=\"1\" stop-color=\"%4\"/></linearGradient></defs>\n")
                      .arg(Tile.top()).arg(Tile.bottom()).arg(TileTop.name(), TileBottom.name());
    svg += rect(Tile, TileRadius,
                QStringLiteral("fill=\"url(#sky)\" stroke=\"%1\" stroke-width=\"%2\" ").arg(TileEdge.name()).arg(TileBorder));
    svg += rect(Strip, StripRadius, QStringLiteral("fill=\"#ffffff\" "));
    for (const QRectF &word : Words)
        svg += rect(word, 0, QStringLiteral("fill=\"%1\" ").arg(WordColour.name()));
    svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n</svg>\n")
               .arg(DotCentre.x()).arg(DotCentre.y()).arg(DotRadius).arg(DotColour.name());
    // The assembled document is returned as UTF-8 bytes.
    return svg.toUtf8();
}

} // namespace TrayIcon

/*
 * Builds the nine panel button images from vector glyphs. Each glyph function returns a
 * QPainterPath on a 16-unit grid. render then strokes and fills that path the same way for every
 * button, and drawAll pairs each result with its file name.
 */
#include "PanelButtons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <numbers>

namespace {

constexpr int kSize = 16;

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

QPainterPath rects(std::initializer_list<QRectF> parts)
{
    QPainterPath path;
    for (const QRectF &r : parts)
        path.addRect(r);
    return path;
}

// A right-pointing triangle; the vertices on .5 coordinates keep its slanted edges centred on
// pixel rows.
QPainterPath playGlyph() { return polygon({{5, 2.5}, {5, 13.5}, {13, 8}}); }
QPainterPath pauseGlyph() { return rects({{4, 3, 3, 10}, {9, 3, 3, 10}}); }
QPainterPath minimizeGlyph() { return rects({{3, 10, 10, 3}}); }
QPainterPath prevFeedGlyph() { return polygon({{2.5, 11.5}, {13.5, 11.5}, {8, 4}}); }
QPainterPath nextFeedGlyph() { return polygon({{2.5, 4.5}, {13.5, 4.5}, {8, 12}}); }

QPainterPath prevPageGlyph()
{
    // Two triangles meeting at x 8 are united into one path, so the shared point gets no internal
    // stroke.
    return polygon({{8, 3}, {8, 13}, {2, 8}}).united(polygon({{14, 3}, {14, 13}, {8, 8}}));
}

QPainterPath nextPageGlyph()
{
    return polygon({{2, 3}, {2, 13}, {8, 8}}).united(polygon({{8, 3}, {8, 13}, {14, 8}}));
}

// The familiar feed sign: a dot and two arcs around the lower left corner.
QPainterPath feedsGlyph()
{
    QPainterPath arcs;
    for (double radius : {6.0, 10.0}) {
        // Each quarter arc centres on (3, 13). The angles 0 to 90 in Qt's counter-clockwise
        // convention sweep from right to up, giving arcs of radius 6 and 10 that open towards the
        // upper right.
        const QRectF box(3 - radius, 13 - radius, 2 * radius, 2 * radius);
        arcs.arcMoveTo(box, 0);
        arcs.arcTo(box, 0, 90);
    }
    QPainterPathStroker stroker;
    stroker.setWidth(2.4);
    stroker.setCapStyle(Qt::FlatCap);
    // The stroker turns the thin arcs into filled bands 2.4 units wide, so render can fill and
    // outline them like any other glyph. simplified then merges the dot into one outline.
    QPainterPath sign = stroker.createStroke(arcs);
    sign.addEllipse(QPointF(4.2, 11.8), 1.9, 1.9);
    return sign.simplified();
}

QPainterPath settingsGlyph()
{
    constexpr int kTeeth = 8;
    QPolygonF rim;
    for (int i = 0; i < kTeeth * 4; ++i) {
        // There are 32 points at steps of pi/16. Each group of four has two points on radius 7.2
        // (a tooth top) and two on 5.2 (a gap), which gives 8 teeth. The -0.5 step offset centres
        // a tooth on angle 0.
        const double angle = (i - 0.5) * std::numbers::pi / (kTeeth * 2);
        const double radius = (i % 4 < 2) ? 7.2 : 5.2;
        rim << QPointF(8 + radius * std::cos(angle), 8 + radius * std::sin(angle));
    }
    QPainterPath gear;
    gear.addPolygon(rim);
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(8, 8), 2.2, 2.2);
    return gear.subtracted(hole);
}

QImage render(const QPainterPath &glyph)
{
    // The hole subtracted from the gear stays transparent, because the canvas starts clear.
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The path is stroked with a 2-unit translucent dark pen, then filled white without a pen. The
    // fill covers the inner half of the stroke, leaving about a one-pixel dark rim outside the
    // glyph.
    p.setPen(QPen(QColor(12, 36, 84, 190), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glyph);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(glyph);
    return image;
}

} // namespace

namespace PanelButtons {

std::vector<NamedImage> drawAll()
{
    return {
        {QStringLiteral("play.png"), render(playGlyph())},
        {QStringLiteral("pause.png"), render(pauseGlyph())},
        {QStringLiteral("minimize.png"), render(minimizeGlyph())},
        {QStringLiteral("prevpage.png"), render(prevPageGlyph())},
        {QStringLiteral("nextpage.png"), render(nextPageGlyph())},
        {QStringLiteral("feeds.png"), render(feedsGlyph())},
        {QStringLiteral("settings.png"), render(settingsGlyph())},
        {QStringLiteral("prevfeed.png"), render(prevFeedGlyph())},
        {QStringLiteral("nextfeed.png"), render(nextFeedGlyph())},
    };
}

} // namespace PanelButtons

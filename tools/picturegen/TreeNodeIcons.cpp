/*
 * Draws the four feed tree pictures: a globe for the root, closed and open folders for groups, and
 * the feed sign. Each picture starts from canvas, a transparent 16 x 16 image, and is painted with
 * antialiasing. Both folders share folderBack, which leaves its rim pen set on the painter.
 * drawAll pairs each picture with its file name.
 */
#include "TreeNodeIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSize = 16;
const QColor kFolderRim(0x9A, 0x6B, 0x12);
const QColor kFolderBack(0xE9, 0xB9, 0x4A);
const QColor kFolderFront(0xFB, 0xD7, 0x6E);

QImage canvas()
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage globe()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A vertical gradient from 1 to 15 spans the globe's disc, with light blue at the top and dark
    // at the bottom.
    QLinearGradient sea(0, 1, 0, 15);
    sea.setColorAt(0, QColor(0x6C, 0xB4, 0xFF));
    sea.setColorAt(1, QColor(0x1C, 0x5C, 0xC4));
    p.setPen(QPen(QColor(0x12, 0x3E, 0x88), 1.0));
    p.setBrush(sea);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.9));
    p.setBrush(Qt::NoBrush);
    // A narrow ellipse and the central vertical line act as meridians. The horizontal lines act as
    // the equator and two parallels, kept inside the disc at x 3 to 13.
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(3, 4.8), QPointF(13, 4.8));
    p.drawLine(QPointF(3, 11.2), QPointF(13, 11.2));
    return image;
}

// The back of a folder with its tab; the open folder's front leans forward over it.
void folderBack(QPainter &p)
{
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setPen(QPen(kFolderRim, 1.0));
    p.setBrush(kFolderBack);
    p.drawPath(back);
}

QImage closedFolder()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    folderBack(p);
    p.setBrush(kFolderFront);
    // No pen is set here, so the front panel is outlined with the rim pen that folderBack left on
    // the painter.
    p.drawRect(QRectF(1.5, 6.5, 13, 7));
    return image;
}

QImage openFolder()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    folderBack(p);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.8));
    p.setBrush(Qt::white);
    // The sheet is drawn after the back and before the front, so the front panel hides its lower
    // part.
    p.drawRect(QRectF(3.5, 5.5, 9, 6)); // a sheet inside
    p.setPen(QPen(kFolderRim, 1.0));
    p.setBrush(kFolderFront);
    // The top edge runs from 4 to 15.5 and the bottom from 1.5 to 13, so the front leans to the
    // right. It reaches the canvas's last column.
    p.drawPolygon(QPolygonF({{4, 8}, {15.5, 8}, {13, 13.5}, {1.5, 13.5}}));
    return image;
}

// The familiar feed sign: a white dot and two arcs on an orange tile.
QImage feed()
{
    QImage image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tile(0, 1, 0, 15);
    tile.setColorAt(0, QColor(0xFF, 0xA4, 0x3A));
    tile.setColorAt(1, QColor(0xE0, 0x6A, 0x10));
    p.setPen(QPen(QColor(0xA8, 0x4A, 0x08), 1.0));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    for (double radius : {4.5, 8.0})
        p.drawArc(QRectF(4.5 - radius, 11.5 - radius, 2 * radius, 2 * radius), 0, 90 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(5.2, 10.8), 1.5, 1.5);
    return image;
}

} // namespace

namespace TreeNodeIcons {

std::vector<NamedImage> drawAll()
{
    return {
        {QStringLiteral("root.png"), globe()},
        {QStringLiteral("group.png"), closedFolder()},
        {QStringLiteral("group_open.png"), openFolder()},
        {QStringLiteral("feed.png"), feed()},
    };
}

} // namespace TreeNodeIcons

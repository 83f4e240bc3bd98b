#include "HandCursor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace {

QPainterPath rounded(const QRectF &r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A capsule pointing up and left from the palm.
QPainterPath thumb()
{
    QPainterPath bone;
    bone.moveTo(3, 16.5);
    bone.lineTo(8, 23);
    QPainterPathStroker stroker;
    stroker.setWidth(5);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(bone);
}

// Outline edges lie on half pixels so the 1-pixel rim stays crisp; the finger's round top peaks at (6.5, 2.5).
QPainterPath hand()
{
    QPainterPath shape = rounded({3.5, 2.5, 6, 16}, 3);
    shape = shape.united(rounded({9.5, 10.5, 4, 9}, 2));
    shape = shape.united(rounded({13.5, 11.5, 4, 9}, 2));
    shape = shape.united(rounded({17.5, 12.5, 4, 9}, 2));
    shape = shape.united(rounded({3.5, 15.5, 18, 11}, 4));
    shape = shape.united(rounded({6.5, 24.5, 13, 6}, 2));
    shape = shape.united(thumb());
    return shape.simplified();
}

} // namespace

namespace HandCursor {

QImage draw()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::white);
    p.drawPath(hand());
    // Creases between the folded fingers.
    p.drawLine(QPointF(13.5, 13.5), QPointF(13.5, 17));
    p.drawLine(QPointF(17.5, 14.5), QPointF(17.5, 18));
    return image;
}

} // namespace HandCursor

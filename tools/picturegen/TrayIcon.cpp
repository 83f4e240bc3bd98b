#include "TrayIcon.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// Drawn on a 32-unit grid and scaled, so every size shows the same picture.
QImage draw(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    QLinearGradient sky(0, 1, 0, 31);
    sky.setColorAt(0, QColor(0x5B, 0x9F, 0xFB));
    sky.setColorAt(1, QColor(0x1E, 0x55, 0xB0));
    p.setPen(QPen(QColor(0x12, 0x36, 0x78), 1.2));
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);

    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(QColor(0x1E, 0x3F, 0x7A));
    for (const QRectF &word : {QRectF(5, 15.5, 9, 4), QRectF(16, 15.5, 6, 4), QRectF(24, 15.5, 3, 4)})
        p.drawRect(word);

    p.setBrush(QColor(0xE8, 0x4A, 0x3C));
    p.drawEllipse(QPointF(24.5, 6.5), 3, 3);
    return image;
}

} // namespace

namespace TrayIcon {

std::vector<NamedImage> drawAll()
{
    std::vector<NamedImage> icons;
    for (int size : {16, 22, 32, 48})
        icons.push_back({QStringLiteral("tray-%1.png").arg(size), draw(size)});
    return icons;
}

} // namespace TrayIcon

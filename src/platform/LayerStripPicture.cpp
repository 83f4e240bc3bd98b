#include "platform/LayerStripPicture.h"

#include "platform/LayerSurface.h"

#include <QPainter>
#include <QWidget>
#include <cstring>

namespace platform {

std::unique_ptr<LayerStripPicture> LayerStripPicture::create(LayerSurface* surface, const QWidget& strip, QSize size)
{
    if (!surface || surface->widget() != strip.window() || strip.devicePixelRatioF() != 1.0 || size.isEmpty())
        return nullptr;
    return std::unique_ptr<LayerStripPicture>(new LayerStripPicture(surface, size));
}

LayerStripPicture::LayerStripPicture(LayerSurface* surface, QSize size)
    : m_surface(surface), m_image(size, QImage::Format_ARGB32_Premultiplied)
{
}

LayerStripPicture::~LayerStripPicture() { stripRepainted(); }

QImage LayerStripPicture::uploadImage(int width)
{
    return QImage(width, m_image.height(), QImage::Format_ARGB32_Premultiplied);
}

void LayerStripPicture::upload(const QImage& image, int x)
{
    QPainter painter(&m_image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, 0, image);
}

void LayerStripPicture::dropLeft(int columns)
{
    if (columns <= 0 || columns >= m_image.width())
        return;
    const size_t kept = size_t(m_image.width() - columns) * 4;
    for (int y = 0; y < m_image.height(); ++y) {
        uchar* row = m_image.scanLine(y);
        std::memmove(row, row + size_t(columns) * 4, kept);
    }
    // The surface may take the picture before the next step: the stretch shown moved with the columns.
    if (m_surface && m_shownColumn >= columns) {
        m_shownColumn -= columns;
        m_surface->showStrip(&m_image, m_shownAt, m_shownColumn);
    }
}

void LayerStripPicture::showAt(const QWidget& widget, int x)
{
    m_shownAt = QRect(widget.mapTo(widget.window(), QPoint()), widget.size());
    m_shownColumn = x;
    if (m_surface)
        m_surface->showStrip(&m_image, m_shownAt, x);
}

void LayerStripPicture::stripRepainted()
{
    m_shownColumn = -1;
    if (m_surface)
        m_surface->hideStrip(&m_image);
}

} // namespace platform

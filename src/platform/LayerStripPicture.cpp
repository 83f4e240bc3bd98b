/*
 * Keeps a strip's picture in an image of its own and tells the layer surface which stretch of it
 * to show. upload paints new columns in and rescans the rows, dropLeft shifts the picture left,
 * and showAt sets where and from which column it is shown. The rescan records the band of rows
 * that vary and counts each change in the single-colour rows in steadyRows, so that the surface
 * then refills its buffers whole. stripRepainted, which the destructor also calls, hides the
 * picture again.
 */
#include "platform/LayerStripPicture.h"

#include "platform/LayerSurface.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstring>

namespace platform {

std::unique_ptr<LayerStripPicture> LayerStripPicture::create(LayerSurface* surface, const QWidget& strip, QSize size)
{
    // A scaled window would need the picture in device pixels, which this class does not handle.
    if (!surface || surface->widget() != strip.window() || strip.devicePixelRatioF() != 1.0 || size.isEmpty())
        return nullptr;
    return std::unique_ptr<LayerStripPicture>(new LayerStripPicture(surface, size));
}

LayerStripPicture::LayerStripPicture(LayerSurface* surface, QSize size)
    : m_surface(surface), m_image(size, QImage::Format_ARGB32_Premultiplied)
{
    m_shown.picture = &m_image;
    m_shown.column = -1;
}

LayerStripPicture::~LayerStripPicture() { stripRepainted(); }

QImage LayerStripPicture::uploadImage(int width)
{
    return QImage(width, m_image.height(), QImage::Format_ARGB32_Premultiplied);
}

void LayerStripPicture::upload(const QImage& image, int x)
{
    QPainter painter(&m_image);
    // With Source, the uploaded pixels replace the old ones, alpha included, instead of being
    // blended over them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, 0, image);
    painter.end();
    findMovingRows();
}

// Rows of one colour across the whole picture stay the same whatever stretch is shown.
void LayerStripPicture::findMovingRows()
{
    std::vector<std::optional<QRgb>> colours(size_t(m_image.height()));
    int top = m_image.height();
    int bottom = -1;
    for (int y = 0; y < m_image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        // A row counts as steady only when every pixel equals its first one.
        if (std::all_of(row, row + m_image.width(), [&](QRgb pixel) { return pixel == row[0]; })) {
            colours[size_t(y)] = row[0];
        } else {
            top = std::min(top, y);
            // If no row varies, top stays at the height and bottom at -1, so top > bottom means no
            // moving rows.
            bottom = y;
        }
    }
    m_shown.movingTop = top;
    m_shown.movingBottom = bottom;
    if (colours != m_rowColours) {
        m_rowColours = std::move(colours);
        // A new count tells the surface that buffers hold steady rows of other colours.
        ++m_shown.steadyRows;
    }
}

void LayerStripPicture::dropLeft(int columns)
{
    if (columns <= 0 || columns >= m_image.width())
        return;
    // There are 4 bytes per pixel, so a width of 100 with 30 columns dropped keeps 280 bytes per
    // row.
    const size_t kept = size_t(m_image.width() - columns) * 4;
    for (int y = 0; y < m_image.height(); ++y) {
        uchar* row = m_image.scanLine(y);
        std::memmove(row, row + size_t(columns) * 4, kept);
    }
    // The surface may take the picture before the next step: the stretch shown moved with the columns.
    if (m_shown.column >= columns) {
        m_shown.column -= columns;
        show();
    }
}

void LayerStripPicture::showAt(const QWidget& widget, int x)
{
    // The rect is given in the top-level window's pixels, the coordinates the surface copies into.
    m_shown.rect = QRect(widget.mapTo(widget.window(), QPoint()), widget.size());
    m_shown.column = x;
    show();
}

void LayerStripPicture::show()
{
    if (m_surface)
        m_surface->showStrip(m_shown);
}

void LayerStripPicture::stripRepainted()
{
    m_shown.column = -1;
    if (m_surface)
        m_surface->hideStrip(&m_image);
}

} // namespace platform

/*
 * Shows a cached image that callers paint a gradient into; the image is recreated, blank, whenever
 * the panel's size changes.
 */
#include "ticker/GradientPanel.h"

#include <QPaintEvent>
#include <QPainter>

GradientPanel::GradientPanel(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& GradientPanel::canvas()
{
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (m_canvas.size() != size) {
        m_canvas = QImage(size, QImage::Format_RGB32);
        m_canvas.fill(palette().window().color());
    }
    return m_canvas;
}

void GradientPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Only the exposed rectangle is copied, and opaque painting skips the background erase.
    painter.drawImage(event->rect().topLeft(), canvas(), event->rect());
}

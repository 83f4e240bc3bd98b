#include "ticker/ServerScroll.h"

#include "platform/NativeInterface.h"
#include "platform/StripPicture.h"

#include <QEvent>
#include <QImage>
#include <QWidget>
#include <QPainter>
#include <QWindow>

namespace {

// How far the picture reaches beyond the view. When less than RefillMargin of it is left, the columns
// passed are dropped and as many rendered and uploaded: some 400 columns at a time.
constexpr int RenderAhead = 512;
constexpr int RefillMargin = 128;

} // namespace

ServerScroll::ServerScroll(QWidget& strip, SurfacePainter paintSurface)
    : m_strip(strip), m_paintSurface(std::move(paintSurface))
{
}

ServerScroll::~ServerScroll() = default;

bool ServerScroll::show(int leftColumn)
{
    if (!canShow() || !pictureFitsStrip())
        return false;
    watchExposes();
    const int viewEnd = leftColumn + m_strip.width();
    if (leftColumn < m_first || viewEnd > m_first + m_rendered) { // not all in the picture: start it at the view
        m_first = leftColumn;
        m_rendered = 0;
        renderAhead();
    }
    m_picture->showAt(m_strip, leftColumn - m_first);
    m_windowAhead = true;
    // Refilled after the step went out, so that the step keeps its time.
    if (m_first + m_rendered - viewEnd < RefillMargin) {
        const int passed = leftColumn - m_first;
        m_picture->dropLeft(passed);
        m_first += passed;
        m_rendered -= passed;
        renderAhead();
    }
    return true;
}

bool ServerScroll::pictureFitsStrip()
{
    const QSize size(m_strip.width() + RenderAhead, m_strip.height());
    if (m_picture && m_picture->size() == size)
        return true;
    m_picture = platform::nativeInterface().stripPicture(m_strip, size);
    m_rendered = 0;
    m_unsupported = !m_picture;
    return !m_unsupported;
}

void ServerScroll::stripPainted(bool wholeIntoWindow)
{
    m_rendered = 0;
    if (m_picture)
        m_picture->stripRepainted();
    if (wholeIntoWindow)
        m_windowAhead = false;
}

bool ServerScroll::canShow() const
{
    const QWidget* window = m_strip.window();
    return !m_unsupported && m_strip.isVisible() && !m_strip.size().isEmpty() && window->internalWinId()
        && window->windowOpacity() > 0.0 // Qt paints nothing either while the bar is faded out
        && !coveredBySibling();
}

// A sibling stacked above the strip (the control panel while the pointer is on the bar) would be
// copied over; Qt paints around it.
bool ServerScroll::coveredBySibling() const
{
    const QWidget* parent = m_strip.parentWidget();
    if (!parent)
        return false;
    const QObjectList& siblings = parent->children();
    for (auto it = siblings.rbegin(); it != siblings.rend() && *it != &m_strip; ++it) {
        const auto* sibling = qobject_cast<const QWidget*>(*it);
        if (sibling && !sibling->isWindow() && sibling->isVisible()
            && sibling->geometry().intersects(m_strip.geometry()))
            return true;
    }
    return false;
}

void ServerScroll::watchExposes()
{
    QWindow* window = m_strip.window()->windowHandle();
    if (window == m_watched)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = window;
    if (window)
        window->installEventFilter(this);
}

// Qt answers an expose by showing its backing store; while that is behind the window, the strip is
// painted into it first.
bool ServerScroll::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == m_watched && m_windowAhead && m_watched->isExposed())
        m_strip.repaint();
    return false;
}

void ServerScroll::renderAhead()
{
    const int from = m_rendered;
    const QSize size = m_picture->size();
    QImage stretch = m_picture->uploadImage(size.width() - from);
    QPainter painter(&stretch);
    m_paintSurface(painter, m_first + from, stretch.size());
    painter.end();
    m_picture->upload(stretch, from);
    m_rendered = size.width();
}

#include "ServerScroll.h"

#include "ServerPicture.h"
#include "TitleStrip.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWindow>

namespace {

// How far the picture reaches beyond the view: one render and one upload of this many columns, and
// one copy inside the server, every this many steps.
constexpr int RenderAhead = 512;

} // namespace

ServerScroll::ServerScroll(TitleStrip& strip) : m_strip(strip) {}

ServerScroll::~ServerScroll() = default;

bool ServerScroll::show(int leftColumn)
{
    if (!canShow())
        return false;
    const int width = m_strip.width();
    const QSize size(width + RenderAhead, m_strip.height());
    if (!m_picture || m_picture->size() != size) {
        m_picture = platform::ServerPicture::create(m_strip, size);
        m_rendered = 0;
        if (!m_picture) {
            m_unsupported = true;
            return false;
        }
    }
    watchExposes();
    int x = leftColumn - m_first;
    if (x < 0 || x >= m_rendered) { // nothing in view is in the picture: start it at the view
        m_first = leftColumn;
        m_rendered = 0;
        x = 0;
    }
    if (x + width > m_rendered) {
        if (x + width > size.width()) {
            m_picture->dropLeft(x);
            m_first += x;
            m_rendered -= x;
            x = 0;
        }
        render(m_rendered, size.width());
        m_rendered = size.width();
    }
    m_picture->showAt(m_strip, x);
    m_windowAhead = true;
    return true;
}

void ServerScroll::stripPainted(bool wholeIntoWindow)
{
    m_rendered = 0;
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
    if (event->type() == QEvent::Expose && watched == m_watched && m_windowAhead)
        m_strip.repaint();
    return false;
}

void ServerScroll::render(int from, int to)
{
    QImage stretch(to - from, m_strip.height(), QImage::Format_RGB32);
    QPainter painter(&stretch);
    m_strip.paintSurface(painter, m_first + from, stretch.size());
    painter.end();
    m_picture->upload(stretch, from);
}

#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>
#include <memory>

class QPainter;
class QWidget;
class QWindow;
namespace platform {
class StripPicture;
}

// Scrolls the strip inside the X server. A picture of the moving surface, rendered a stretch ahead of
// the view, stays in the server, and each whole-pixel step is one copy from it to the window: no
// paint, no upload, no flush of Qt's backing store. The backing store keeps what Qt painted last, so
// while the window is ahead of it an expose repaints the strip before Qt shows the old pixels, and a
// paint of the strip by Qt (its items, font, colours, logo, background or size changed) starts the
// picture afresh.
class ServerScroll : public QObject {
public:
    // Paints size pixels of the moving surface, from its column firstColumn, at the painter's origin.
    using SurfacePainter = std::function<void(QPainter& painter, int firstColumn, QSize size)>;

    // strip: the widget that shows the surface.
    ServerScroll(QWidget& strip, SurfacePainter paintSurface);
    ~ServerScroll() override;

    // Shows the surface with its column leftColumn (pixels) at the strip's left edge. False when the
    // server cannot now (another platform, the strip hidden, covered by a sibling or faded out): Qt
    // paints the strip then.
    bool show(int leftColumn);
    // Qt painted the strip; wholeIntoWindow when it painted all of it into the window's backing store.
    void stripPainted(bool wholeIntoWindow);
    // True while the window shows steps that Qt's backing store does not have.
    bool windowAhead() const { return m_windowAhead; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool canShow() const;
    bool coveredBySibling() const;
    bool pictureFitsStrip(); // false when the server cannot keep one
    void watchExposes();
    void renderAhead(); // renders and uploads the picture's columns from m_rendered to its end

    QWidget& m_strip;
    SurfacePainter m_paintSurface;
    std::unique_ptr<platform::StripPicture> m_picture;
    bool m_unsupported = false; // the server cannot keep a picture of this window
    QPointer<QWindow> m_watched;
    int m_first = 0;    // the surface column that the picture's column 0 shows
    int m_rendered = 0; // the picture's columns [0, m_rendered) are current
    bool m_windowAhead = false;
};

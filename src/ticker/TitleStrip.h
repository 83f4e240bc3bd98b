#pragma once

#include "ticker/ServerScroll.h"
#include "core/Units.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QStaticText>
#include <QWidget>
#include <vector>

// A title or shadow on the strip. Positions and sizes are twips relative to the strip.
struct StripLabel {
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;
    QString caption;
    QString summary; // the item's summary, or why a message is shown (titles only)
    bool visible = false;
    bool badge = false; // the "新" badge of a headline new since the last pass stands before it (titles only)

    // The same caption at the same size, as a shadow takes it from its title.
    void copyCaption(const StripLabel& other)
    {
        caption = other.caption;
        width = other.width;
        height = other.height;
    }
};

// The logo standing before a title.
struct StripLogo {
    qint32 left = 0;
    qint32 top = 0;
    bool visible = false;
};

// The drawing strip of the bar. Its model is one very wide surface that moves left under the bar:
// its left edge (0 or negative) and width in twips, carrying the titles, their shadows and the
// logos. The widget itself is only as wide as the visible part of the bar: it paints
// the items in view from cached text layouts over a gradient canvas. When the strip moves by whole
// pixels, the X server moves a picture of it kept there (ServerScroll); where it cannot, the backing
// store shifts the pixels and only the uncovered column is painted.
class TitleStrip : public QWidget {
    Q_OBJECT
public:
    explicit TitleStrip(QWidget* parent = nullptr);

    qint32 stripLeft() const { return m_left; }
    void setStripLeft(qint32 twips);
    qint32 stripWidth() const { return m_width; }
    void setStripWidth(qint32 twips) { m_width = twips; }

    std::vector<StripLabel> titles;
    std::vector<StripLabel> shadows;
    std::vector<StripLogo> logos;

    // Sets the caption and sizes the label to its text in the title font.
    void setCaption(StripLabel& label, const QString& caption) const;
    // The same with the caption's width in the title font measured already.
    void setCaption(StripLabel& label, const QString& caption, int widthPixels) const;
    void setTitleFont(const QFont& font, const QColor& titleColor, const QColor& shadowColor);
    const QFont& titleFont() const { return m_font; }
    void setLogo(const QPixmap& logo);
    const QPixmap& logo() const { return m_logo; }

    // The part of the bar, in bar pixels, that the widget shows: the bar right of the feed-name
    // panel (while that is shown) and below the coloured top line. Other bar widgets never overlap
    // the strip's widget, so that scrolling can move pixels instead of repainting.
    void setView(int left, int top);
    // The surface the bar's gradient is painted on: the whole bar. At the bar's angle every row has
    // one colour, so this is the strip's background at any offset.
    QImage& backgroundCanvas();

    // Repaints everything after the items changed.
    void contentChanged();
    // Repaints after titles were merged in beyond the view, keeping the prepared text of those in it.
    void titlesMerged();

    // The titles on the strip: its visible ones, in their order (a pass lays them out from index 0).
    int titleCount() const;
    // Where title index stands, in widget coordinates (possibly beyond the widget).
    QRect titleArea(size_t index) const;
    // The title the keyboard is on, framed on the strip, or -1.
    int focusedTitle() const { return m_focused; }
    void setFocusedTitle(int index);
    // Calm mode: the strip stands still and shows only title index, centred in the view, at opacity
    // (0..1); -1 goes back to the moving strip.
    void showCalmTitle(int index, qreal opacity);
    int calmTitle() const { return m_calm; }
    qreal calmOpacity() const { return m_calmOpacity; }
    // Opens title index as a press on it does, for the keyboard and assistive technologies.
    void activateTitle(int index) { Q_EMIT titleActivated(index); }

    // What lies under a point of the widget: a title (in front), a logo, or the bare strip.
    struct Hit {
        enum class Kind { Strip, Title, Logo };
        Kind kind = Kind::Strip;
        int index = -1;
    };
    Hit hitTest(const QPoint& widgetPos) const;

    // Paints size.width() columns of the moving surface, from its pixel column firstColumn on, at the
    // painter's origin, as the strip would show them.
    void paintSurface(QPainter& painter, int firstColumn, QSize size);

Q_SIGNALS:
    // A whole-pixel step went to the screen at once, moved by the X server, without a paint event.
    void stepShown();
    // The titles on the strip changed: a pass laid out or ended, or titles merged in.
    void titlesChanged();
    void titleActivated(int index);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint origin() const; // widget position of the strip's top-left corner
    const QStaticText& layoutOf(const QString& caption);
    // Paints the logos and labels that reach into area (widget coordinates, possibly beyond the widget).
    void paintItems(QPainter& painter, const QRect& area);
    void paintBadge(QPainter& painter, QPoint titleTopLeft, const QRect& area);
    void paintCalmTitle(QPainter& painter);
    void paintFocusFrame(QPainter& painter);
    // The "新" badge in the bar's colours: the title colour around the background's, sized from the
    // title font, made on first use after the font or the colours changed, at ratio device pixels
    // per pixel.
    const QPixmap& badge(qreal ratio);

    qint32 m_left = -30;
    qint32 m_width = 0;
    int m_paintedOffset = 0;
    QPoint m_view;
    QFont m_font;
    QFontMetrics m_metrics{m_font};
    QColor m_titleColor = Qt::white;
    QColor m_shadowColor = Qt::darkGray;
    QPixmap m_logo;
    QPixmap m_badge;
    QImage m_canvas;
    QHash<QString, QStaticText> m_layouts;
    int m_focused = -1;
    int m_calm = -1;
    qreal m_calmOpacity = 1;
    ServerScroll m_server{*this, [this](QPainter& painter, int firstColumn, QSize size) {
        paintSurface(painter, firstColumn, size);
    }};
};

// Placement of titles on the strip, in twips.
constexpr qint32 FirstTitleLead = 7365; // the first title starts this far beyond the screen's right edge
constexpr qint32 TitleGap = 6000;       // between the end of one title and the start of the next
constexpr qint32 LogoLead = 2000;       // the logo stands this far before its title

#include "ticker/TitleStrip.h"

#include <QAccessible>
#include <QBackingStore>
#include <QHelpEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

TitleStrip::TitleStrip(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("titleStrip"));
    m_paintedOffset = twipsToPixels(m_left);
    titles.resize(1);
    shadows.resize(1);
    logos.resize(1);
}

void TitleStrip::setStripLeft(qint32 twips)
{
    m_left = twips;
    const int offset = twipsToPixels(twips);
    const int dx = offset - m_paintedOffset;
    if (dx == 0 || m_calm >= 0) // a calm strip shows its one title wherever the surface stands
        return;
    m_paintedOffset = offset;
    if (m_server.show(m_view.x() - offset)) {
        Q_EMIT stepShown();
        return;
    }
    // Qt's shift would move what its backing store holds, which is behind the window after server steps.
    if (!m_server.windowAhead() && std::abs(dx) < width())
        scroll(dx, 0);
    else
        update();
}

void TitleStrip::setCaption(StripLabel& label, const QString& caption) const
{
    setCaption(label, caption, m_metrics.horizontalAdvance(caption));
}

void TitleStrip::setCaption(StripLabel& label, const QString& caption, int widthPixels) const
{
    label.caption = caption;
    label.width = widthPixels * TwipsPerPixel;
    label.height = m_metrics.height() * TwipsPerPixel;
}

void TitleStrip::setTitleFont(const QFont& font, const QColor& titleColor, const QColor& shadowColor)
{
    m_font = font;
    m_metrics = QFontMetrics(font);
    m_titleColor = titleColor;
    m_shadowColor = shadowColor;
    m_layouts.clear();
    m_badge = QPixmap();
    update();
}

void TitleStrip::setLogo(const QPixmap& logo)
{
    m_logo = logo;
    m_badge = QPixmap(); // it keeps to the room the logo leaves
    update();
}

void TitleStrip::setView(int left, int top)
{
    const QSize bar = parentWidget()->size();
    const QRect view(left, top, bar.width() - left, bar.height() - top);
    if (view == geometry())
        return;
    m_view = view.topLeft();
    setGeometry(view);
    update();
}

QImage& TitleStrip::backgroundCanvas()
{
    const QSize bar = parentWidget()->size().expandedTo(QSize(1, 1));
    if (m_canvas.size() != bar)
        m_canvas = QImage(bar, QImage::Format_RGB32);
    return m_canvas;
}

void TitleStrip::contentChanged()
{
    m_layouts.clear();
    m_badge = QPixmap(); // the background may have changed with the content
    update();
    Q_EMIT titlesChanged();
}

void TitleStrip::titlesMerged()
{
    update();
    Q_EMIT titlesChanged();
}

int TitleStrip::titleCount() const
{
    return int(std::count_if(titles.begin(), titles.end(), [](const StripLabel& title) { return title.visible; }));
}

QRect TitleStrip::titleArea(size_t index) const
{
    const StripLabel& title = titles.at(index);
    const QPoint origin = this->origin();
    if (m_calm >= 0) { // only the calm title is on the strip, centred; the others lie far beyond its left end
        const int width = twipsToPixels(title.width);
        const int left = int(index) == m_calm ? (this->width() - width) / 2 : -width - 0x100000;
        return {left, origin.y() + twipsToPixels(title.top), width, twipsToPixels(title.height)};
    }
    return {origin.x() + twipsToPixels(title.left), origin.y() + twipsToPixels(title.top), twipsToPixels(title.width),
            twipsToPixels(title.height)};
}

void TitleStrip::setFocusedTitle(int index)
{
    if (index == m_focused)
        return;
    m_focused = index;
    update();
    if (index >= 0 && hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
}

namespace {

// The badge's measures in pixels, from the title font: the box is as tall as the title's capitals
// and a little more, its word stands in it as tall as the box leaves room for, and a gap of a third
// of the capitals parts it from the title.
struct BadgeMeasures {
    int capitals = 0;
    int padding = 0;
    int height = 0;
    int gap = 0;
};

BadgeMeasures badgeMeasures(const QFontMetrics& title)
{
    BadgeMeasures m;
    m.capitals = std::max(4, title.capHeight());
    m.padding = std::max(2, (m.capitals + 2) / 5);
    m.height = m.capitals + m.padding;
    m.gap = std::max(3, m.capitals / 3);
    return m;
}

} // namespace

const QPixmap& TitleStrip::badge(qreal ratio)
{
    if (!m_badge.isNull() && m_badge.devicePixelRatio() == ratio)
        return m_badge;
    const BadgeMeasures m = badgeMeasures(m_metrics);
    const QString text = tr("新");
    // The word's ink as tall as the box leaves room for, whatever script it is written in.
    QFont font = m_font;
    font.setBold(true);
    const int inkHeight = m.height - 2 * m.padding;
    font.setPixelSize(inkHeight);
    const int measured = QFontMetrics(font).tightBoundingRect(text).height();
    if (measured > 0)
        font.setPixelSize(std::max(1, inkHeight * inkHeight / measured));
    QRect ink = QFontMetrics(font).tightBoundingRect(text);
    // A logo stands before the title: a longer word keeps to the room between them, with the gap on
    // both sides, in smaller letters.
    const int room = twipsToPixels(LogoLead) - m_logo.width() - 2 * m.gap - 2 * m.padding;
    while (!m_logo.isNull() && ink.width() > room && font.pixelSize() > 1) {
        font.setPixelSize(font.pixelSize() - 1);
        ink = QFontMetrics(font).tightBoundingRect(text);
    }
    const QSize size(ink.width() + 2 * m.padding, m.height);

    const int titlesMiddle = m_view.y() + twipsToPixels(titles.front().top) + m_metrics.height() / 2;
    const int middleRow = std::clamp(titlesMiddle, 0, std::max(0, m_canvas.height() - 1));
    const QColor background = m_canvas.isNull() ? palette().window().color() : m_canvas.pixelColor(0, middleRow);
    // Made at the resolution it is painted at and placed on whole pixels, so that it stays sharp.
    m_badge = QPixmap(size * ratio);
    m_badge.setDevicePixelRatio(ratio);
    m_badge.fill(Qt::transparent);
    QPainter painter(&m_badge);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_titleColor);
    painter.drawRoundedRect(QRect(QPoint(0, 0), size), m.padding, m.padding);
    painter.setFont(font);
    painter.setPen(background);
    painter.drawText(
        QPoint((size.width() - ink.width()) / 2 - ink.left(), (size.height() - ink.height()) / 2 - ink.top()), text);
    return m_badge;
}

QPoint TitleStrip::origin() const { return QPoint(m_paintedOffset, 0) - m_view; }

const QStaticText& TitleStrip::layoutOf(const QString& caption)
{
    auto it = m_layouts.find(caption);
    if (it == m_layouts.end()) {
        QStaticText text(caption);
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        text.prepare(QTransform(), m_font);
        it = m_layouts.insert(caption, text);
    }
    return *it;
}

TitleStrip::Hit TitleStrip::hitTest(const QPoint& widgetPos) const
{
    for (size_t i = 0; i < titles.size(); ++i) {
        if (titles[i].visible && titleArea(i).contains(widgetPos))
            return {Hit::Kind::Title, int(i)};
    }
    const QPoint origin = this->origin();
    for (size_t i = 0; i < logos.size(); ++i) {
        const StripLogo& logo = logos[i];
        const QRect area(QPoint(origin.x() + twipsToPixels(logo.left), origin.y() + twipsToPixels(logo.top)),
                         m_logo.size());
        if (logo.visible && !m_logo.isNull() && area.contains(widgetPos))
            return {Hit::Kind::Logo, int(i)};
    }
    return {};
}

// The strip's tooltip is the bare strip's: over a title its summary popup speaks instead.
bool TitleStrip::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && hitTest(static_cast<QHelpEvent*>(event)->pos()).kind == Hit::Kind::Title) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void TitleStrip::paintEvent(QPaintEvent* event)
{
    const QRect area = event->rect();
    QPainter painter(this);
    if (!m_canvas.isNull())
        painter.drawImage(area.topLeft(), m_canvas, area.translated(m_view));
    else
        painter.fillRect(area, palette().window());
    paintItems(painter, area);

    QBackingStore* store = backingStore();
    const bool intoWindow = store && painter.paintEngine()->paintDevice() == store->paintDevice();
    m_server.stripPainted(intoWindow && QRegion(rect()).subtracted(event->region()).isEmpty());
}

void TitleStrip::paintSurface(QPainter& painter, int firstColumn, QSize size)
{
    const QRect area(firstColumn + origin().x(), 0, size.width(), size.height());
    painter.translate(-area.left(), 0);
    // Every row of the background has one colour; the column where new columns enter the view stands
    // for the whole row, as it does when the backing store shifts the pixels.
    if (!m_canvas.isNull())
        painter.drawImage(area, m_canvas, QRect(m_view.x() + width() - 1, m_view.y(), 1, size.height()));
    else
        painter.fillRect(area, palette().window());
    paintItems(painter, area);
}

void TitleStrip::paintItems(QPainter& painter, const QRect& area)
{
    if (m_calm >= 0) {
        paintCalmTitle(painter);
        return;
    }
    const QPoint origin = this->origin();
    const auto inView = [&](int x, int width) { return x + width >= area.left() && x <= area.right(); };

    if (!m_logo.isNull()) {
        for (const StripLogo& logo : logos) {
            const int x = origin.x() + twipsToPixels(logo.left);
            if (logo.visible && inView(x, m_logo.width()))
                painter.drawPixmap(x, origin.y() + twipsToPixels(logo.top), m_logo);
        }
    }
    painter.setFont(m_font);
    const auto paintLabels = [&](const std::vector<StripLabel>& labels, const QColor& color) {
        painter.setPen(color);
        for (const StripLabel& label : labels) {
            if (!label.visible)
                continue;
            const int x = origin.x() + twipsToPixels(label.left);
            if (!label.caption.isEmpty() && inView(x, twipsToPixels(label.width)))
                painter.drawStaticText(x, origin.y() + twipsToPixels(label.top), layoutOf(label.caption));
            if (label.badge)
                paintBadge(painter, QPoint(x, origin.y() + twipsToPixels(label.top)), area);
        }
    };
    paintLabels(shadows, m_shadowColor);
    paintLabels(titles, m_titleColor);
    paintFocusFrame(painter);
}

// A title's badge stands in the gap before the title at titleTopLeft, where nothing else is drawn,
// centred on the title's capitals; at the resolution of the device painted on, not the widget's: the
// window's backing store, the server's picture or an image the strip is rendered into.
void TitleStrip::paintBadge(QPainter& painter, QPoint titleTopLeft, const QRect& area)
{
    const BadgeMeasures measures = badgeMeasures(m_metrics);
    const QPixmap& mark = badge(painter.paintEngine()->paintDevice()->devicePixelRatioF());
    const QSize size = mark.deviceIndependentSize().toSize();
    const int left = titleTopLeft.x() - measures.gap - size.width();
    if (left + size.width() < area.left() || left > area.right())
        return;
    const int capitalsMiddle = titleTopLeft.y() + m_metrics.ascent() - measures.capitals / 2;
    painter.drawPixmap(left, capitalsMiddle - size.height() / 2, mark);
}

// A frame in the title colour, a little off the text, so that it never hides a letter.
void TitleStrip::paintFocusFrame(QPainter& painter)
{
    if (m_focused < 0 || size_t(m_focused) >= titles.size())
        return;
    painter.setPen(QPen(m_titleColor, 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(titleArea(size_t(m_focused)).adjusted(-4, -2, 4, 2));
}

// The one title of calm mode with its shadow, badge and logo, where titleArea puts it.
void TitleStrip::paintCalmTitle(QPainter& painter)
{
    if (size_t(m_calm) >= titles.size() || !titles[size_t(m_calm)].visible)
        return;
    const StripLabel& title = titles[size_t(m_calm)];
    const QRect place = titleArea(size_t(m_calm));
    painter.setOpacity(m_calmOpacity);
    if (!m_logo.isNull() && size_t(m_calm) < logos.size())
        painter.drawPixmap(place.left() - twipsToPixels(LogoLead),
                           origin().y() + twipsToPixels(logos[size_t(m_calm)].top), m_logo);
    if (title.badge)
        paintBadge(painter, place.topLeft(), rect());
    painter.setFont(m_font);
    if (size_t(m_calm) < shadows.size()) {
        const StripLabel& shadow = shadows[size_t(m_calm)];
        painter.setPen(m_shadowColor);
        painter.drawStaticText(place.left() + twipsToPixels(shadow.left - title.left),
                               place.top() + twipsToPixels(shadow.top - title.top), layoutOf(shadow.caption));
    }
    painter.setPen(m_titleColor);
    painter.drawStaticText(place.topLeft(), layoutOf(title.caption));
    painter.setOpacity(1);
    paintFocusFrame(painter);
}

void TitleStrip::showCalmTitle(int index, qreal opacity)
{
    if (index == m_calm && opacity == m_calmOpacity)
        return;
    m_calm = index;
    m_calmOpacity = opacity;
    update();
}

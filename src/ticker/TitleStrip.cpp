#include "ticker/TitleStrip.h"

#include <QAccessible>
#include <QBackingStore>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

TitleStrip::TitleStrip(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("picDraw"));
    m_paintedOffset = twipsToPixels(m_left);
    Label1.resize(1);
    Label2.resize(1);
    imglogo.resize(1);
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
    label.Caption = caption;
    label.Width = widthPixels * TwipsPerPixel;
    label.Height = m_metrics.height() * TwipsPerPixel;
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
    return int(std::count_if(Label1.begin(), Label1.end(), [](const StripLabel& title) { return title.Visible; }));
}

QRect TitleStrip::titleArea(size_t index) const
{
    const StripLabel& title = Label1.at(index);
    const QPoint origin = this->origin();
    if (m_calm >= 0) { // only the calm title is on the strip, centred; the others lie far beyond its left end
        const int width = twipsToPixels(title.Width);
        const int left = int(index) == m_calm ? (this->width() - width) / 2 : -width - 0x100000;
        return {left, origin.y() + twipsToPixels(title.Top), width, twipsToPixels(title.Height)};
    }
    return {origin.x() + twipsToPixels(title.Left), origin.y() + twipsToPixels(title.Top), twipsToPixels(title.Width),
            twipsToPixels(title.Height)};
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

const QPixmap& TitleStrip::badge()
{
    if (!m_badge.isNull())
        return m_badge;
    QFont font = m_font;
    font.setPointSizeF(std::max(6.0, m_font.pointSizeF() * 0.55));
    font.setBold(true);
    const QFontMetrics metrics(font);
    const QString text = tr("新");
    const int height = metrics.height() + 2;
    const QSize size(metrics.horizontalAdvance(text) + height / 2, height);
    const int titlesMiddle = m_view.y() + twipsToPixels(Label1.front().Top) + m_metrics.height() / 2;
    const int middleRow = std::clamp(titlesMiddle, 0, std::max(0, m_canvas.height() - 1));
    const QColor background = m_canvas.isNull() ? palette().window().color() : m_canvas.pixelColor(0, middleRow);
    const qreal ratio = devicePixelRatioF();
    m_badge = QPixmap(size * ratio);
    m_badge.setDevicePixelRatio(ratio);
    m_badge.fill(Qt::transparent);
    QPainter painter(&m_badge);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_titleColor);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), height / 4.0, height / 4.0);
    painter.setFont(font);
    painter.setPen(background);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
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
    for (size_t i = 0; i < Label1.size(); ++i) {
        if (Label1[i].Visible && titleArea(i).contains(widgetPos))
            return {Hit::Kind::Title, int(i)};
    }
    const QPoint origin = this->origin();
    for (size_t i = 0; i < imglogo.size(); ++i) {
        const StripLogo& logo = imglogo[i];
        const QRect area(QPoint(origin.x() + twipsToPixels(logo.Left), origin.y() + twipsToPixels(logo.Top)),
                         m_logo.size());
        if (logo.Visible && !m_logo.isNull() && area.contains(widgetPos))
            return {Hit::Kind::Logo, int(i)};
    }
    return {};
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
        for (const StripLogo& logo : imglogo) {
            const int x = origin.x() + twipsToPixels(logo.Left);
            if (logo.Visible && inView(x, m_logo.width()))
                painter.drawPixmap(x, origin.y() + twipsToPixels(logo.Top), m_logo);
        }
    }
    painter.setFont(m_font);
    // A title's badge stands in the gap before it, where nothing else is drawn.
    const auto paintBadge = [&](const StripLabel& title, int x) {
        const QPixmap& mark = badge();
        const QSize size = mark.deviceIndependentSize().toSize();
        const int left = x - BadgeGapPixels - size.width();
        const int top = origin.y() + twipsToPixels(title.Top) + (twipsToPixels(title.Height) - size.height()) / 2;
        if (inView(left, size.width()))
            painter.drawPixmap(left, top, mark);
    };
    const auto paintLabels = [&](const std::vector<StripLabel>& labels, const QColor& color) {
        painter.setPen(color);
        for (const StripLabel& label : labels) {
            if (!label.Visible)
                continue;
            const int x = origin.x() + twipsToPixels(label.Left);
            if (!label.Caption.isEmpty() && inView(x, twipsToPixels(label.Width)))
                painter.drawStaticText(x, origin.y() + twipsToPixels(label.Top), layoutOf(label.Caption));
            if (label.Badge)
                paintBadge(label, x);
        }
    };
    paintLabels(Label2, m_shadowColor);
    paintLabels(Label1, m_titleColor);
    paintFocusFrame(painter);
}

// A frame in the title colour, a little off the text, so that it never hides a letter.
void TitleStrip::paintFocusFrame(QPainter& painter)
{
    if (m_focused < 0 || size_t(m_focused) >= Label1.size())
        return;
    painter.setPen(QPen(m_titleColor, 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(titleArea(size_t(m_focused)).adjusted(-4, -2, 4, 2));
}

// The one title of calm mode with its shadow, badge and logo, where titleArea puts it.
void TitleStrip::paintCalmTitle(QPainter& painter)
{
    if (size_t(m_calm) >= Label1.size() || !Label1[size_t(m_calm)].Visible)
        return;
    const StripLabel& title = Label1[size_t(m_calm)];
    const QRect place = titleArea(size_t(m_calm));
    painter.setOpacity(m_calmOpacity);
    if (!m_logo.isNull() && size_t(m_calm) < imglogo.size())
        painter.drawPixmap(place.left() - twipsToPixels(LogoLead),
                           origin().y() + twipsToPixels(imglogo[size_t(m_calm)].Top), m_logo);
    if (title.Badge) {
        const QPixmap& mark = badge();
        const QSize size = mark.deviceIndependentSize().toSize();
        painter.drawPixmap(place.left() - BadgeGapPixels - size.width(), place.center().y() - size.height() / 2, mark);
    }
    painter.setFont(m_font);
    if (size_t(m_calm) < Label2.size()) {
        const StripLabel& shadow = Label2[size_t(m_calm)];
        painter.setPen(m_shadowColor);
        painter.drawStaticText(place.left() + twipsToPixels(shadow.Left - title.Left),
                               place.top() + twipsToPixels(shadow.Top - title.Top), layoutOf(shadow.Caption));
    }
    painter.setPen(m_titleColor);
    painter.drawStaticText(place.topLeft(), layoutOf(title.Caption));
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

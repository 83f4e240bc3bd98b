/*
 * Paints a two-colour linear gradient into an image by sweeping a one-pixel line, laid across the
 * gradient's direction, over the whole area one pixel at a time. paintLines builds that line,
 * moves it just outside the image on the side where the sweep begins, and steps it until both ends
 * have left the far side; blendColors then gives each line its own colour. Colours are packed with
 * red in the low byte. A negative value whose low 31 bits are 0..24 is replaced by the desktop's
 * colour for that index before painting.
 */
#include "ticker/GradientPainter.h"

#include "core/BgrColor.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <array>
#include <cmath>

namespace {

struct PointF {
    float x;
    float y;
};

struct Point {
    qint32 x;
    qint32 y;
};

// Round to nearest, halves to the even neighbour (the default floating-point rounding mode).
qint32 roundEven(double value) { return qint32(std::nearbyint(value)); }

// Gives zero instead of dividing by zero; blendColors only ever passes a count of at least 2.
double safeDivide(double numerator, double denominator) { return denominator == 0 ? 0.0 : numerator / denominator; }

// Turns point about centre by angle degrees; theta is that angle in radians.
void rotatePoint(const PointF& centre, PointF& point, float angle)
{
    const float theta = float(angle * 0.0174532925199433);
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    point.x = centre.x + dx * std::cos(theta) + dy * std::sin(theta);
    point.y = centre.y + dy * std::cos(theta) - dx * std::sin(theta);
}

// The desktop's colours for the classic system-colour indices 0..24.
qint32 systemColor(int index)
{
    struct Role {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    static constexpr Role roles[25] = {
        {QPalette::Active, QPalette::Mid},          {QPalette::Active, QPalette::Dark},
        {QPalette::Active, QPalette::Highlight},    {QPalette::Inactive, QPalette::Mid},
        {QPalette::Active, QPalette::Window},       {QPalette::Active, QPalette::Base},
        {QPalette::Active, QPalette::Shadow},       {QPalette::Active, QPalette::WindowText},
        {QPalette::Active, QPalette::Text},         {QPalette::Active, QPalette::HighlightedText},
        {QPalette::Active, QPalette::Window},       {QPalette::Inactive, QPalette::Window},
        {QPalette::Active, QPalette::Dark},         {QPalette::Active, QPalette::Highlight},
        {QPalette::Active, QPalette::HighlightedText}, {QPalette::Active, QPalette::Button},
        {QPalette::Active, QPalette::Dark},         {QPalette::Disabled, QPalette::Text},
        {QPalette::Active, QPalette::ButtonText},   {QPalette::Inactive, QPalette::Text},
        {QPalette::Active, QPalette::Light},        {QPalette::Active, QPalette::Shadow},
        {QPalette::Active, QPalette::Midlight},     {QPalette::Active, QPalette::ToolTipText},
        {QPalette::Active, QPalette::ToolTipBase},
    };
    const QColor c = QApplication::palette().color(roles[index].group, roles[index].role);
    // Packs the colour with red in the low byte, the same form the painter's colours use.
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

qint32 translateSystemColor(qint32 color)
{
    // Example: 0x80000005 is negative and its index is 5, so it becomes the Active Base colour;
    // 0x80000019 (index 25) and every non-negative value are kept as given.
    const quint32 index = quint32(color) & 0x7FFFFFFFu;
    return (color < 0 && index <= 24) ? systemColor(int(index)) : color;
}

// Maps any angle into [0, 360): -90 becomes -90 - 360 * floor(-0.25) = 270.
float normalisedAngle(float degrees) { return float(degrees - 360.0 * std::floor(degrees / 360.0)); }

} // namespace

GradientPainter::GradientPainter(float angle) : m_angle(normalisedAngle(angle)) {}

qint32 GradientPainter::startColor() const { return m_startColor; }
void GradientPainter::setStartColor(qint32 color) { m_startColor = translateSystemColor(color); }
qint32 GradientPainter::endColor() const { return m_endColor; }
void GradientPainter::setEndColor(qint32 color) { m_endColor = translateSystemColor(color); }
float GradientPainter::angle() const { return m_angle; }
void GradientPainter::setAngle(float degrees) { m_angle = normalisedAngle(degrees); }

bool GradientPainter::paint(QImage& target) const { return paint(target, m_startColor, m_endColor, m_angle); }

bool GradientPainter::paint(QImage& target, qint32 startColor, qint32 endColor, float angle)
{
    const qint32 width = target.width();
    const qint32 height = target.height();
    if (width <= 1 || height <= 1)
        return false;
    QPainter painter(&target);
    return paintLines(painter, width, height, translateSystemColor(startColor), translateSystemColor(endColor),
                      normalisedAngle(angle))
        > 0;
}

qint32 GradientPainter::blendColors(qint32 from, qint32 to, qint32 steps, std::vector<qint32>& colors)
{
    // Fewer than two steps still yields the two end colours, so front() and back() below always
    // exist.
    steps = std::max(steps, 2);
    const auto channels = [](qint32 c) {
        return std::array<qint32, 3>{c & 0xFF, (c & 0xFF00) / 256, (c & 0xFF0000) / 65536};
    };
    const auto first = channels(from);
    const auto last = channels(to);
    std::array<float, 3> increment{};
    // The increment is the difference divided by steps. Example: red 0 to red 255 over 4 steps
    // gives an increment of 63.75, so the colours are 0, 64, 128 (127.5 rounds to even) and then
    // the fixed end 255.
    for (int k = 0; k < 3; ++k)
        increment[k] = float(safeDivide(last[k] - first[k], steps));

    colors.assign(size_t(steps), 0);
    colors.front() = from;
    colors.back() = to;
    for (qint32 i = 1; i <= steps - 2; ++i) {
        std::array<qint32, 3> c{};
        for (int k = 0; k < 3; ++k)
            c[k] = roundEven(float(i * increment[k] + float(first[k])));
        colors[size_t(i)] = c[0] + 256 * c[1] + 65536 * c[2];
    }
    return steps;
}

qint32 GradientPainter::paintLines(QPainter& painter, qint32 width, qint32 height, qint32 startColor, qint32 endColor,
                                   float angle)
{
    // r is half the diagonal of a square on the longer side, plus a pixel, so the rotated line
    // still spans the whole image at any angle.
    const PointF centre{std::floor(float(width) / 2), std::floor(float(height) / 2)};
    const float side = float(width > height ? width : height);
    const float r = (std::sqrt(side * side + side * side) + 2) / 2;
    PointF lineStart{centre.x - r, centre.y};
    PointF lineEnd{centre.x + r, centre.y};
    // The line is turned a quarter turn past the gradient's angle so that it lies across the
    // gradient and sweeps along it.
    const float turn = float((angle + 90.0) - 360.0 * std::floor((angle + 90.0) / 360.0));
    rotatePoint(centre, lineStart, turn);
    rotatePoint(centre, lineEnd, turn);

    // Where the sweep starts, which way it steps, and when it has left the area.
    const bool steep = std::fabs(lineStart.y - lineEnd.y) >= std::fabs(lineStart.x - lineEnd.x);
    float offsetX = 0;
    float offsetY = 0;
    qint16 stepX = 0;
    qint16 stepY = 0;
    const bool fromLeftOrBottom = angle >= 0 && angle <= 90;
    // A line nearer to vertical sweeps sideways, and one nearer to horizontal sweeps up or down.
    // The offset puts the line just beyond the edge where the sweep starts: with stepX = 1, its
    // rightmost end lands at x = 0.
    if (steep) {
        if (fromLeftOrBottom || angle > 270) {
            offsetX = -std::max(lineStart.x, lineEnd.x);
            stepX = 1;
        } else {
            offsetX = float(double(width) - double(std::min(lineStart.x, lineEnd.x)));
            stepX = -1;
        }
    } else if (angle >= 0 && angle <= 180) {
        offsetY = float(double(height) - double(std::min(lineStart.y, lineEnd.y)));
        stepY = -1;
    } else {
        offsetY = -std::max(lineStart.y, lineEnd.y);
        stepY = 1;
    }
    const auto done = [&](const Point& p, const Point& q) {
        if (stepX > 0)
            return p.x > width && q.x > width;
        if (stepX < 0)
            return p.x < 0 && q.x < 0;
        if (stepY > 0)
            return p.y > height && q.y > height;
        return p.y < 0 && q.y < 0;
    };

    std::vector<Point> points;
    points.reserve(1000);
    points.push_back({roundEven(offsetX + lineStart.x), roundEven(offsetY + lineStart.y)});
    points.push_back({roundEven(offsetX + lineEnd.x), roundEven(offsetY + lineEnd.y)});
    // Points alternate between line starts and line ends, and each new point copies the one two
    // places back, moved one step. The sweep stops when the two newest points are both past the
    // far edge, which can leave a final start without an end.
    do {
        const Point& back = points[points.size() - 2];
        points.push_back({back.x + stepX, back.y + stepY});
    } while (!done(points[points.size() - 1], points[points.size() - 2]));

    const qint32 n = qint32(points.size());
    std::vector<qint32> colors;
    // One colour is made for each complete line. Example: 7 points give round(3.5) = 4 colours,
    // and lines at k = 0, 2 and 4 use colours 0 to 2; the odd point is never drawn.
    blendColors(startColor, endColor, roundEven(n / 2.0), colors);

    // With antialiasing off and a pen width of 0 (a one-pixel cosmetic pen), each line sets whole
    // pixels in a single colour.
    painter.setRenderHint(QPainter::Antialiasing, false);
    qint32 k = 0;
    for (; k <= n - 2; k += 2) {
        painter.setPen(QPen(QColor::fromRgb(bgrToRgb(colors[size_t(k / 2)])), 0));
        painter.drawLine(points[size_t(k)].x, points[size_t(k)].y, points[size_t(k + 1)].x, points[size_t(k + 1)].y);
    }
    // k ends as the number of line ends drawn. It is at least 2, since a sweep always holds three
    // points or more.
    return k;
}

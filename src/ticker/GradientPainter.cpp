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
    float X;
    float Y;
};

struct Point {
    qint32 X;
    qint32 Y;
};

// Round to nearest, halves to the even neighbour (the default floating-point rounding mode).
qint32 roundEven(double value) { return qint32(std::nearbyint(value)); }

double SafeDivide(double numerator, double denominator)
{
    return denominator == 0 ? 0.0 : numerator / denominator;
}

void RotatePoint(const PointF& centre, PointF& point, float angle)
{
    const float theta = float(angle * 0.0174532925199433);
    const float dx = point.X - centre.X;
    const float dy = point.Y - centre.Y;
    point.X = centre.X + dx * std::cos(theta) + dy * std::sin(theta);
    point.Y = centre.Y + dy * std::cos(theta) - dx * std::sin(theta);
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
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

qint32 translateSystemColor(qint32 color)
{
    const quint32 index = quint32(color) & 0x7FFFFFFFu;
    return (color < 0 && index <= 24) ? systemColor(int(index)) : color;
}

float normalisedAngle(float degrees) { return float(degrees - 360.0 * std::floor(degrees / 360.0)); }

} // namespace

GradientPainter::GradientPainter(float angle) : m_angle(normalisedAngle(angle)) {}

qint32 GradientPainter::Color1() const { return m_color1; }
void GradientPainter::setColor1(qint32 color) { m_color1 = translateSystemColor(color); }
qint32 GradientPainter::Color2() const { return m_color2; }
void GradientPainter::setColor2(qint32 color) { m_color2 = translateSystemColor(color); }
float GradientPainter::Angle() const { return m_angle; }
void GradientPainter::setAngle(float degrees) { m_angle = normalisedAngle(degrees); }

bool GradientPainter::Draw(QImage& target) const { return Draw(target, Color1(), Color2(), Angle()); }

bool GradientPainter::Draw(QImage& target, qint32 color1, qint32 color2, float angle)
{
    const qint32 width = target.width();
    const qint32 height = target.height();
    if (width <= 1 || height <= 1)
        return false;
    QPainter painter(&target);
    return PaintGradient(painter, width, height, translateSystemColor(color1), translateSystemColor(color2),
                         normalisedAngle(angle))
        > 0;
}

qint32 GradientPainter::BlendColors(qint32 Color1, qint32 Color2, qint32 Steps, std::vector<qint32>& colors)
{
    Steps = std::max(Steps, 2);
    const auto channels = [](qint32 c) {
        return std::array<qint32, 3>{c & 0xFF, (c & 0xFF00) / 256, (c & 0xFF0000) / 65536};
    };
    const auto first = channels(Color1);
    const auto last = channels(Color2);
    std::array<float, 3> increment{};
    for (int k = 0; k < 3; ++k)
        increment[k] = float(SafeDivide(last[k] - first[k], Steps));

    colors.assign(size_t(Steps), 0);
    colors.front() = Color1;
    colors.back() = Color2;
    for (qint32 i = 1; i <= Steps - 2; ++i) {
        std::array<qint32, 3> c{};
        for (int k = 0; k < 3; ++k)
            c[k] = roundEven(float(i * increment[k] + float(first[k])));
        colors[size_t(i)] = c[0] + 256 * c[1] + 65536 * c[2];
    }
    return Steps;
}

qint32 GradientPainter::PaintGradient(QPainter& painter, qint32 W, qint32 H, qint32 color1, qint32 color2, float angle)
{
    const PointF C{std::floor(float(W) / 2), std::floor(float(H) / 2)};
    const float L = float(W > H ? W : H);
    const float r = (std::sqrt(L * L + L * L) + 2) / 2;
    PointF A{C.X - r, C.Y};
    PointF B{C.X + r, C.Y};
    const float turn = float((angle + 90.0) - 360.0 * std::floor((angle + 90.0) / 360.0));
    RotatePoint(C, A, turn);
    RotatePoint(C, B, turn);

    // Where the sweep starts, which way it steps, and when it has left the area.
    const bool steep = std::fabs(A.Y - B.Y) >= std::fabs(A.X - B.X);
    float offsetX = 0;
    float offsetY = 0;
    qint16 stepX = 0;
    qint16 stepY = 0;
    const bool fromLeftOrBottom = angle >= 0 && angle <= 90;
    if (steep) {
        if (fromLeftOrBottom || angle > 270) {
            offsetX = -std::max(A.X, B.X);
            stepX = 1;
        } else {
            offsetX = float(double(W) - double(std::min(A.X, B.X)));
            stepX = -1;
        }
    } else if (angle >= 0 && angle <= 180) {
        offsetY = float(double(H) - double(std::min(A.Y, B.Y)));
        stepY = -1;
    } else {
        offsetY = -std::max(A.Y, B.Y);
        stepY = 1;
    }
    const auto done = [&](const Point& p, const Point& q) {
        if (stepX > 0)
            return p.X > W && q.X > W;
        if (stepX < 0)
            return p.X < 0 && q.X < 0;
        if (stepY > 0)
            return p.Y > H && q.Y > H;
        return p.Y < 0 && q.Y < 0;
    };

    std::vector<Point> points;
    points.reserve(1000);
    points.push_back({roundEven(offsetX + A.X), roundEven(offsetY + A.Y)});
    points.push_back({roundEven(offsetX + B.X), roundEven(offsetY + B.Y)});
    do {
        const Point& back = points[points.size() - 2];
        points.push_back({back.X + stepX, back.Y + stepY});
    } while (!done(points[points.size() - 1], points[points.size() - 2]));

    const qint32 n = qint32(points.size());
    std::vector<qint32> colors;
    BlendColors(color1, color2, roundEven(n / 2.0), colors);

    painter.setRenderHint(QPainter::Antialiasing, false);
    qint32 k = 0;
    for (; k <= n - 2; k += 2) {
        painter.setPen(QPen(QColor::fromRgb(bgrToRgb(colors[size_t(k / 2)])), 0));
        painter.drawLine(points[size_t(k)].X, points[size_t(k)].Y, points[size_t(k + 1)].X, points[size_t(k + 1)].Y);
    }
    return k;
}

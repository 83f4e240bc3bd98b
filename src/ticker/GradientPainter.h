#pragma once

#include <QtGlobal>
#include <vector>

class QImage;
class QPainter;

// Paints a linear two-colour gradient at any angle over a whole surface, as parallel one-pixel lines,
// each in its own colour. The static paint takes its colours and angle as arguments; a painter object
// keeps its own two colours and angle, which its paint uses.
class GradientPainter {
public:
    explicit GradientPainter(float angle = 0);

    // Paints over the whole image from startColor to endColor (system-colour references resolved) at
    // angle degrees (normalised); false (and nothing painted) when it is 1 pixel or less either way.
    static bool paint(QImage& target, qint32 startColor, qint32 endColor, float angle);
    // paint with this painter's colours and angle.
    bool paint(QImage& target) const;

    // Fills colors with max(steps, 2) entries from `from` to `to` and returns that count. The
    // increment divides by steps, not steps - 1, so the last step is twice the others.
    static qint32 blendColors(qint32 from, qint32 to, qint32 steps, std::vector<qint32>& colors);

    qint32 startColor() const;
    // A system-colour reference (0x80000000 + index, index <= 24) stores the current system colour.
    void setStartColor(qint32 color);
    qint32 endColor() const;
    void setEndColor(qint32 color);
    float angle() const;
    // Stored normalised to [0, 360).
    void setAngle(float degrees);

private:
    qint32 m_startColor = 0;
    qint32 m_endColor = 0;
    float m_angle = 0;

    // Paints the gradient as lines of one colour each; the number of line ends drawn.
    static qint32 paintLines(QPainter& painter, qint32 width, qint32 height, qint32 startColor, qint32 endColor,
                             float angle);
};

#pragma once

#include <QtGlobal>
#include <vector>

class QImage;
class QPainter;

// Paints a linear two-colour gradient at any angle over a whole surface, as parallel one-pixel lines,
// each in its own colour. The static Draw takes its colours and angle as arguments; a painter object
// keeps its own two colours and angle, which its Draw uses.
class GradientPainter {
public:
    explicit GradientPainter(float angle = 0);

    // Paints over the whole image from color1 to color2 (system-colour references resolved) at angle
    // degrees (normalised); false (and nothing painted) when it is 1 pixel or less either way.
    static bool Draw(QImage& target, qint32 color1, qint32 color2, float angle);
    // Draw with this painter's colours and angle.
    bool Draw(QImage& target) const;

    // Fills colors with max(Steps, 2) entries from Color1 to Color2 and returns that count. The
    // increment divides by Steps, not Steps - 1, so the last step is twice the others.
    static qint32 BlendColors(qint32 Color1, qint32 Color2, qint32 Steps, std::vector<qint32>& colors);

    qint32 Color1() const;
    // A system-colour reference (0x80000000 + index, index <= 24) stores the current system colour.
    void setColor1(qint32 color);
    qint32 Color2() const;
    void setColor2(qint32 color);
    float Angle() const;
    // Stored normalised to [0, 360).
    void setAngle(float degrees);

private:
    qint32 m_color1 = 0;
    qint32 m_color2 = 0;
    float m_angle = 0;

    static qint32 PaintGradient(QPainter& painter, qint32 width, qint32 height, qint32 color1, qint32 color2,
                                float angle);
};

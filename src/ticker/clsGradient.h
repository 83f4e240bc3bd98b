#pragma once

#include <QtGlobal>
#include <vector>

class QImage;
class QPainter;

// Paints a linear two-colour gradient at any angle over a whole surface, as parallel one-pixel lines,
// each in its own colour. The static Draw takes its colours and angle as arguments, so a caller
// paints with any colours without touching shared state. The properties of a painter object are
// not per painter: they are the shared GradientColor1, GradientColor2 and GradientAngle, so every
// painter (and every other reader) sees the same values. Creating a painter resets them to the
// configured Color1, Color2 and the default angle.
class clsGradient {
public:
    clsGradient();

    // Paints over the whole image from color1 to color2 (system-colour references resolved) at angle
    // degrees (normalised); false (and nothing painted) when it is 1 pixel or less either way.
    static bool Draw(QImage& target, qint32 color1, qint32 color2, float angle);
    // Draw with the shared colours and angle.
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
    static qint32 PaintGradient(QPainter& painter, qint32 width, qint32 height, qint32 color1, qint32 color2,
                                float angle);
};

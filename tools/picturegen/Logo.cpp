/*
 * Draws the two-colour logo badge with a word centred on each half. A navy rounded badge is filled
 * over the full width. Then, clipped to the first 46 pixels, the same rounded shape is filled red,
 * so the left half keeps rounded outer corners and a straight seam. With antialiasing left off,
 * every badge pixel is fully opaque or untouched.
 */
#include "Logo.h"

#include <QFont>
#include <QPainter>

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 18;
constexpr int kSplit = 46;

void drawWord(QPainter &p, const QRect &box, const QString &word)
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(12);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, word);
}

} // namespace

namespace Logo {

QImage draw()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // No antialiasing on the badge: its rim must be cut hard. The text blends only against the badge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1B, 0x2A, 0x49));
    p.drawRoundedRect(QRect(0, 0, kWidth, kHeight), 4, 4);
    // The clip keeps the red repaint to columns 0 to 45. Clipping is switched off again before the
    // text, so the second word is not cut away.
    p.setClipRect(0, 0, kSplit, kHeight);
    p.setBrush(QColor(0xD7, 0x26, 0x3D));
    p.drawRoundedRect(QRect(0, 0, kWidth, kHeight), 4, 4);
    p.setClipping(false);
    // The halves are 46 and 50 pixels wide, and each word is centred in its own half.
    drawWord(p, QRect(0, 0, kSplit, kHeight), QStringLiteral("VOXA"));
    drawWord(p, QRect(kSplit, 0, kWidth - kSplit, kHeight), QStringLiteral("NEWS"));
    // end() finishes painting before the image is returned.
    p.end();
    return image;
}

} // namespace Logo

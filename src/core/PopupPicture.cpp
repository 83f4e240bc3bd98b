/*
 * Chooses colour-key mode from the fade and opacity settings, and names the background picture
 * file that suits that mode.
 */
#include "core/PopupPicture.h"

#include "core/Seams.h"
#include "core/Settings.h"

bool colourKeyMode() { return colourKeyMode(settings().summaryFades, settings().summaryOpacity); }

bool colourKeyMode(bool fades, qint16 opacity) { return !fades && opacity == 255; }

QString numberedBackPicture(int n)
{
    const QString extension = colourKeyMode() ? QStringLiteral("png") : QStringLiteral("jpg");
    // For n = 3 in colour-key mode this gives "BackPic/BackPic 3.png" in the data folder.
    return seams::dataFile(QStringLiteral("BackPic/BackPic %1.%2").arg(n).arg(extension));
}

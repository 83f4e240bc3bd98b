#include "core/PopupPicture.h"

#include "core/Seams.h"
#include "core/Settings.h"

bool ColourKeyMode() { return ColourKeyMode(settings().Itra2, settings().Dtra2); }

bool ColourKeyMode(bool fades, qint16 opacity) { return !fades && opacity == 255; }

QString numberedBackPicture(int n)
{
    const QString extension = ColourKeyMode() ? QStringLiteral("png") : QStringLiteral("jpg");
    return seams::dataFile(QStringLiteral("BackPic/BackPic %1.%2").arg(n).arg(extension));
}

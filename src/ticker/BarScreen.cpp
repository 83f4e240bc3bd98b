/*
 * Picks the bar's screen by matching the saved screen name against the connected screens, and
 * gives that screen's size in twips.
 */
#include "ticker/BarScreen.h"

#include "core/Settings.h"
#include "core/Units.h"

#include <QGuiApplication>
#include <QScreen>

QScreen* barScreen()
{
    const QString chosen = settings().screenName;
    // An empty name skips the search and falls back to the primary screen, as does a name that no
    // connected screen carries.
    if (!chosen.isEmpty()) {
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == chosen)
                return screen;
    }
    return QGuiApplication::primaryScreen();
}

QRect barScreenGeometry() { return barScreen()->geometry(); }
qint32 screenWidthTwips() { return barScreenGeometry().width() * TwipsPerPixel; }
qint32 screenHeightTwips() { return barScreenGeometry().height() * TwipsPerPixel; }

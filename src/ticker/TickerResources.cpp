/*
 * Registers the ticker's image resources once, on first need, and builds the hand cursor from one
 * of them.
 */
#include "ticker/TickerResources.h"

#include <QCursor>
#include <QPixmap>

// Outside any namespace, as the resource initialiser must be.
static void registerTickerImages() { Q_INIT_RESOURCE(ticker_images); }

void initTickerResources()
{
    static const bool done = [] {
        registerTickerImages();
        return true;
    }();
    Q_UNUSED(done);
}

const QCursor& handCursor()
{
    // The images must be registered before the cursor's picture is read from them.
    initTickerResources();
    static const QCursor hand(QPixmap(QStringLiteral(":/ticker/hand.png")), 6, 2);
    return hand;
}

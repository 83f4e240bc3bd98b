/*
 * Collapses the desktop's screen signals into a single changed() signal. Each signal restarts a
 * single-shot 200 ms timer, so changed() fires once the burst has been quiet for that long.
 */
#include "ticker/ScreenWatch.h"

#include <QGuiApplication>
#include <QScreen>

ScreenWatch::ScreenWatch(QObject* parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &ScreenWatch::changed);
    const auto settle = [this] { m_settle.start(); };
    auto* app = qGuiApp;
    // Without a GUI application nothing is watched, and changed() never fires.
    if (!app)
        return;
    // A screen added later is watched as well.
    connect(app, &QGuiApplication::screenAdded, this, [this, settle](QScreen* screen) {
        watchScreen(screen);
        settle();
    });
    connect(app, &QGuiApplication::screenRemoved, this, settle);
    connect(app, &QGuiApplication::primaryScreenChanged, this, settle);
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
}

// Not its available geometry: that follows the bar's own reservation, and would answer every
// re-dock with another.
void ScreenWatch::watchScreen(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, &m_settle, qOverload<>(&QTimer::start));
    connect(screen, &QScreen::logicalDotsPerInchChanged, &m_settle, qOverload<>(&QTimer::start));
}

#pragma once

#include <QObject>
#include <QTimer>

class QScreen;

// Tells when the desktop's monitors change: a screen's size, place or scale, a monitor added or
// removed, another primary. A change arrives as a burst of signals (the X server reports each output
// and each monitor on its own), so changed() comes once, shortly after the burst. A steady desktop
// costs nothing: no timer runs until a signal arrives.
class ScreenWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int SettleMs = 200;

    explicit ScreenWatch(QObject* parent = nullptr);

Q_SIGNALS:
    void changed();

private:
    void watchScreen(QScreen* screen);

    QTimer m_settle;
};

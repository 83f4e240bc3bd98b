#pragma once

#include <QLabel>

// A picture button of the bar's two panels. A left click on it (watched by BarPointer), its
// accessible press action and the keyboard all end in click(), so every way of pressing it runs the
// same handler.
class BarButton : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();
};

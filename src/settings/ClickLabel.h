#pragma once

#include <QLabel>

// A label that reports a left click: the dialog's colour boxes, font samples, picture previews and
// links are all clicked like buttons.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

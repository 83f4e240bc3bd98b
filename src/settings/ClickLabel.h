#pragma once

#include <QLabel>

// A label that reports a left click: the dialog's colour boxes, font samples, picture previews and
// links are all clicked like buttons, and like buttons Tab reaches them and Space or Enter clicks them.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);
    ClickLabel(const QString& text, QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

#pragma once

#include <QImage>
#include <QWidget>

// A panel of the bar whose background is a gradient painted once into a canvas of its size and then
// shown from it (the feed-name panel and the control panel).
class GradientPanel : public QWidget {
    Q_OBJECT
public:
    explicit GradientPanel(const QString& objectName, QWidget* parent = nullptr);

    // The canvas at the panel's current size, to paint the gradient on; call update() after.
    QImage& canvas();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_canvas;
};

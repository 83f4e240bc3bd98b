// The Wayland tests' window, run by scripts/lib/wayland_test.sh: a bar of its own across the top of
// the monitor (40 pixels high, not reserving its strip), docked through the platform layer as the
// program's bar is, that prints each pointer event Qt hands it, one line each, until it is killed:
//   press|release|double left|middle|right    wheel ANGLE (Qt's units, 120 a step)
//   wayland_dock [through]   through: click-through, every press goes to what lies below.
#include "platform/Platform.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <cstdio>
#include <cstring>

namespace {

const char* buttonName(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return "left";
    case Qt::MiddleButton:
        return "middle";
    case Qt::RightButton:
        return "right";
    default:
        return "other";
    }
}

class PointerLog : public QWidget {
protected:
    void mousePressEvent(QMouseEvent* event) override { print("press", event); }
    void mouseReleaseEvent(QMouseEvent* event) override { print("release", event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { print("double", event); }
    void wheelEvent(QWheelEvent* event) override
    {
        std::printf("wheel %d\n", event->angleDelta().y());
        std::fflush(stdout);
    }

private:
    static void print(const char* what, const QMouseEvent* event)
    {
        std::printf("%s %s\n", what, buttonName(event->button()));
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    platform::configureDisplayConnection();
    QApplication app(argc, argv);
    PointerLog bar;
    bar.setAutoFillBackground(true);
    bar.setPalette(QPalette(Qt::darkBlue));
    bar.setGeometry(0, 0, 1920, 40);
    platform::prepareDockWindow(&bar);
    bar.show();
    platform::setInputTransparent(&bar, argc > 1 && std::strcmp(argv[1], "through") == 0);
    std::printf("docked %s\n", qPrintable(platform::nativeInterface().name()));
    std::fflush(stdout);
    return QApplication::exec();
}

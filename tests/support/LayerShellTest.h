#pragma once

// The program's docking on the layer shell (WaylandInterface), connected to a fake compositor in a
// runtime folder of its own, with a top bar that reserves its strip; and a way to wait for what the
// compositor sees.

#include "platform/WaylandDisplay.h"
#include "platform/WaylandInterface.h"
#include "support/FakeCompositor.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>


// Two monitors side by side. Qt's offscreen screen has no name (nor the size of either), so the bar's
// surface goes to the monitor that holds the bar's centre (FAKE-1) or, when only one is left, to that one.
const QRect LeftMonitor(0, 0, 1920, 1080);
const QRect RightMonitor(1920, 0, 1920, 1080);
const QRect BarGeometry(0, 0, 1920, 40);

inline std::string describe(const std::vector<FakeLayerSurface>& surfaces)
{
    std::string text = "layer surfaces:";
    for (const FakeLayerSurface& s : surfaces) {
        text += QStringLiteral(" [on '%1'%2, zone %3, %4 buffers %5x%6%7%8]")
                    .arg(s.output, s.configured ? QStringLiteral(", configured") : QString())
                    .arg(s.zone)
                    .arg(s.buffers)
                    .arg(s.bufferSize.width())
                    .arg(s.bufferSize.height())
                    .arg(s.closed ? QStringLiteral(", closed") : QString(),
                         s.destroyed ? QStringLiteral(", destroyed") : QString())
                    .toStdString();
    }
    return text;
}

// Shows the bar on output as a top bar reserving its strip: configured, given a buffer of its size.
inline bool showsBar(const FakeLayerSurface& surface, const QString& output)
{
    return surface.output == output && surface.configured && surface.buffers > 0
        && surface.bufferSize == BarGeometry.size() && surface.zone == BarGeometry.height() && !surface.closed
        && !surface.destroyed;
}

class LayerShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        compositor = std::make_unique<FakeCompositor>();
        ASSERT_FALSE(compositor->socketName().isEmpty());
        qputenv("WAYLAND_DISPLAY", compositor->socketName().toLocal8Bit());
    }

    void TearDown() override
    {
        bar.reset();
        docking.reset(); // the client leaves before the compositor ends
        compositor.reset();
        qunsetenv("WAYLAND_DISPLAY");
        if (savedRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }

    void showBar()
    {
        std::unique_ptr<platform::WaylandDisplay> display = platform::WaylandDisplay::connect();
        ASSERT_TRUE(display && display->hasLayerShell());
        docking = std::make_unique<platform::WaylandInterface>(std::move(display));
        bar = std::make_unique<QWidget>();
        bar->setGeometry(BarGeometry);
        docking->prepareDockWindow(bar.get());
        docking->reserveScreenEdge(bar.get(), platform::ScreenEdge::Top, BarGeometry);
        bar->show();
    }

    // Runs the event loop until the compositor's records satisfy check, woken by each change they see;
    // false if they do not within 5 seconds.
    bool eventually(const std::function<bool(const std::vector<FakeLayerSurface>&)>& check)
    {
        const auto holds = [&] { return check(compositor->layerSurfaces()); };
        QEventLoop loop;
        QSocketNotifier changed(compositor->changeFd(), QSocketNotifier::Read);
        QObject::connect(&changed, &QSocketNotifier::activated, &loop, [&] {
            compositor->changeSeen();
            if (holds())
                loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        if (!holds())
            loop.exec();
        return holds();
    }

    void expectBarShownOn(const QString& output)
    {
        ASSERT_TRUE(eventually([&](const auto& surfaces) {
            return surfaces.size() == 1 && showsBar(surfaces[0], output);
        })) << describe(compositor->layerSurfaces());
    }

    QTemporaryDir runtime;
    QByteArray savedRuntime;
    std::unique_ptr<FakeCompositor> compositor;
    std::unique_ptr<platform::WaylandInterface> docking;
    std::unique_ptr<QWidget> bar;
};

#pragma once

// A Wayland compositor inside the test's process, for the platform layer's own Wayland connection to
// talk to: surfaces, shared-memory buffers, the layer shell and monitors that the test adds and takes
// away. It shows nothing; it records what its client asked for. It runs on a thread of its own, since
// the client's connect() waits for its answers; the test's commands run on that thread, and what it
// recorded is read under a lock.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// A layer surface as the compositor saw it, in the order they were made.
struct FakeLayerSurface {
    QString output;          // the monitor it was made for; empty when the client left the choice to us
    bool configured = false; // the client acknowledged a configure
    int zone = 0;            // its exclusive zone, as last committed
    int buffers = 0;         // buffers committed on it
    QSize bufferSize;        // of the last one
    bool closed = false;     // told that it will not be shown again
    QImage content;          // what it shows: each commit's damaged part of its buffer over the last
    bool destroyed = false;
};

class FakeCompositor {
public:
    // Listens on a new socket in XDG_RUNTIME_DIR.
    FakeCompositor();
    ~FakeCompositor();
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

    // For WAYLAND_DISPLAY.
    QString socketName() const { return m_socketName; }

    // A monitor of that connector name at geometry of the layout (scale 1).
    void addOutput(const QString& name, const QRect& geometry);
    // Unplugs it as a compositor does: its layer surfaces are closed, then its global goes.
    void removeOutput(const QString& name);
    // Closes the layer surfaces on a monitor that stays.
    void closeLayerSurfaces(const QString& output);

    std::vector<FakeLayerSurface> layerSurfaces() const;
    // The protocol errors sent to the client; none while it behaves.
    QStringList errors() const;
    // Readable each time the records above change, until changeSeen(): for a QSocketNotifier.
    int changeFd() const;
    void changeSeen();

    struct World; // what the protocol objects share (FakeWorld.h)

private:
    struct Thread;
    std::unique_ptr<World> m_world;
    std::unique_ptr<Thread> m_thread;
    QString m_socketName;
};

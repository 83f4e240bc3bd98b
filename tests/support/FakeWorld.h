#pragma once

// Internal to the fake compositor: what its protocol objects share. All of it is used on the
// compositor's thread; the records the test reads are changed under the lock.

#include "support/FakeCompositor.h"

#include <QImage>
#include <mutex>
#include <wayland-server-core.h>

namespace fake {

struct LayerSurface;

struct Output {
    QString name;
    QRect geometry;
    wl_global* global = nullptr;
    bool removed = false;
};

// A buffer a surface refers to; forgotten when the client destroys it first, as it may.
struct BufferRef {
    wl_resource* buffer = nullptr;
    wl_listener gone{};

    void set(wl_resource* to); // forgets the one before
    void forget();
};

struct Surface {
    BufferRef pending; // attached, not yet committed
    BufferRef held;    // committed last: given back when another is committed
    std::vector<QRect> damage; // since the last commit
    QImage content;            // as composed from what each commit damaged
    std::vector<wl_resource*> frames; // callbacks done at the next commit
    bool hadBuffer = false;
    LayerSurface* layer = nullptr;
};

struct LayerSurface {
    FakeCompositor::World* world = nullptr;
    wl_resource* resource = nullptr;
    Surface* surface = nullptr;
    const Output* output = nullptr;
    size_t record = 0;
    uint32_t anchor = 0; // as last requested, checked at the next commit
    QSize size;
    int zone = 0;
    uint32_t configureSent = 0; // the serial of the last configure; 0: none yet
    bool acked = false;
    bool closed = false;
};

// Added to the display by FakeSurfaces.cpp and FakeLayerShell.cpp.
void addCompositorGlobal(FakeCompositor::World& world);
void addLayerShellGlobal(FakeCompositor::World& world);
// What a commit of a layer surface's wl_surface means to it; false after a protocol error.
bool layerSurfaceCommitted(LayerSurface& layer, wl_resource* buffer);
// Tells the layer surfaces on output that they will not be shown again.
void closeLayerSurfaces(FakeCompositor::World& world, const Output& output);

} // namespace fake

struct FakeCompositor::World {
    wl_display* display = nullptr;
    std::vector<std::unique_ptr<fake::Output>> outputs; // removed ones stay: clients may still hold them
    std::vector<fake::LayerSurface*> layers;            // those alive
    int changeFd = -1;

    // Runs change on the records under the lock and tells the test.
    template <typename Change>
    void record(Change change)
    {
        {
            std::lock_guard guard(lock);
            change();
        }
        changed();
    }
    // Sends a protocol error (which ends the client's connection) and records it.
    void protocolError(wl_resource* resource, uint32_t code, const QString& message);

    mutable std::mutex lock;
    std::vector<FakeLayerSurface> layerSurfaces;
    QStringList errors;

private:
    void changed();
};

// The fake compositor's layer shell: it records each layer surface, configures it after its first
// commit and holds its client to the protocol's order (configure acknowledged before a buffer, a size
// of 0 only between two anchored edges), as a real compositor does, with a protocol error.
#include "support/FakeWorld.h"

#include <utility>
#include <vector>
#include <wayland-server-protocol.h>
#include <wlr-layer-shell-unstable-v1-server.h>

namespace fake {
namespace {

constexpr uint32_t LayerShellVersion = 4;
// Both edges of a side; sizeFitsAnchors requires both bits, not either.
constexpr uint32_t Horizontal = ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;
constexpr uint32_t Vertical = ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM;

// The user data is the LayerSurface made in getLayerSurface; it stays valid until layerSurfaceGone
// deletes it.
LayerSurface& layerOf(wl_resource* resource)
{
    return *static_cast<LayerSurface*>(wl_resource_get_user_data(resource));
}

void destroyResource(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

void setSize(wl_client*, wl_resource* resource, uint32_t width, uint32_t height)
{
    // Stored like anchor and zone and checked only at the next commit, where sizeFitsAnchors and
    // the configure size read it.
    layerOf(resource).size = QSize(int(width), int(height));
}

void setAnchor(wl_client*, wl_resource* resource, uint32_t anchor) { layerOf(resource).anchor = anchor; }
void setZone(wl_client*, wl_resource* resource, int32_t zone) { layerOf(resource).zone = zone; }
void ignoreMargin(wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {}
void ignoreUint(wl_client*, wl_resource*, uint32_t) {}
void ignorePopup(wl_client*, wl_resource*, wl_resource*) {}

void ackConfigure(wl_client*, wl_resource* resource, uint32_t serial)
{
    LayerSurface& layer = layerOf(resource);
    // configureSent is 0 until the first configure, so a 0 serial or one that does not match the
    // last configure sent is refused; acknowledging the same serial twice passes.
    if (serial == 0 || serial != layer.configureSent) {
        return layer.world->protocolError(resource, ZWLR_LAYER_SURFACE_V1_ERROR_INVALID_SURFACE_STATE,
                                          QStringLiteral("acknowledged a configure never sent"));
    }
    layer.acked = true;
    // layer.record indexes this surface's entry in the records kept under the lock.
    layer.world->record([&] { layer.world->layerSurfaces[layer.record].configured = true; });
}

const struct zwlr_layer_surface_v1_interface layerSurfaceRequests {
    // The order must follow the interface's request order, ending with destroy and then set_layer;
    // margin, keyboard interactivity, popups and layer are accepted and ignored.
    setSize, setAnchor, setZone, ignoreMargin, ignoreUint, ignorePopup, ackConfigure, destroyResource, ignoreUint
};

void layerSurfaceGone(wl_resource* resource)
{
    LayerSurface* layer = &layerOf(resource);
    auto& world = *layer->world;
    // Taken out of world.layers so closeLayerSurfaces no longer reaches it; its record stays,
    // marked destroyed.
    std::erase(world.layers, layer);
    // The wl_surface may already be gone, in which case surfaceGone has cleared this pointer.
    if (layer->surface)
        layer->surface->layer = nullptr;
    world.record([&] { world.layerSurfaces[layer->record].destroyed = true; });
    delete layer;
}

void getLayerSurface(wl_client* client, wl_resource* shell, uint32_t id, wl_resource* surfaceResource,
                     wl_resource* outputResource, uint32_t layerIndex, const char*)
{
    auto& world = *static_cast<FakeCompositor::World*>(wl_resource_get_user_data(shell));
    auto& surface = *static_cast<Surface*>(wl_resource_get_user_data(surfaceResource));
    // A surface that already has a layer surface or ever committed a buffer cannot take this role.
    if (surface.layer || surface.hadBuffer) {
        return world.protocolError(shell, ZWLR_LAYER_SHELL_V1_ERROR_ALREADY_CONSTRUCTED,
                                   QStringLiteral("a layer surface for a surface that has a role or a buffer"));
    }
    if (layerIndex > ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY)
        return world.protocolError(shell, ZWLR_LAYER_SHELL_V1_ERROR_INVALID_LAYER, QStringLiteral("no such layer"));
    wl_resource* resource =
        wl_resource_create(client, &zwlr_layer_surface_v1_interface, wl_resource_get_version(shell), id);
    if (!resource)
        return wl_client_post_no_memory(client);
    auto* layer = new LayerSurface;
    layer->world = &world;
    layer->resource = resource;
    layer->surface = &surface;
    // A null output leaves the choice to the compositor; its record then gets an empty output
    // name.
    layer->output = outputResource ? static_cast<const Output*>(wl_resource_get_user_data(outputResource)) : nullptr;
    surface.layer = layer;
    world.layers.push_back(layer);
    world.record([&] {
        // The index is taken inside record, under the lock, so it names the entry appended just
        // below.
        layer->record = world.layerSurfaces.size();
        world.layerSurfaces.emplace_back().output = layer->output ? layer->output->name : QString();
    });
    // Set last, so the destructor only ever sees a fully filled LayerSurface.
    wl_resource_set_implementation(resource, &layerSurfaceRequests, layer, layerSurfaceGone);
}

const struct zwlr_layer_shell_v1_interface layerShellRequests {
    getLayerSurface, destroyResource
};

void bindLayerShell(wl_client* client, void* world, uint32_t version, uint32_t id)
{
    wl_resource* resource = wl_resource_create(client, &zwlr_layer_shell_v1_interface, int(version), id);
    if (!resource)
        return wl_client_post_no_memory(client);
    // The World is the user data that getLayerSurface reads back.
    wl_resource_set_implementation(resource, &layerShellRequests, world, nullptr);
}

bool sizeFitsAnchors(const LayerSurface& layer)
{
    // A side may be 0 only when both of its edges are anchored: width 0 with left|right passes,
    // width 0 with only left fails, and the bar's width of 1920 passes with any anchor.
    return (layer.size.width() > 0 || (layer.anchor & Horizontal) == Horizontal)
        && (layer.size.height() > 0 || (layer.anchor & Vertical) == Vertical);
}

} // namespace

void addLayerShellGlobal(FakeCompositor::World& world)
{
    wl_global_create(world.display, &zwlr_layer_shell_v1_interface, LayerShellVersion, &world, bindLayerShell);
}

// Called from the wl_surface commit; returning false stops that commit from holding the buffer and
// completing frame callbacks.
bool layerSurfaceCommitted(LayerSurface& layer, wl_resource* buffer)
{
    auto& world = *layer.world;
    // A commit without a buffer before the acknowledgement is allowed, since that is how the first
    // configure is asked for.
    if (buffer && !layer.acked) {
        world.protocolError(layer.resource, ZWLR_LAYER_SURFACE_V1_ERROR_INVALID_SURFACE_STATE,
                            QStringLiteral("a buffer before the first configure was acknowledged"));
        return false;
    }
    if (!sizeFitsAnchors(layer)) {
        world.protocolError(layer.resource, ZWLR_LAYER_SURFACE_V1_ERROR_INVALID_SIZE,
                            QStringLiteral("a size of 0 without both edges of that side anchored"));
        return false;
    }
    // Only shared-memory buffers count as buffers in the record; the content has already been
    // composed by the surface's commit.
    wl_shm_buffer* shm = buffer ? wl_shm_buffer_get(buffer) : nullptr;
    world.record([&] {
        FakeLayerSurface& seen = world.layerSurfaces[layer.record];
        seen.zone = layer.zone;
        if (shm) {
            ++seen.buffers;
            seen.bufferSize = QSize(wl_shm_buffer_get_width(shm), wl_shm_buffer_get_height(shm));
            seen.content = layer.surface->content;
        }
    });
    // Only the first commit that passes the checks gets a configure; later commits never
    // reconfigure.
    if (layer.configureSent == 0) {
        const QSize monitor = layer.output ? layer.output->geometry.size() : QSize();
        // A side of 0 takes the monitor's: size 0x40 on a 1920x1080 output is configured as
        // 1920x40.
        const QSize configured(layer.size.width() ? layer.size.width() : monitor.width(),
                               layer.size.height() ? layer.size.height() : monitor.height());
        // Kept so that ackConfigure can match the serial the client sends back.
        layer.configureSent = wl_display_next_serial(world.display);
        zwlr_layer_surface_v1_send_configure(layer.resource, layer.configureSent, uint32_t(configured.width()),
                                             uint32_t(configured.height()));
    }
    return true;
}

void closeLayerSurfaces(FakeCompositor::World& world, const Output& output)
{
    for (LayerSurface* layer : world.layers) {
        // std::exchange sets closed and yields the old flag, so each surface is told only once,
        // even when its output is closed again and then removed.
        if (layer->output != &output || std::exchange(layer->closed, true))
            continue;
        zwlr_layer_surface_v1_send_closed(layer->resource);
        world.record([&] { world.layerSurfaces[layer->record].closed = true; });
    }
}

} // namespace fake

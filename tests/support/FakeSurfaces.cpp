// The fake compositor's wl_compositor: surfaces whose commits deliver frame callbacks and release the
// buffer at once (it is never shown), and regions that are accepted and forgotten.
#include "support/FakeWorld.h"

#include <utility>
#include <vector>
#include <wayland-server-protocol.h>

namespace fake {
namespace {

constexpr uint32_t CompositorVersion = 4;

void destroyResource(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

Surface& surfaceOf(wl_resource* resource) { return *static_cast<Surface*>(wl_resource_get_user_data(resource)); }

void forgetPendingBuffer(Surface& surface)
{
    if (surface.pendingBuffer)
        wl_list_remove(&surface.pendingBufferGone.link);
    surface.pendingBuffer = nullptr;
}

void attach(wl_client*, wl_resource* resource, wl_resource* buffer, int32_t, int32_t)
{
    Surface& surface = surfaceOf(resource);
    forgetPendingBuffer(surface);
    if (!buffer)
        return;
    // A client may destroy a buffer it attached before it commits.
    surface.pendingBuffer = buffer;
    surface.pendingBufferGone.notify = [](wl_listener* listener, void*) {
        Surface* gone = wl_container_of(listener, gone, pendingBufferGone);
        forgetPendingBuffer(*gone);
    };
    wl_resource_add_destroy_listener(buffer, &surface.pendingBufferGone);
}

// A callback knows its surface while it waits, so that whichever of the two goes first (a client
// that disconnects takes both) the other forgets it.
void frame(wl_client* client, wl_resource* resource, uint32_t id)
{
    wl_resource* callback = wl_resource_create(client, &wl_callback_interface, 1, id);
    if (!callback)
        return wl_client_post_no_memory(client);
    wl_resource_set_implementation(callback, nullptr, &surfaceOf(resource), [](wl_resource* gone) {
        if (auto* surface = static_cast<Surface*>(wl_resource_get_user_data(gone)))
            std::erase(surface->frames, gone);
    });
    surfaceOf(resource).frames.push_back(callback);
}

void endFrames(Surface& surface, bool done)
{
    for (wl_resource* callback : std::exchange(surface.frames, {})) {
        wl_resource_set_user_data(callback, nullptr);
        if (done)
            wl_callback_send_done(callback, 0);
        wl_resource_destroy(callback);
    }
}

void commit(wl_client*, wl_resource* resource)
{
    Surface& surface = surfaceOf(resource);
    wl_resource* buffer = surface.pendingBuffer;
    forgetPendingBuffer(surface);
    if (surface.layer && !layerSurfaceCommitted(*surface.layer, buffer))
        return;
    surface.hadBuffer = surface.hadBuffer || buffer;
    if (buffer)
        wl_buffer_send_release(buffer); // "copied" on the spot
    endFrames(surface, true);
}

void ignoreRegion(wl_client*, wl_resource*, wl_resource*) {}
void ignoreInt(wl_client*, wl_resource*, int32_t) {}
void ignoreRect(wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {}
void ignoreOffset(wl_client*, wl_resource*, int32_t, int32_t) {}

const struct wl_surface_interface surfaceRequests {
    destroyResource, attach, ignoreRect, frame, ignoreRegion, ignoreRegion, commit, ignoreInt, ignoreInt, ignoreRect,
        ignoreOffset
};
const struct wl_region_interface regionRequests {
    destroyResource, ignoreRect, ignoreRect
};

void surfaceGone(wl_resource* resource)
{
    auto* surface = static_cast<Surface*>(wl_resource_get_user_data(resource));
    forgetPendingBuffer(*surface);
    endFrames(*surface, false);
    if (surface->layer)
        surface->layer->surface = nullptr;
    delete surface;
}

void createSurface(wl_client* client, wl_resource* compositor, uint32_t id)
{
    wl_resource* resource = wl_resource_create(client, &wl_surface_interface, wl_resource_get_version(compositor), id);
    if (!resource)
        return wl_client_post_no_memory(client);
    wl_resource_set_implementation(resource, &surfaceRequests, new Surface, surfaceGone);
}

void createRegion(wl_client* client, wl_resource*, uint32_t id)
{
    wl_resource* resource = wl_resource_create(client, &wl_region_interface, 1, id);
    if (!resource)
        return wl_client_post_no_memory(client);
    wl_resource_set_implementation(resource, &regionRequests, nullptr, nullptr);
}

const struct wl_compositor_interface compositorRequests {
    createSurface, createRegion
};

void bindCompositor(wl_client* client, void*, uint32_t version, uint32_t id)
{
    wl_resource* resource = wl_resource_create(client, &wl_compositor_interface, int(version), id);
    if (!resource)
        return wl_client_post_no_memory(client);
    wl_resource_set_implementation(resource, &compositorRequests, nullptr, nullptr);
}

} // namespace

void addCompositorGlobal(FakeCompositor::World& world)
{
    wl_global_create(world.display, &wl_compositor_interface, CompositorVersion, nullptr, bindCompositor);
}

} // namespace fake

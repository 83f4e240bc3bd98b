// The fake compositor's wl_compositor: surfaces whose commits compose what they damaged into the
// surface's content, deliver frame callbacks at once and give the buffer back when the next one comes,
// and regions that are accepted and forgotten.
#include "support/FakeWorld.h"

#include <cstring>
#include <utility>
#include <vector>
#include <wayland-server-protocol.h>

namespace fake {
namespace {

constexpr uint32_t CompositorVersion = 4;

void destroyResource(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

Surface& surfaceOf(wl_resource* resource) { return *static_cast<Surface*>(wl_resource_get_user_data(resource)); }

void attach(wl_client*, wl_resource* resource, wl_resource* buffer, int32_t, int32_t)
{
    surfaceOf(resource).pending.set(buffer);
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

void addDamage(wl_client*, wl_resource* resource, int32_t x, int32_t y, int32_t width, int32_t height)
{
    surfaceOf(resource).damage.emplace_back(x, y, width, height); // at scale 1, surface and buffer pixels agree
}

// Holds the buffer until the next one comes, as a compositor that reads it when it draws does, so that
// the client fills another one meanwhile.
void holdBuffer(Surface& surface, wl_resource* buffer)
{
    if (surface.held.buffer)
        wl_buffer_send_release(surface.held.buffer);
    surface.held.set(buffer);
}

// Takes what the commit damaged from the buffer; a buffer of another size is taken whole.
void compose(Surface& surface, wl_shm_buffer* shm)
{
    const std::vector<QRect> damage = std::exchange(surface.damage, {});
    const QSize size(wl_shm_buffer_get_width(shm), wl_shm_buffer_get_height(shm));
    const bool whole = surface.content.size() != size;
    if (whole)
        surface.content = QImage(size, QImage::Format_RGB32);
    wl_shm_buffer_begin_access(shm);
    const QImage pixels(static_cast<const uchar*>(wl_shm_buffer_get_data(shm)), size.width(), size.height(),
                        wl_shm_buffer_get_stride(shm), QImage::Format_RGB32);
    const auto take = [&](const QRect& rect) {
        const QRect area = rect.intersected(pixels.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::memcpy(surface.content.scanLine(y) + area.left() * 4, pixels.constScanLine(y) + area.left() * 4,
                        size_t(area.width()) * 4);
    };
    if (whole)
        take(pixels.rect());
    for (const QRect& rect : damage)
        take(rect);
    wl_shm_buffer_end_access(shm);
}

void commit(wl_client*, wl_resource* resource)
{
    Surface& surface = surfaceOf(resource);
    wl_resource* buffer = surface.pending.buffer;
    surface.pending.forget();
    if (wl_shm_buffer* shm = buffer ? wl_shm_buffer_get(buffer) : nullptr)
        compose(surface, shm);
    if (surface.layer && !layerSurfaceCommitted(*surface.layer, buffer))
        return;
    surface.hadBuffer = surface.hadBuffer || buffer;
    if (buffer)
        holdBuffer(surface, buffer);
    endFrames(surface, true);
}

void ignoreRegion(wl_client*, wl_resource*, wl_resource*) {}
void ignoreInt(wl_client*, wl_resource*, int32_t) {}
void ignoreRect(wl_client*, wl_resource*, int32_t, int32_t, int32_t, int32_t) {}
void ignoreOffset(wl_client*, wl_resource*, int32_t, int32_t) {}

const struct wl_surface_interface surfaceRequests {
    destroyResource, attach, addDamage, frame, ignoreRegion, ignoreRegion, commit, ignoreInt, ignoreInt, addDamage,
        ignoreOffset
};
const struct wl_region_interface regionRequests {
    destroyResource, ignoreRect, ignoreRect
};

void surfaceGone(wl_resource* resource)
{
    auto* surface = static_cast<Surface*>(wl_resource_get_user_data(resource));
    surface->pending.forget();
    surface->held.forget();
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

void BufferRef::set(wl_resource* to)
{
    forget();
    if (!to)
        return;
    buffer = to;
    gone.notify = [](wl_listener* listener, void*) {
        BufferRef* ref = wl_container_of(listener, ref, gone);
        ref->forget();
    };
    wl_resource_add_destroy_listener(to, &gone);
}

void BufferRef::forget()
{
    if (buffer)
        wl_list_remove(&gone.link);
    buffer = nullptr;
}

void addCompositorGlobal(FakeCompositor::World& world)
{
    wl_global_create(world.display, &wl_compositor_interface, CompositorVersion, nullptr, bindCompositor);
}

} // namespace fake

// The fake compositor's display, its thread and the test's commands to it, and its monitors.
#include "support/FakeWorld.h"

#include <deque>
#include <functional>
#include <future>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <wayland-server-protocol.h>

namespace {

// Version the wl_output global advertises; bindOutput sends scale, name, description and done only
// when the version the client bound is new enough to know them.
constexpr uint32_t OutputVersion = 4;

void bindOutput(wl_client* client, void* data, uint32_t version, uint32_t id)
{
    // Shared by every output; its one request, release, just destroys the client's resource.
    static const struct wl_output_interface requests {
        [](wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }
    };
    // data is the fake::Output given to wl_global_create in addOutput; removed outputs stay in
    // World::outputs, so a bind that arrives after removeOutput still finds it.
    const auto& output = *static_cast<const fake::Output*>(data);
    wl_resource* resource = wl_resource_create(client, &wl_output_interface, int(version), id);
    if (!resource)
        return wl_client_post_no_memory(client);
    wl_resource_set_implementation(resource, &requests, data, nullptr);
    const QRect& g = output.geometry;
    const QByteArray name = output.name.toUtf8();
    // The layout position comes from the geometry; the physical size is given as 0 by 0
    // millimetres and the connector name goes in as the model.
    wl_output_send_geometry(resource, g.x(), g.y(), 0, 0, WL_OUTPUT_SUBPIXEL_UNKNOWN, "fake", name.constData(),
                            WL_OUTPUT_TRANSFORM_NORMAL);
    // The refresh rate is in millihertz, so 60000 means 60 Hz.
    wl_output_send_mode(resource, WL_OUTPUT_MODE_CURRENT | WL_OUTPUT_MODE_PREFERRED, g.width(), g.height(), 60000);
    if (version >= WL_OUTPUT_SCALE_SINCE_VERSION)
        wl_output_send_scale(resource, 1);
    if (version >= WL_OUTPUT_NAME_SINCE_VERSION) {
        wl_output_send_name(resource, name.constData());
        wl_output_send_description(resource, "a monitor of the test's");
    }
    // done closes the batch, so the client applies the events above together.
    if (version >= WL_OUTPUT_DONE_SINCE_VERSION)
        wl_output_send_done(resource);
}

} // namespace

void FakeCompositor::World::protocolError(wl_resource* resource, uint32_t code, const QString& message)
{
    // The error is sent first and recorded second; record also wakes whoever watches changeFd.
    wl_resource_post_error(resource, code, "%s", qPrintable(message));
    record([&] { errors.append(message); });
}

// Adds to the eventfd counter, which stays readable until changeSeen reads it, so several changes
// before the test looks wake it only once.
void FakeCompositor::World::changed() { eventfd_write(changeFd, 1); }

// The test's commands wait in a queue; an eventfd in the compositor's event loop says there are some.
struct FakeCompositor::Thread {
    struct Command {
        std::function<void()> work;
        std::promise<void> done;
    };
    wl_display* display = nullptr;
    // Non-blocking, so runCommands' read cannot stall the compositor's loop.
    int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    wl_event_source* wakeSource = nullptr;
    std::mutex lock;
    std::deque<std::shared_ptr<Command>> commands; // shared: the promise outlives its set_value()
    std::thread thread;

    // Runs work on the compositor's thread and returns once what it sent is on its way to the clients.
    void run(std::function<void()> work)
    {
        auto command = std::make_shared<Command>(Command{std::move(work), {}});
        std::future<void> done = command->done.get_future();
        {
            std::lock_guard guard(lock);
            commands.push_back(command);
        }
        // Makes wakeFd readable, so the display's event loop calls runCommands on the compositor's
        // thread.
        eventfd_write(wakeFd, 1);
        // The caller blocks until its work has run and been flushed; commands that capture locals
        // by reference rely on this wait.
        done.wait();
    }

    static int runCommands(int fd, uint32_t, void* data)
    {
        auto& self = *static_cast<Thread*>(data);
        eventfd_t count = 0;
        // Reading resets the counter, so one call serves any number of writes made since the last
        // one.
        eventfd_read(fd, &count);
        std::deque<std::shared_ptr<Command>> waiting;
        {
            std::lock_guard guard(self.lock);
            // The queue is taken whole under the lock and run without it, so run() can queue more
            // meanwhile; those write wakeFd again and run on the next wake.
            waiting.swap(self.commands);
        }
        for (const auto& command : waiting)
            command->work();
        // Flushing before any promise is fulfilled is what lets run() return only after its events
        // are on their way.
        wl_display_flush_clients(self.display);
        for (const auto& command : waiting)
            command->done.set_value();
        return 0;
    }
};

FakeCompositor::FakeCompositor() : m_world(std::make_unique<World>()), m_thread(std::make_unique<Thread>())
{
    wl_display* display = wl_display_create();
    m_world->display = display;
    m_world->changeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (const char* socket = wl_display_add_socket_auto(display))
        m_socketName = QString::fromLocal8Bit(socket);
    wl_display_init_shm(display);
    fake::addCompositorGlobal(*m_world);
    fake::addLayerShellGlobal(*m_world);
    m_thread->display = display;
    // The wake source is registered before the thread starts, so a run() issued right after
    // construction is seen.
    m_thread->wakeSource = wl_event_loop_add_fd(wl_display_get_event_loop(display), m_thread->wakeFd,
                                                WL_EVENT_READABLE, &Thread::runCommands, m_thread.get());
    m_thread->thread = std::thread([display] { wl_display_run(display); });
}

FakeCompositor::~FakeCompositor()
{
    wl_display* display = m_world->display;
    // Termination goes through the queue like any command, so the loop ends after this pass and
    // join() can return.
    m_thread->run([display] { wl_display_terminate(display); });
    m_thread->thread.join();
    // Removed only after join, once the event loop no longer runs.
    wl_event_source_remove(m_thread->wakeSource);
    wl_display_destroy_clients(display); // while the world their objects point to is still there
    wl_display_destroy(display);
    close(m_thread->wakeFd);
    close(m_world->changeFd);
}

void FakeCompositor::addOutput(const QString& name, const QRect& geometry)
{
    m_thread->run([&] {
        auto output = std::make_unique<fake::Output>(fake::Output{name, geometry});
        output->global =
            wl_global_create(m_world->display, &wl_output_interface, OutputVersion, output.get(), bindOutput);
        m_world->outputs.push_back(std::move(output));
    });
}

void FakeCompositor::removeOutput(const QString& name)
{
    m_thread->run([&] {
        for (const auto& output : m_world->outputs) {
            // std::exchange marks the output removed and yields the old flag, so an output already
            // removed is skipped.
            if (output->name != name || std::exchange(output->removed, true))
                continue;
            // Its layer surfaces are closed before the global goes, in the order the header
            // promises.
            fake::closeLayerSurfaces(*m_world, *output);
            // Gone for clients; destroyed with the display, so that a bind already on its way stays valid.
            wl_global_remove(output->global);
        }
    });
}

void FakeCompositor::closeLayerSurfaces(const QString& name)
{
    m_thread->run([&] {
        for (const auto& output : m_world->outputs) {
            if (output->name == name && !output->removed)
                fake::closeLayerSurfaces(*m_world, *output);
        }
    });
}

std::vector<FakeLayerSurface> FakeCompositor::layerSurfaces() const
{
    std::lock_guard guard(m_world->lock);
    // Returns a copy taken under the lock, so the test reads a snapshot while the compositor's
    // thread goes on recording.
    return m_world->layerSurfaces;
}

QStringList FakeCompositor::errors() const
{
    std::lock_guard guard(m_world->lock);
    return m_world->errors;
}

int FakeCompositor::changeFd() const { return m_world->changeFd; }

void FakeCompositor::changeSeen()
{
    eventfd_t count = 0;
    // Reading resets the counter, so the descriptor stops being readable until the next record.
    eventfd_read(m_world->changeFd, &count);
}

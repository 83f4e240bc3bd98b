/*
 * Opens a second Wayland connection beside Qt's, binds the compositor, shm, layer shell, the first
 * seat and every output from the registry, and reads the compositor's events in Qt's event loop.
 * connect() builds the object, whose constructor adds the registry listener. Its two round trips
 * then run global() for each announced global, and after that the output listeners that fill each
 * WaylandOutput in place. Outputs are held as unique_ptrs whose addresses are the listeners' data,
 * and both their arrival and their removal end in outputsChanged. startDispatching() hands the
 * socket to a QSocketNotifier, after which dispatch() runs whenever the socket has data.
 */
#include "platform/WaylandDisplay.h"

#include "platform/WaylandPointer.h"

#include <QCoreApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <cstdio>
#include <cstring>
#include <wayland-client.h>
#include <wlr-layer-shell-unstable-v1-client.h>

namespace platform {
namespace {

// The newest versions this program knows; the compositor may offer older ones.
constexpr uint32_t CompositorVersion = 4;
// Version 4 brings the name event that outputFor() matches against the Qt screen's name; an older
// output keeps an empty name and can only be picked by geometry.
constexpr uint32_t OutputVersion = 4; // names the monitor
// Bound lower, the discrete event never comes, and WaylandPointer scales the raw axis value
// instead.
constexpr uint32_t SeatVersion = 5;   // discrete wheel steps
constexpr uint32_t LayerShellVersion = 4;

template <typename T>
T* bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered, uint32_t known)
{
    // Binds at the lower of the two versions, e.g. offered 3 and known 4 gives version 3, so no
    // request or event newer than either side is used.
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, known)));
}

// data is the heap WaylandOutput given to wl_output_add_listener in addOutput(); its address stays
// fixed while m_outputs grows.
WaylandOutput& outputData(void* data) { return *static_cast<WaylandOutput*>(data); }

void outputGeometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*,
                    const char*, int32_t)
{
    outputData(data).position = QPoint(x, y);
}

void outputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    // A monitor may list several modes, e.g. a preferred 1920x1080 and a 1280x720; only the one
    // flagged current sets modePixels.
    if (flags & WL_OUTPUT_MODE_CURRENT)
        outputData(data).modePixels = QSize(width, height);
}

void outputDone(void*, wl_output*) {}
// logicalGeometry() divides modePixels by this, e.g. 3840x2160 at scale 2 gives a 1920x1080
// logical rect.
void outputScale(void* data, wl_output*, int32_t factor) { outputData(data).scale = std::max(1, factor); }
void outputName(void* data, wl_output*, const char* name) { outputData(data).name = QString::fromUtf8(name); }
void outputDescription(void*, wl_output*, const char*) {}

// The entries follow the field order of wl_output_listener: geometry, mode, done, scale, name,
// description.
const wl_output_listener outputListener{outputGeometry, outputMode, outputDone, outputScale, outputName,
                                        outputDescription};

} // namespace

std::unique_ptr<WaylandDisplay> WaylandDisplay::connect()
{
    // A socket handed over by the compositor (WAYLAND_SOCKET) serves one connection, which is Qt's:
    // taking it would leave Qt none.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return nullptr;
    // A null name makes libwayland use WAYLAND_DISPLAY, which was just checked to be set.
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return nullptr;
    // Made before the round trips so the registry listener is in place when the globals arrive; on
    // a failed round trip the destructor frees what was bound and disconnects.
    std::unique_ptr<WaylandDisplay> connection(new WaylandDisplay(display));
    // The first round trip brings the globals, the second what the bound outputs tell of themselves.
    if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0)
        return nullptr;
    return connection;
}

WaylandDisplay::WaylandDisplay(wl_display* display) : m_display(display)
{
    // The listener is static because the registry proxy keeps only a pointer to it; this is passed
    // as data so the static callbacks reach the instance.
    static const wl_registry_listener listener{&WaylandDisplay::global, &WaylandDisplay::globalRemove};
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &listener, this);
}

WaylandDisplay::~WaylandDisplay()
{
    // The notifier watches the display's fd and goes before the disconnect closes it; it is
    // already null if aboutToQuit deleted it.
    delete m_notifier;
    // The pointer gives up its wl_pointer while the seat and the connection still exist.
    m_pointer.reset();
    // Everything the compositor gave is gone with the connection; our side of each object is freed here.
    for (const auto& output : m_outputs)
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(output->output));
    // Destroyed after the objects obtained through them, with the registry last; a global that was
    // never offered is still null and skipped.
    for (void* proxy : std::initializer_list<void*>{m_seat, m_layerShell, m_shm, m_compositor, m_registry}) {
        if (proxy)
            wl_proxy_destroy(static_cast<wl_proxy*>(proxy));
    }
    wl_display_disconnect(m_display);
}

void WaylandDisplay::global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                            uint32_t version)
{
    auto& self = *static_cast<WaylandDisplay*>(data);
    // Globals are told apart by interface name; any other interface is ignored.
    if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        self.m_compositor = bind<wl_compositor>(registry, name, &wl_compositor_interface, version, CompositorVersion);
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        // shm is bound at version 1 whatever the compositor offers.
        self.m_shm = bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
        // The same value bind() uses, kept so callers know which layer-shell requests the object
        // takes, e.g. an offer of 3 gives 3.
        self.m_layerShellVersion = int(std::min(version, LayerShellVersion));
        self.m_layerShell =
            bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface, version, LayerShellVersion);
    } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
        self.addOutput(name, version);
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self.m_seat) {
        static const wl_seat_listener seatListener{
            [](void* seatData, wl_seat*, uint32_t capabilities) {
                static_cast<WaylandDisplay*>(seatData)->seatCapabilities(capabilities);
            },
            [](void*, wl_seat*, const char*) {}};
        // Only the first seat announced is bound; later ones are ignored.
        self.m_seat = bind<wl_seat>(registry, name, &wl_seat_interface, version, SeatVersion);
        // capabilities arrives during the second round trip of connect(), which is when a pointer
        // is first made.
        wl_seat_add_listener(self.m_seat, &seatListener, &self);
    }
}

void WaylandDisplay::addOutput(uint32_t name, uint32_t version)
{
    auto output = std::make_unique<WaylandOutput>();
    output->global = name;
    output->output = bind<wl_output>(m_registry, name, &wl_output_interface, version, OutputVersion);
    // The listener writes straight into this WaylandOutput, so its fields are filled during later
    // dispatching.
    wl_output_add_listener(output->output, &outputListener, output.get());
    m_outputs.push_back(std::move(output));
    // Told once the output has described itself.
    wl_callback* sync = wl_display_sync(m_display);
    // The sync fires once the compositor has answered every earlier request, so the output's mode,
    // scale and name are already stored when outputsChanged goes out; each sync fires once, so its
    // callback destroys itself.
    static const wl_callback_listener done{[](void* data, wl_callback* callback, uint32_t) {
        wl_callback_destroy(callback);
        Q_EMIT static_cast<WaylandDisplay*>(data)->outputsChanged();
    }};
    wl_callback_add_listener(sync, &done, this);
}

void WaylandDisplay::globalRemove(void* data, wl_registry*, uint32_t name)
{
    auto& self = *static_cast<WaylandDisplay*>(data);
    auto& outputs = self.m_outputs;
    // Only outputs are tracked; removing any other global finds nothing here and returns.
    const auto gone = std::find_if(outputs.begin(), outputs.end(), [&](const auto& o) { return o->global == name; });
    if (gone == outputs.end())
        return;
    wl_output* output = (*gone)->output;
    outputs.erase(gone);
    Q_EMIT self.outputsChanged(); // surfaces on it are told to close; none may use it from here on
    // Release lets the compositor free its side too; an output bound below that version only has
    // the client-side destroy.
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(output)) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
        wl_output_release(output);
    else
        wl_output_destroy(output);
}

void WaylandDisplay::seatCapabilities(uint32_t capabilities)
{
    const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    // Capabilities come whole each time: an existing pointer is kept rather than remade, and a
    // seat that loses its pointer drops it.
    if (pointer && !m_pointer)
        m_pointer = std::make_unique<WaylandPointer>(m_seat, [this](wl_surface* surface) {
            // m_widgetOf is read at event time, so a later startDispatching() lookup also serves
            // this pointer; before any call every surface maps to no widget.
            return m_widgetOf ? m_widgetOf(surface) : nullptr;
        });
    else if (!pointer)
        m_pointer.reset();
}

const WaylandOutput* WaylandDisplay::outputFor(const QScreen* screen, const QRect& geometry) const
{
    // The name match comes first because it cannot be fooled by a window straddling two monitors;
    // an empty output name never matches.
    for (const auto& output : m_outputs) {
        if (screen && !output->name.isEmpty() && output->name == screen->name())
            return output.get();
    }
    for (const auto& output : m_outputs) {
        // Output at (1920,0), 2560x1440, scale 2 covers x 1920..3199 and y 0..719, so a window
        // centred at (2500,20) picks it.
        if (output->logicalGeometry().contains(geometry.center()))
            return output.get();
    }
    // A single output is taken even when the centre lies outside it; with none or several, null.
    return m_outputs.size() == 1 ? m_outputs.front().get() : nullptr;
}

void WaylandDisplay::startDispatching(std::function<QWidget*(wl_surface*)> widgetOf)
{
    // The lookup is replaced on every call; the notifier is set up only on the first.
    m_widgetOf = std::move(widgetOf);
    if (m_notifier)
        return;
    m_notifier = new QSocketNotifier(wl_display_get_fd(m_display), QSocketNotifier::Read);
    QObject::connect(m_notifier, &QSocketNotifier::activated, this, [this] { dispatch(); });
    // The notifier belongs to the event loop: it goes with it, not with the static implementation.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                     [this] { delete std::exchange(m_notifier, nullptr); });
    wl_display_dispatch_pending(m_display); // what came in during the start-up round trips
    flush();
}

void WaylandDisplay::dispatch()
{
    // Called only when the fd is readable; it returns -1 on a protocol or connection error.
    if (wl_display_dispatch(m_display) < 0) {
        // The compositor is gone or refused a request: the bar cannot be shown any more, but the
        // program (its tray, its dialogs) keeps running.
        std::fprintf(stderr, "quorvalen: lost the Wayland connection (error %d)\n", wl_display_get_error(m_display));
        // Disabled because a dead fd stays readable and would call dispatch() again and again.
        if (m_notifier)
            m_notifier->setEnabled(false);
        return;
    }
    // Requests made by the handlers just run go out now rather than at the next read.
    flush();
}

void WaylandDisplay::flush() { wl_display_flush(m_display); }

std::optional<QPoint> WaylandDisplay::pointerPosition() const
{
    // Null until a seat with a pointer has been seen; after that, nullopt until the first enter.
    return m_pointer ? m_pointer->globalPosition() : std::nullopt;
}

} // namespace platform

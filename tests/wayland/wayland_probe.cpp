// The Wayland tests' helper, run by scripts/lib/wayland_test.sh:
//   wayland_probe serve FILE      serves FILE as an RSS feed at /feed on 127.0.0.1, prints the port
//                                 and answers until it is killed;
//   wayland_probe pointer STEP... drives a virtual pointer of the compositor WAYLAND_DISPLAY names
//                                 (its headless seat has no pointer of its own), one step after another:
//                                 move X Y (layout pixels of a 1920 x 1080 layout), press|release|click
//                                 left|middle|right, wheel STEPS, wait MS. The pointer goes when the
//                                 program ends.
#include "support/TestHttpServer.h"

#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <linux/input-event-codes.h>
#include <string>
#include <thread>
#include <wayland-client.h>
#include <wlr-virtual-pointer-unstable-v1-client.h>

namespace {

// The extent that absolute motion is measured against, so "move X Y" is in layout pixels: "move
// 960 540" lands in the middle of the 1920 x 1080 layout.
constexpr uint32_t LayoutWidth = 1920;
constexpr uint32_t LayoutHeight = 1080;

// Filled by the registry listener during the first roundtrip; a global the compositor does not
// advertise stays null.
struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

// Binds the first seat announced, at version 1, and ignores later ones. A virtual pointer manager
// is bound each time one is announced, so the last one wins.
void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto& globals = *static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals.seat)
        globals.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals.manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

// Removals are ignored, since the probe only lives as long as its steps.
void globalRemove(void*, wl_registry*, uint32_t) {}

// Any name other than "middle" or "right" becomes the left button, including the "0" that a
// missing argument reads as.
uint32_t buttonCode(const char* name)
{
    if (std::strcmp(name, "middle") == 0)
        return BTN_MIDDLE;
    return std::strcmp(name, "right") == 0 ? BTN_RIGHT : BTN_LEFT;
}

// Event timestamp in steady-clock milliseconds, cut to 32 bits, so it wraps after about 49.7 days
// of clock time.
uint32_t now()
{
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

int drivePointer(int argc, char** argv)
{
    // A null name makes libwayland use WAYLAND_DISPLAY from the environment.
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wayland_probe: no compositor\n");
        return 1;
    }
    Globals globals;
    static const wl_registry_listener listener{global, globalRemove};
    wl_registry_add_listener(wl_display_get_registry(display), &listener, &globals);
    // One roundtrip delivers the registry's globals, so the listener has run before the manager is
    // checked.
    wl_display_roundtrip(display);
    if (!globals.manager) {
        std::fprintf(stderr, "wayland_probe: the compositor offers no virtual pointer\n");
        return 1;
    }
    // The seat is still null if none was announced; the protocol then leaves the choice of seat to
    // the compositor.
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
    // Makes the pointer exist on the compositor before the first step is sent.
    wl_display_roundtrip(display);
    // argv holds only the steps here, because main dropped the program name and "pointer". Each
    // branch moves i past the arguments it used.
    for (int i = 0; i < argc; ++i) {
        const std::string step = argv[i];
        // A missing argument reads as "0": "move 5" goes to (5, 0), and a bare "wheel" scrolls
        // zero steps.
        const auto argument = [&](int n) { return i + n < argc ? argv[i + n] : "0"; };
        if (step == "move") {
            zwlr_virtual_pointer_v1_motion_absolute(pointer, now(), uint32_t(std::stoul(argument(1))),
                                                    uint32_t(std::stoul(argument(2))), LayoutWidth, LayoutHeight);
            i += 2;
        } else if (step == "press" || step == "release" || step == "click") {
            const uint32_t code = buttonCode(argument(1));
            // "press" sends only the down event, "release" only the up event, and "click" sends
            // both.
            if (step != "release")
                zwlr_virtual_pointer_v1_button(pointer, now(), code, WL_POINTER_BUTTON_STATE_PRESSED);
            // A click puts the press in its own frame, so the release arrives in a separate frame
            // after it.
            if (step == "click")
                zwlr_virtual_pointer_v1_frame(pointer);
            if (step != "press")
                zwlr_virtual_pointer_v1_button(pointer, now(), code, WL_POINTER_BUTTON_STATE_RELEASED);
            i += 1;
        } else if (step == "wheel") {
            const int steps = std::stoi(argument(1));
            // Each discrete step carries 15 units of axis value. For example, "wheel 2" sends
            // value 30 with discrete count 2, and "wheel -1" sends -15 with -1, scrolling the
            // other way.
            zwlr_virtual_pointer_v1_axis_discrete(pointer, now(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                                  wl_fixed_from_int(15 * steps), steps);
            i += 1;
        } else if (step == "wait") {
            // The roundtrip first delivers the earlier steps to the compositor, then the sleep
            // runs. "continue" skips the frame below because no pointer event was sent.
            wl_display_roundtrip(display);
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(argument(1))));
            i += 1;
            continue;
        } else {
            std::fprintf(stderr, "wayland_probe: unknown step %s\n", step.c_str());
            return 2;
        }
        // Every event step closes its frame and waits for a roundtrip, so the compositor has
        // handled it before the next step is read.
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_roundtrip(display);
    }
    // The roundtrip after destroy makes the removal reach the compositor before the connection
    // closes.
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}

int serve(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "wayland_probe: cannot read %s\n", path);
        return 1;
    }
    TestHttpServer server;
    // The file is read once here; later changes to FILE are not served.
    server.route("/feed", TestHttpServer::Response::ok(file.readAll(), "application/rss+xml; charset=utf-8"));
    // The port is printed alone on a line and flushed, so the script can read it while the server
    // goes on running.
    std::printf("%d\n", int(server.port()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    // The application exists for both modes, but only serve runs its event loop.
    QCoreApplication app(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "serve") == 0)
        return serve(argv[2]);
    if (argc > 1 && std::strcmp(argv[1], "pointer") == 0)
        return drivePointer(argc - 2, argv + 2);
    // Any other command line ends here with exit code 2, including "serve" without FILE.
    std::fprintf(stderr, "usage: wayland_probe serve FILE | pointer STEP...\n");
    return 2;
}

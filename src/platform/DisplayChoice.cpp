#include "platform/Platform.h"

#include "core/Seams.h"

#include "platform/WaylandDisplay.h"
#include "platform/WaylandInterface.h"

#include <QCoreApplication>
#include <cstdio>
#include <xcb/xcb.h>

namespace platform {
namespace {

// Set when the bar can only be an ordinary window.
bool& withoutDocking()
{
    static bool without = false;
    return without;
}

bool xServerReachable()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return reachable;
}

void choosePlatform(const char* platform)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", platform);
}

} // namespace

void configureDisplayConnection()
{
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    const QByteArray forced = qgetenv("QUORVALEN_DOCK");
    const bool waylandSession = qgetenv("XDG_SESSION_TYPE") == "wayland";
    // A Qt platform the user chose other than wayland (xcb, offscreen) takes the bar there too.
    const QByteArray userPlatform = qgetenv("QT_QPA_PLATFORM");
    const bool qtElsewhere = !userPlatform.isEmpty() && !userPlatform.startsWith("wayland");
    const bool tryLayerShell = forced == "layer-shell" || (forced != "x11" && !qtElsewhere);
    std::unique_ptr<WaylandDisplay> wayland = tryLayerShell ? WaylandDisplay::connect() : nullptr;
    if (wayland && wayland->hasLayerShell()) {
        choosePlatform("wayland;xcb");
        setNativeInterface(std::make_unique<WaylandInterface>(std::move(wayland)));
        return;
    }
    if (forced == "layer-shell")
        std::fprintf(stderr, "quorvalen: QUORVALEN_DOCK=layer-shell, but no Wayland compositor with the layer shell is reachable\n");
    // Qt itself would take a Wayland compositor over an X server.
    const bool onWayland = wayland || waylandSession || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (qtElsewhere || !onWayland)
        return; // X11 as always, or where the user put Qt
    if (xServerReachable()) {
        choosePlatform("xcb"); // XWayland: the compositor may honour an X dock's strut
        return;
    }
    choosePlatform("wayland");
    withoutDocking() = true;
}

void reportDisplayChoice()
{
    if (!withoutDocking())
        return;
    const QString text = QCoreApplication::translate(
        "DisplayChoice", "这个桌面既不提供 Wayland 层壳(layer shell),也没有 X 服务器:新闻栏不能停靠在屏幕边缘,只能以普通窗口显示。");
    std::fprintf(stderr, "quorvalen: %s\n", text.toLocal8Bit().constData());
    seams::showNotice(text, MessageIcon::Information); // a box that waits for nobody: the bar runs meanwhile
}

} // namespace platform

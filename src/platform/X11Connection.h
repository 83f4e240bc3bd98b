#pragma once

// Internal to the platform layer: the X connection that Qt's xcb platform holds.

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace platform {

// Null on every platform but xcb (the offscreen platform of the tests included).
inline xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace platform

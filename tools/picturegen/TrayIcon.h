#pragma once

#include "NamedImage.h"

#include <vector>

// The notification-area icon, a small news bar, at 16, 22, 32 and 48 pixels ("tray-16.png" …).
namespace TrayIcon {

std::vector<NamedImage> drawAll();

} // namespace TrayIcon

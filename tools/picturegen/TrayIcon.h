#pragma once

#include "NamedImage.h"

#include <QByteArray>
#include <vector>

// The program's icon, a small news bar: in the notification area at 16, 22, 32 and 48 pixels
// ("tray-16.png" …), and for the desktop's menus in the hicolor theme's sizes ("48x48/apps/quorvalen.png" …)
// and as a scalable SVG.
namespace TrayIcon {

std::vector<NamedImage> drawAll();
std::vector<NamedImage> drawAppIcons();
QByteArray appIconSvg();

} // namespace TrayIcon

#pragma once

#include "NamedImage.h"

#include <vector>

// The five 16 x 16 node pictures of the settings dialog's navigation tree, "node1.png" to "node5.png":
// appearance (a palette), effects (a sparkle), position (a bar at the screen's edge), timing (a clock)
// and about (an information sign).
namespace SettingsTreeIcons {

std::vector<NamedImage> drawAll();

} // namespace SettingsTreeIcons

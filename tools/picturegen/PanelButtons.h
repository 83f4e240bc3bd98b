#pragma once

#include "NamedImage.h"

#include <vector>

// The nine 16 x 16 buttons of the bar's two control panels: white glyphs with a dark rim, so they read on
// any gradient the colour schemes give the bar.
namespace PanelButtons {

std::vector<NamedImage> drawAll();

} // namespace PanelButtons

#pragma once

#include "NamedImage.h"

#include <vector>

// The popup's four callout tails (21 x 22, tip in one corner) and its spacer (567 x 48), all on the colour
// key. Drawn pixel by pixel without blending, so the key cuts their shapes exactly.
namespace Tails {

std::vector<NamedImage> drawAll();

} // namespace Tails

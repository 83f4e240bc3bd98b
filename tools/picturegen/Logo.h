#pragma once

#include <QImage>

// The default logo, a 96 x 18 two-part badge "VOXA" "NEWS". Every pixel is fully opaque or fully
// transparent, because the shipped file is a GIF with one transparent colour.
namespace Logo {

QImage draw();

} // namespace Logo

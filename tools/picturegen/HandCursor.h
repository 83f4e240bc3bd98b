#pragma once

#include <QImage>

// The pointing hand shown over titles: 32 x 32, the tip of the index finger at pixel (6, 2).
namespace HandCursor {

QImage draw();

} // namespace HandCursor

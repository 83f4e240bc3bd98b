#pragma once

#include <QImage>

// The numbered background pictures of the summary popup.
namespace BackPic {

inline constexpr int kCount = 56;
inline constexpr int kWidth = 567;
inline constexpr int kHeight = 160;

// The full rectangular picture number n (0 <= n < kCount); the same n always gives the same pixels.
QImage draw(int n);

// Picture n as a rounded panel on the colour key, for the popup's colour-key display. Every pixel is
// either exactly the key or a picture pixel: the edge is not blended, so no pinkish fringe survives.
QImage drawKeyed(int n);

} // namespace BackPic

#pragma once

#include <QtGlobal>

// Colours are kept in settings and files as 0x00BBGGRR; Qt's QRgb is 0xAARRGGBB.
inline quint32 bgrToRgb(qint32 bgr)
{
    const quint32 c = quint32(bgr);
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// The opaque colour rgb (alpha ignored) as 0x00BBGGRR.
inline qint32 rgbToBgr(quint32 rgb)
{
    return qint32(((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16));
}

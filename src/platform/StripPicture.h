#pragma once

#include <QSize>

class QImage;
class QWidget;

namespace platform {

// A picture of the strip's moving surface, as high as the strip widget and wider than it, kept where
// showing a stretch of it costs no repaint: in the X server (ServerPicture), or beside the layer
// surface's buffers (LayerStripPicture). The widget's own Qt painting is left alone.
class StripPicture {
public:
    virtual ~StripPicture() = default;

    virtual QSize size() const = 0;
    // An image, the picture's height and width columns wide, to render into for upload().
    virtual QImage uploadImage(int width) = 0;
    // Puts the image from uploadImage() into the picture from column x on.
    virtual void upload(const QImage& image, int x) = 0;
    // Moves columns [columns, width) to the left edge; what lay right of them is to be uploaded again.
    virtual void dropLeft(int columns) = 0;
    // Shows the picture's columns from x on in the widget's place in its window, as wide and high as
    // the widget.
    virtual void showAt(const QWidget& widget, int x) = 0;
    // Qt painted the strip itself: what it painted is to be seen until the next showAt().
    virtual void stripRepainted() {}
};

} // namespace platform

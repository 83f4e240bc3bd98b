#pragma once

// Internal to the platform layer: the strip's picture beside a layer surface.

#include "platform/LayerSurface.h"
#include "platform/StripPicture.h"

#include <QImage>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The strip's moving surface rendered ahead into an image of the program's own; a step shows another
// stretch of it in the strip's place in the layer surface's next buffer, without Qt painting the strip.
// Rows of one colour all along (the background above and below the titles) look the same at every
// step, so a step copies and damages only the rows between them.
class LayerStripPicture : public StripPicture {
public:
    // Null for a strip whose window is not on that surface or is scaled.
    static std::unique_ptr<LayerStripPicture> create(LayerSurface* surface, const QWidget& strip, QSize size);
    ~LayerStripPicture() override;

    QSize size() const override { return m_image.size(); }
    QImage uploadImage(int width) override;
    void upload(const QImage& image, int x) override;
    void dropLeft(int columns) override;
    void showAt(const QWidget& widget, int x) override;
    void stripRepainted() override;

private:
    LayerStripPicture(LayerSurface* surface, QSize size);

    void findMovingRows();
    void show();

    QPointer<LayerSurface> m_surface;
    QImage m_image;
    // Where and from which column the surface shows the picture; a column < 0 while it does not.
    StripStretch m_shown;
    std::vector<std::optional<QRgb>> m_rowColours; // each row's one colour, if it has one
};

} // namespace platform

#pragma once

// Internal to the platform layer: a top-level widget shown as a layer surface of the compositor.

#include "platform/NativeInterface.h"

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <memory>
#include <optional>
#include <vector>

class QImage;
class QWidget;
struct wl_callback;
struct wl_output;
struct wl_surface;
struct zwlr_layer_surface_v1;

namespace platform {

class ShmBuffer;
class WaylandDisplay;

// Where the layer surface of a window goes: the protocol's anchor bits (top 1, bottom 2, left 4,
// right 8), its size (a width of 0: as wide as the monitor), its exclusive zone (-1: it ignores the
// zones of others, so that its margins count from the monitor's corner) and its margins.
struct LayerPlacement {
    uint32_t anchor = 0;
    QSize size;
    int zone = -1;
    QMargins margins;
    bool operator==(const LayerPlacement&) const = default;
};
// For a window at geometry on a screen of area (both in logical pixels), reserving edge if given:
// spanning the screen's width at its top or bottom (or reserving an edge), anchored there, with a zone
// of its height while reserving; anywhere else, at its place by margins.
LayerPlacement layerPlacement(const QRect& geometry, const QRect& area, std::optional<ScreenEdge> reserved);

// A stretch of a strip's picture: its columns from column on, shown at rect (window pixels). Only the
// picture's rows [movingTop, movingBottom] vary along the row; every other row is a single colour,
// the same for as long as steadyRows (a count) stays the same, so a step changes none of them.
struct StripStretch {
    const QImage* picture = nullptr;
    QRect rect;
    int column = 0;
    int movingTop = 0;
    int movingBottom = -1;
    quint64 steadyRows = 0;
};

// Shows what Qt paints for a top-level widget on a layer surface of the program's own Wayland
// connection. Qt keeps the widget "shown" but off screen (Qt::WA_DontShowOnScreen): it paints it
// into its backing store as usual, and each time it has, the picture is copied into a shared-memory
// buffer, at most once per frame the compositor asks for. Showing the widget maps the surface,
// hiding it destroys it; its geometry places it: spanning a screen's width at its top or bottom edge,
// it is anchored to that edge (with an exclusive zone of its height while reserved), anywhere else
// it is put at its place by margins from the monitor's top-left corner.
class LayerSurface : public QObject {
public:
    // Layers, bottom-most first: ordinary windows lie between Bottom and Top.
    enum class Layer { Bottom = 1, Top = 2, Overlay = 3 };

    LayerSurface(WaylandDisplay& display, QWidget& widget);
    ~LayerSurface() override;

    QWidget* widget() const { return m_widget; }
    wl_surface* surface() const { return m_surface; }

    // Keeps other windows out of the strip along edge (reserve), or stops doing so.
    void setReservedEdge(std::optional<ScreenEdge> edge);
    void setLayer(Layer layer);
    // 0 (invisible) to 255 (opaque), through the buffer's alpha.
    void setAlpha(int alpha);
    // Magenta pixels become transparent to sight and pointer.
    void setColorKey(bool on);
    // Pointer input passes through to whatever lies below.
    void setInputTransparent(bool on);
    // The monitors changed: moves to the right one when that is another.
    void followOutputs();
    // Shows a stretch of a strip's picture over what Qt painted, from the next buffer on, until
    // hideStrip(picture) or another showStrip (LayerStripPicture).
    void showStrip(const StripStretch& stretch);
    void hideStrip(const QImage* picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Listener;
    struct Placement {
        wl_output* output = nullptr;
        LayerPlacement layer;
    };
    Placement placement() const;
    void create();
    void destroy();
    void recreate();
    void place();
    void configured(uint32_t serial);
    void requestDraw();
    void draw();
    void frameDone();
    bool opaque() const { return m_alpha == 255 && !m_colorKey; }
    ShmBuffer* freeBuffer(QSize pixels);
    // Fills buffer with what Qt painted and the strip; returns what changed since it was filled last.
    QRect fillBuffer(ShmBuffer& buffer, const QImage& painted);
    // Copies the strip's stretch into target, within part (window pixels); returns the rectangle done.
    QRect paintStrip(QImage& target, const QRect& part) const;
    QRect paintStrip(QImage& target) const { return paintStrip(target, m_strip.rect); }
    // The rows a step changes: the strip's moving rows, or all of it while none are known.
    QRect movingPart() const;
    void applyInputRegion(const QImage& painted);

    WaylandDisplay& m_display;
    QPointer<QWidget> m_widget;
    wl_surface* m_surface = nullptr;
    zwlr_layer_surface_v1* m_layerSurface = nullptr;
    wl_output* m_output = nullptr;
    wl_callback* m_frame = nullptr;
    bool m_configured = false;
    bool m_dirty = false;
    bool m_drawQueued = false;
    quint64 m_picture = 1; // counts Qt's paints and what else changes more than the strip's stretch
    std::optional<ScreenEdge> m_reserved;
    Layer m_layer = Layer::Top;
    int m_alpha = 255;
    bool m_colorKey = false;
    bool m_inputTransparent = false;
    std::optional<QRegion> m_inputRegion; // as last given to the compositor; nullopt: the whole surface
    std::vector<std::unique_ptr<ShmBuffer>> m_buffers;
    StripStretch m_strip;
};

} // namespace platform

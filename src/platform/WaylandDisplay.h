#pragma once

// Internal to the platform layer: the program's own connection to the Wayland compositor, beside
// the one Qt may hold, with the globals the layer-shell bar uses.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScreen;
class QSocketNotifier;
class QWidget;
struct wl_compositor;
struct wl_display;
struct wl_output;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct zwlr_layer_shell_v1;

namespace platform {

class WaylandPointer;

// A monitor as the compositor announces it: its global's name, its connector name (wl_output
// version 4), its place in the compositor's layout and its scale.
struct WaylandOutput {
    uint32_t global = 0;
    wl_output* output = nullptr;
    QString name;
    QPoint position;
    QSize modePixels;
    int scale = 1;

    QRect logicalGeometry() const { return QRect(position, modePixels / std::max(1, scale)); }
};

class WaylandDisplay : public QObject {
    Q_OBJECT
public:
    // Connects to the compositor WAYLAND_DISPLAY names and reads its globals; null when there is none.
    static std::unique_ptr<WaylandDisplay> connect();
    ~WaylandDisplay() override;

    bool hasLayerShell() const { return m_layerShell != nullptr; }
    wl_compositor* compositor() const { return m_compositor; }
    wl_shm* shm() const { return m_shm; }
    zwlr_layer_shell_v1* layerShell() const { return m_layerShell; }
    int layerShellVersion() const { return m_layerShellVersion; }

    // The monitor that shows a window on screen at geometry (logical pixels): the one of the same
    // name, else the one containing the window's centre, else the only one; null to let the
    // compositor choose.
    const WaylandOutput* outputFor(const QScreen* screen, const QRect& geometry) const;
    bool hasOutputs() const { return !m_outputs.empty(); }

    // Starts reading the compositor's events in Qt's event loop; needs the application object.
    // widgetOf tells which widget a surface of ours shows, for pointer events.
    void startDispatching(std::function<QWidget*(wl_surface*)> widgetOf);
    // Sends what was requested. Requests are otherwise sent when the event loop next reads.
    void flush();
    // The pointer's last position on one of our surfaces, in logical screen pixels.
    std::optional<QPoint> pointerPosition() const;

Q_SIGNALS:
    // A monitor came or went: surfaces may need another output.
    void outputsChanged();

private:
    explicit WaylandDisplay(wl_display* display);
    void dispatch();
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void globalRemove(void* data, wl_registry* registry, uint32_t name);
    void addOutput(uint32_t name, uint32_t version);
    void seatCapabilities(uint32_t capabilities);

    wl_display* m_display;
    wl_registry* m_registry = nullptr;
    wl_compositor* m_compositor = nullptr;
    wl_shm* m_shm = nullptr;
    wl_seat* m_seat = nullptr;
    zwlr_layer_shell_v1* m_layerShell = nullptr;
    int m_layerShellVersion = 0;
    std::vector<std::unique_ptr<WaylandOutput>> m_outputs;
    std::unique_ptr<WaylandPointer> m_pointer;
    std::function<QWidget*(wl_surface*)> m_widgetOf;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace platform

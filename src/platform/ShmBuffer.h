#pragma once

// Internal to the platform layer: a picture in memory shared with the Wayland compositor.

#include <QImage>
#include <QSize>
#include <memory>

struct wl_buffer;
struct wl_shm;

namespace platform {

// One ARGB buffer (premultiplied, as QImage::Format_ARGB32_Premultiplied lays it out on a
// little-endian machine) in anonymous shared memory, or an opaque one whose alpha the compositor
// ignores (XRGB: it copies the pixels instead of blending them). The compositor reads it from its
// attachment until it releases it; in between the program must not paint into it.
class ShmBuffer {
public:
    // Null when the memory cannot be had.
    static std::unique_ptr<ShmBuffer> create(wl_shm* shm, QSize pixels, bool opaque);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    QSize size() const { return m_image.size(); }
    bool opaque() const { return m_opaque; }
    // The buffer's pixels, to paint into while it is not busy.
    QImage& image() { return m_image; }
    wl_buffer* buffer() const { return m_buffer; }
    bool busy() const { return m_busy; }
    // Attached and committed: the compositor holds it until its release.
    void setBusy() { m_busy = true; }
    // Which picture its pixels were last filled from, as its user counts them (0: none yet).
    quint64 filledFrom() const { return m_filledFrom; }
    void setFilledFrom(quint64 picture) { m_filledFrom = picture; }

private:
    ShmBuffer(wl_buffer* buffer, void* memory, size_t bytes, QSize pixels, bool opaque);
    static void released(void* data, wl_buffer* buffer);

    wl_buffer* m_buffer;
    void* m_memory;
    size_t m_bytes;
    QImage m_image;
    bool m_opaque;
    bool m_busy = false;
    quint64 m_filledFrom = 0;
};

} // namespace platform

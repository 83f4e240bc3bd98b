#pragma once

// Internal to the platform layer: a picture in memory shared with the Wayland compositor.

#include <QImage>
#include <QSize>
#include <memory>

struct wl_buffer;
struct wl_shm;

namespace platform {

// One ARGB buffer (premultiplied, as QImage::Format_ARGB32_Premultiplied lays it out on a
// little-endian machine) in anonymous shared memory. The compositor reads it from its attachment
// until it releases it; in between the program must not paint into it.
class ShmBuffer {
public:
    // Null when the memory cannot be had.
    static std::unique_ptr<ShmBuffer> create(wl_shm* shm, QSize pixels);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    QSize size() const { return m_image.size(); }
    // The buffer's pixels, to paint into while it is not busy.
    QImage& image() { return m_image; }
    wl_buffer* buffer() const { return m_buffer; }
    bool busy() const { return m_busy; }
    // Attached and committed: the compositor holds it until its release.
    void setBusy() { m_busy = true; }

private:
    ShmBuffer(wl_buffer* buffer, void* memory, size_t bytes, QSize pixels);
    static void released(void* data, wl_buffer* buffer);

    wl_buffer* m_buffer;
    void* m_memory;
    size_t m_bytes;
    QImage m_image;
    bool m_busy = false;
};

} // namespace platform

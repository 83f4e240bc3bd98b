#pragma once

#include "platform/StripPicture.h"

#include <QSize>
#include <cstdint>
#include <memory>

class QImage;
class QWidget;
struct xcb_connection_t;

namespace platform {

// A picture the X server keeps for a child widget, as high as the widget and wider than it, so that
// moving the widget's content sideways costs one copy inside the server instead of a repaint and a
// full upload. The widget's own window shows a stretch of it; the widget's Qt painting is left alone.
class ServerPicture : public StripPicture {
public:
    // Null where the server cannot hold the widget's picture: another platform than xcb, a widget
    // whose window has no native window yet, scaled or unusual pixel formats.
    static std::unique_ptr<ServerPicture> create(const QWidget& widget, QSize size);
    ~ServerPicture() override;
    ServerPicture(const ServerPicture&) = delete;
    ServerPicture& operator=(const ServerPicture&) = delete;

    QSize size() const override { return m_size; }
    // An image, the picture's height and width columns wide, to render into for upload(). Where the
    // server shares memory with the program (MIT-SHM) it lies in that memory, and the upload copies
    // nothing and does not wait while the server takes the image in over the connection.
    QImage uploadImage(int width) override;
    // Puts the image from uploadImage() into the picture from column x on.
    void upload(const QImage& image, int x) override;
    // Moves columns [columns, width) to the left edge; what lay right of them is to be uploaded again.
    void dropLeft(int columns) override;
    // Shows the picture's columns from x on in the widget's place in its window, as wide and high as
    // the widget, and sends the request at once.
    void showAt(const QWidget& widget, int x) override;

private:
    ServerPicture(xcb_connection_t* connection, QSize size, uint8_t depth, uint32_t pixmap, uint32_t gc);
    void shareMemory();
    void waitForSharedUpload();
    void uploadShared(const QImage& image, int x);
    void uploadInRequests(const QImage& image, int x);

    xcb_connection_t* m_connection; // Qt's, looked up once: a step costs one request and nothing else
    QSize m_size;
    uint8_t m_depth;
    uint32_t m_pixmap;
    uint32_t m_gc;
    uint32_t m_segment = 0;             // the shared memory as the server knows it; 0 without one
    unsigned char* m_shared = nullptr;  // the same memory in this process, a whole picture in size
    unsigned int m_uploadDone = 0;      // the sequence of a request answered once the last upload is in
};

} // namespace platform

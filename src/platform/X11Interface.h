#pragma once

// Internal to the platform layer: the X11 implementation (EWMH docks and struts, Qt's xcb window
// flags, the strip's picture in the X server). Without an X connection (the offscreen platform of
// the tests, Qt's wayland platform) only Qt's own flags and opacity apply.

#include "platform/NativeInterface.h"

namespace platform {

class X11Interface : public NativeInterface {
public:
    QString name() const override { return QStringLiteral("x11"); }

    void prepareDockWindow(QWidget* window) override;             // Docking.cpp
    void setDockStaysOnTop(QWidget* dock, bool on) override;       // WindowEffects.cpp
    void reserveScreenEdge(QWidget* window, ScreenEdge edge, QRect barGeometryPx) override;
    void releaseScreenEdge(QWidget* window) override;
    std::optional<int> bottomPanelHeight(const QWidget* excluding, const QScreen* screen) override;

    void setWindowOpacity(QWidget* window, int alpha) override;    // WindowEffects.cpp
    void applyMagentaColorKey(QWidget* window) override;
    void setInputTransparent(QWidget* window, bool on) override;
    void setStaysOnTop(QWidget* window, bool on) override;

    std::unique_ptr<StripPicture> stripPicture(const QWidget& strip, QSize size) override; // ServerPicture.cpp
    QPoint pointerPosition() const override; // Desktop.cpp
};

} // namespace platform

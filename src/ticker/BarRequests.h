#pragma once

#include <QObject>
#include <QtGlobal>
#include <functional>

// What the bar asks of the windows above it: its panel buttons open the feed address editor and the
// settings dialog, which live in libraries that build on this one, so the bar only signals and the
// application connects the signals once.
class BarRequests : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void feedEditorRequested();
    void settingsRequested();
    // The bar's load step loads the tray host (once; later loads find it there).
    void trayHostRequested();
};

BarRequests& barRequests();

// Click-through mode. Its only record is the check mark of the tray menu's entry, which installs
// the source; until then the mode is off.
void setClickThroughSource(std::function<bool()> source);
bool clickThroughChecked();

// On the loaded bar: mode 0 lets every pointer action through to the windows below, mode 1 takes
// the pointer again; other modes, or no loaded bar, do nothing.
void SetClickThrough(qint16 mode);

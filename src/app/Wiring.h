#pragma once

#include <QObject>
#include <QPointer>

class Ticker;
class frmTrayI;

// Connects the windows of the libraries that cannot see each other: the ticker's and the tray's
// requests for the tray host, the feed address editor and the settings dialog. It owns the one tray
// host, loaded by the bar's load step on first use and never unloaded before the exit.
class Wiring : public QObject {
    Q_OBJECT
public:
    explicit Wiring(Ticker& ticker);
    ~Wiring() override;

    // The tray host, or nullptr before the bar's first load and after the exit.
    frmTrayI* tray() const;

private:
    void loadTray();

    Ticker& m_ticker;
    QPointer<frmTrayI> m_tray;
};

#pragma once

#include <QGroupBox>

class ClickLabel;
class HttpRequest;
class QLabel;
class QPushButton;

// The settings dialog's about panel "说明": the program's name, links to its folder and to its
// maker's page, and the check for a newer version.
class AboutPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit AboutPanel(QWidget* dialog);

    QLabel* Label5 = nullptr;
    QLabel* labVersion = nullptr; // the program's version, under its name
    ClickLabel* Label6 = nullptr;
    ClickLabel* labZC = nullptr;
    QPushButton* Command5 = nullptr;

    void onProgramFolderClicked();
    void onHomePageClicked();
    // Asks the update server for the version document; the messages come when it has answered.
    void onCheckVersionClicked();

private:
    void versionAnswered();

    HttpRequest* m_versionRequest = nullptr;
};

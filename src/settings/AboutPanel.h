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
    explicit AboutPanel(QWidget* parent);

private:
    void onProgramFolderClicked();
    void onHomePageClicked();
    // Asks the update server for the version document; the messages come when it has answered.
    void onCheckVersionClicked();
    void versionAnswered();

    QLabel* m_programName = nullptr;
    QLabel* m_versionLabel = nullptr; // the program's version, under its name
    ClickLabel* m_programFolderLink = nullptr;
    ClickLabel* m_homePageLink = nullptr;
    QPushButton* m_checkVersionButton = nullptr;
    HttpRequest* m_versionRequest = nullptr;
};

#pragma once

#include "core/Seams.h"
#include "settings/CommonDialog.h"

#include <QDialog>
#include <memory>
#include <vector>

class ClickLabel;
class HttpRequest;
class QCheckBox;
class QPixmap;
class QDateTimeEdit;
class QFocusEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTreeWidget;
class Ticker;

// The settings dialog "设置...": a navigation tree and five panels (appearance, effects, position,
// timing, about) that edit every setting but the feed address. It reads the settings when it is
// loaded, writes them back on Apply and Save and restarts the bar so that it shows them. Closing it
// unloads it; what it has not applied is lost.
class frmconfig : public QDialog {
    Q_OBJECT
public:
    explicit frmconfig(Ticker& ticker);
    ~frmconfig() override;

    // --- the window ---
    QTreeWidget* TreeView1 = nullptr;
    QWidget* Picture10 = nullptr;
    QWidget* Frame5 = nullptr;
    QGroupBox* Frame1 = nullptr; // 外观
    QGroupBox* Frame6 = nullptr; // 特效
    QGroupBox* Frame2 = nullptr; // 位置
    QGroupBox* Frame3 = nullptr; // 定时
    QGroupBox* Frame4 = nullptr; // 说明
    std::vector<QPushButton*> Command1; // Apply, Save
    QPushButton* Command3 = nullptr;    // Cancel
    std::unique_ptr<CommonDialog> cdlColor = std::make_unique<CommonDialog>();
    // The logo chosen in this opening of the dialog; Apply takes it.
    QString ChosenLogoPath;

    // --- appearance ---
    QWidget* Picture5 = nullptr;
    std::vector<QLabel*> Label1; // captions, indexed as laid out (0..16, some unused)
    std::vector<ClickLabel*> Picture1; // colour boxes
    QPushButton* cmdzy = nullptr;
    QPushButton* cmdnews = nullptr;
    QPushButton* Cmdlogo = nullptr;
    QPushButton* Command2 = nullptr;
    std::vector<ClickLabel*> Label2; // font samples: ticker, summary
    QWidget* Picture3 = nullptr;
    ClickLabel* Piclogo = nullptr;
    ClickLabel* picback = nullptr;
    QWidget* Picture6 = nullptr;
    QWidget* Picture12 = nullptr;
    QCheckBox* Chkbackpic = nullptr;
    QCheckBox* chkmousedisp = nullptr;
    QWidget* Picture9 = nullptr;
    std::vector<QRadioButton*> OptFa;

    // --- effects ---
    QWidget* Picture15 = nullptr;
    QCheckBox* Chklogo = nullptr;
    QCheckBox* ChknewsZT = nullptr;
    QCheckBox* chktop = nullptr;
    QCheckBox* chkmouse = nullptr;
    QCheckBox* Chktran = nullptr;
    QCheckBox* Chktran2 = nullptr;
    QCheckBox* chkAbd = nullptr;

    // --- position ---
    QWidget* Picture16 = nullptr;
    std::vector<QRadioButton*> Option4;
    QSlider* HScroll3 = nullptr;
    QSlider* hsbSpeed = nullptr;
    QSlider* hsbAngle = nullptr;
    QSlider* HScroll1 = nullptr;
    QSlider* HScroll2 = nullptr;
    QSlider* HScroll4 = nullptr;
    QSlider* HScroll5 = nullptr;
    QLabel* lblyy = nullptr;
    QLabel* lblspeed = nullptr;
    QLabel* lblAngle = nullptr;
    QLabel* lblkd = nullptr;
    QLabel* lblgd = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;

    // --- timing ---
    QWidget* Picture13 = nullptr;
    QWidget* Picture8 = nullptr;
    QWidget* Picture14 = nullptr;
    QWidget* Picture2 = nullptr;
    QWidget* Picture17 = nullptr;
    QCheckBox* chktime = nullptr;
    QCheckBox* chkclose = nullptr;
    QCheckBox* Chkzdy = nullptr;
    std::vector<QRadioButton*> Option1;
    std::vector<QRadioButton*> Option2;
    QLineEdit* txttime = nullptr;
    QLineEdit* txtcishu = nullptr;
    QLineEdit* txtfenzhong = nullptr;
    QDateTimeEdit* DTP1 = nullptr;
    QPlainTextEdit* TxtNews = nullptr;

    // --- about ---
    QLabel* Label5 = nullptr;
    ClickLabel* Label6 = nullptr;
    ClickLabel* labZC = nullptr;
    QPushButton* Command5 = nullptr;

    // Navigation: shows the panel of the selected node.
    void TreeView1_Click();
    void Command3_Click();
    void Label6_Click();
    void labZC_Click();

    // Appearance (frmconfigAppearance.cpp).
    void OptFa_Click(int index);
    void Picture1_Click(int index);
    void cmdnews_Click();
    void cmdzy_Click();
    void Cmdlogo_Click();
    void Command2_Click();
    void Chkbackpic_Click();
    void slider_Change(QSlider* slider);

    // Apply (0) and Save (1) (frmconfigApply.cpp).
    void Command1_Click(int index);

    // Timing (frmconfigTiming.cpp). KeyPress returns the key that gets through, 0 when swallowed.
    int numberField_KeyPress(int keyAscii);
    void numberField_LostFocus(QLineEdit* field);
    void chktime_Click();
    void chkclose_Click();
    void Chkzdy_Click();
    // Asks the update server for the version document; the messages come when it has answered.
    void Command5_Click();

    // Closed dialogs wait for deletion; they count as unloaded.
    bool isClosed() const { return m_closed; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout of the window and of each panel (frmconfigLayout.cpp).
    void createControls();
    void createAppearancePanel();
    void createEffectsPanel();
    void createPositionPanel();
    void createTimingPanel();
    void createAboutPanel();
    void connectControls();
    void connectAppearance();
    void connectTiming();
    // Widens every captioned control whose caption is wider than its place.
    void fitCaptions();

    // Load steps (frmconfigLoad.cpp).
    void Form_Load();
    void loadSliders();
    void loadChecks();
    void loadCustomPrompt();
    void loadBackPicture();
    void loadSamples();

    // Appearance helpers.
    void chooseScheme(int index);
    void showSchemeColours();
    void chooseFont(ClickLabel* sample);
    // The picture of a settings path; a relative path is taken from the program folder, as the bar does.
    static QPixmap settingsPicture(const QString& path);

    // Apply helpers.
    void copyControls();
    void giveSummaryItsPicture();
    bool saveToFile();
    void restartBar();

    // Timing helpers.
    static int typedCharacter(const QKeyEvent& key);
    bool movesWithinDialog(const QFocusEvent& event) const;

    void versionAnswered();
    // Shows a message box above the dialog, as every message of this dialog is shown.
    void tell(const QString& text, MessageIcon icon);

    Ticker& m_ticker;
    bool m_closed = false;
    HttpRequest* m_versionRequest = nullptr;
};

// Opens the one settings dialog, modeless and above other windows, or brings the open one forward.
void openSettingsDialog(Ticker& ticker);
// Unloads the open settings dialog; nothing when none is open.
void closeSettingsDialog();
// The open settings dialog, or nullptr.
frmconfig* loadedSettingsDialog();

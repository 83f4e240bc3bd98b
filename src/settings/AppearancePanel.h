#pragma once

#include "settings/CommonDialog.h"
#include "ticker/BarColours.h"

#include <QGroupBox>
#include <functional>
#include <memory>
#include <vector>

class ClickLabel;
class QCheckBox;
class QLabel;
class QPixmap;
class QPushButton;
class QRadioButton;
class Ticker;
struct SettingsRecord;

// The settings dialog's appearance panel "外观": colour schemes and colour boxes, the font samples,
// the logo and the summary's background picture. A scheme or a colour box previews on the running
// bar by restarting it; the settings take the choices only on Apply.
class AppearancePanel : public QGroupBox {
    Q_OBJECT
public:
    // captions: the dialog's Label1 array, whose entries this panel fills; dialogs: where the user is
    // asked for colours, fonts and files (tests replace what it holds); colourKeyed: whether the
    // popup's pictures are colour-keyed as the dialog now stands (its fade and opacity controls are
    // other panels').
    AppearancePanel(QWidget* dialog, std::vector<QLabel*>& captions, Ticker& ticker,
                    const std::unique_ptr<CommonDialog>& dialogs, std::function<bool()> colourKeyed);

    QWidget* Picture5 = nullptr;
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
    // The logo chosen in this opening of the dialog; Apply takes it.
    QString ChosenLogoPath;
    // The colour scheme (mfPsfangan) and the summary's fixed picture (mfBackpic) as chosen here.
    QString ChosenScheme;
    QString ChosenBackPicture;

    void onSchemeClicked(int index);
    void onColorClicked(int index);
    void onTitleFontClicked();
    void onSummaryFontClicked();
    void onChooseLogoClicked();
    void onSummaryPictureClicked();
    void onRandomPictureClicked();

    // The controls take the current settings.
    void load();
    // The colours, the picture choices and the chosen logo go into s.
    void store(SettingsRecord& s) const;
    // The samples' fonts go into s, in the text forms the settings keep.
    void storeFonts(SettingsRecord& s) const;

private:
    void createControls(std::vector<QLabel*>& captions);
    void createSamples();
    void createSchemeChoice();
    void connectControls();
    void loadColours();
    void loadLogo();
    void loadScheme();
    void loadSamples();
    void chooseScheme(int index);
    void showSchemeColours(const BarColours& colours);
    // The scheme's colours as the boxes and the ticker sample show them.
    BarColours shownColours() const;
    void chooseFont(ClickLabel* sample);
    // The picture of a settings path; a relative path is taken from the program folder, as the bar does.
    static QPixmap settingsPicture(const QString& path);

    Ticker& m_ticker;
    const std::unique_ptr<CommonDialog>& m_dialogs;
    std::function<bool()> m_colourKeyed;
};

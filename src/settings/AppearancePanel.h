#pragma once

#include "settings/CommonDialog.h"
#include "ticker/BarColours.h"

#include <QGroupBox>
#include <array>
#include <functional>
#include <memory>

class ClickLabel;
class QCheckBox;
class QGridLayout;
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
    // dialogs: where the user is asked for colours, fonts and files (tests replace what it holds);
    // colourKeyed: whether the popup's pictures are colour-keyed as the dialog now stands (its fade
    // and opacity controls are other panels').
    AppearancePanel(QWidget* parent, Ticker& ticker, const std::unique_ptr<CommonDialog>& dialogs,
                    std::function<bool()> colourKeyed);

    // The controls take the current settings.
    void load();
    // The colours, the picture choices and the chosen logo go into s.
    void store(SettingsRecord& s) const;
    // The samples' fonts go into s, in the text forms the settings keep.
    void storeFonts(SettingsRecord& s) const;

    // The colour scheme as chosen here.
    const QString& chosenScheme() const { return m_chosenScheme; }
    // The summary's fixed picture as chosen here.
    const QString& chosenBackPicture() const { return m_chosenBackPicture; }
    // The logo chosen in this opening of the dialog, empty if none; Apply takes it.
    const QString& chosenLogoPath() const { return m_chosenLogoPath; }

private:
    // The colour boxes, in the order of the settings' colours they show.
    enum ColourBox { BarBackground1, BarBackground2, SummaryBackground, Shadow, PanelColour1, PanelColour2 };

    void createColourRows(QGridLayout* grid);
    void createButtonColumn(QGridLayout* grid);
    void createPictures(QGridLayout* grid);
    void createSchemeChoice(QGridLayout* grid);
    void connectControls();
    void onSchemeClicked(int index);
    void onColourBoxClicked(ColourBox box);
    void onChooseLogoClicked();
    void onSummaryPictureClicked();
    void onRandomPictureClicked();
    void loadColours();
    void loadLogo();
    void loadScheme();
    void loadSamples();
    void chooseScheme(int index);
    void showSchemeColours(const BarColours& colours);
    void showLogo(const QPixmap& logo);
    // The scheme's colours as the boxes and the ticker sample show them.
    BarColours shownColours() const;
    void chooseFont(ClickLabel* sample);
    // The picture of a settings path; a relative path is taken from the program folder, as the bar does.
    static QPixmap settingsPicture(const QString& path);

    std::array<ClickLabel*, 6> m_colourBoxes{};
    QPushButton* m_titleFontButton = nullptr;
    QPushButton* m_summaryFontButton = nullptr;
    QPushButton* m_logoButton = nullptr;
    QPushButton* m_summaryPictureButton = nullptr;
    ClickLabel* m_titleSample = nullptr;
    ClickLabel* m_summarySample = nullptr;
    ClickLabel* m_logoPreview = nullptr;
    ClickLabel* m_summaryPicturePreview = nullptr;
    QCheckBox* m_randomPictureCheck = nullptr;
    QCheckBox* m_summaryOnHoverCheck = nullptr;
    std::array<QRadioButton*, 6> m_schemeRadios{}; // schemes 1 to 5, then the user's own colours

    QString m_chosenLogoPath;
    QString m_chosenScheme;
    QString m_chosenBackPicture;
    Ticker& m_ticker;
    const std::unique_ptr<CommonDialog>& m_dialogs;
    std::function<bool()> m_colourKeyed;
};

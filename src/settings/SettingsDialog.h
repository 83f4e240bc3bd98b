#pragma once

#include "settings/CommonDialog.h"
#include "core/Seams.h"
#include "core/Settings.h"

#include <QDialog>
#include <memory>
#include <vector>

class AboutPanel;
class AppearancePanel;
class ChoicesPanel;
class EffectsPanel;
class PositionPanel;
class QLabel;
class QPushButton;
class QTreeWidget;
class Ticker;
class TimingPanel;

// The settings dialog "设置...": a navigation tree and six panels (appearance, effects, position,
// timing, the headlines chosen, about) that edit every setting but the feed address. It reads the settings when it is
// loaded, writes them back on Apply and Save and restarts the bar so that it shows them. Closing it
// unloads it; what it has not applied is lost, and a colour scheme it only previewed goes.
class QGroupBox;

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(Ticker& ticker);
    ~SettingsDialog() override;

    QTreeWidget* TreeView1 = nullptr;
    QWidget* Picture10 = nullptr;
    QWidget* Frame5 = nullptr;
    std::vector<QPushButton*> Command1; // Apply, Save
    QPushButton* Command3 = nullptr;    // Cancel
    // Captions of every panel, indexed as laid out (0..16, some unused).
    std::vector<QLabel*> Label1 = std::vector<QLabel*>(17, nullptr);
    std::unique_ptr<CommonDialog> cdlColor = std::make_unique<CommonDialog>();
    // The panels, in the order of the navigation tree's nodes.
    AppearancePanel* Frame1 = nullptr; // 外观
    EffectsPanel* Frame6 = nullptr;    // 特效
    PositionPanel* Frame2 = nullptr;   // 位置
    TimingPanel* Frame3 = nullptr;     // 定时
    ChoicesPanel* Frame7 = nullptr;    // 筛选
    AboutPanel* Frame4 = nullptr;      // 说明

    // Navigation: shows the panel of the selected node.
    void onPageListClicked();
    void onCancelClicked();
    // Apply (0) and Save (1).
    void onApplyOrSaveClicked(int index);

    // Closed dialogs wait for deletion; they count as unloaded.
    bool isClosed() const { return m_closed; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createPanels();
    // The panels in the order of their nodes in the tree.
    QList<QGroupBox*> panels() const;
    // Widens every captioned control whose caption is wider than its place.
    void fitCaptions();
    void loadPages();
    void orderTabs();

    // The settings as the controls give them, and the same with every key the user left alone
    // holding the value it had (a slider position stands for a range of values, a hidden prompt
    // for the stored one).
    SettingsRecord controlSettings() const;
    SettingsRecord editedSettings() const;
    void giveSummaryItsPicture();
    bool saveToFile(const SettingsRecord& edited);

    Ticker& m_ticker;
    bool m_closed = false;
    bool m_applying = false; // the changes announced now are this dialog's own
    SettingsRecord m_shown;  // what the controls gave when they last showed the settings
};

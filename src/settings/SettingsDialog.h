#pragma once

#include "settings/CommonDialog.h"
#include "core/Seams.h"
#include "core/Settings.h"

#include <QDialog>
#include <memory>

class AboutPanel;
class AppearancePanel;
class ChoicesPanel;
class EffectsPanel;
class PositionPanel;
class QGroupBox;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class Ticker;
class TimingPanel;

// The settings dialog "设置...": a navigation tree and six panels (appearance, effects, position,
// timing, the headlines chosen, about) that edit every setting but the feed address. It reads the settings when it is
// loaded, writes them back on Apply and Save and restarts the bar so that it shows them. Closing it
// unloads it; what it has not applied is lost, and a colour scheme it only previewed goes.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(Ticker& ticker);
    ~SettingsDialog() override;

    // Where the dialog asks the user for colours, fonts and files (tests put preset answers there).
    void setCommonDialogs(std::unique_ptr<CommonDialog> dialogs);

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
    void layOut();
    void fitPageListToNodes();
    // The panels in the order of their nodes in the tree.
    QList<QGroupBox*> panels() const;
    void loadPages();
    void orderTabs();

    // The settings as the controls give them, and the same with every key the user left alone
    // holding the value it had (a slider position stands for a range of values, a hidden prompt
    // for the stored one).
    SettingsRecord controlSettings() const;
    SettingsRecord editedSettings() const;
    void giveSummaryItsPicture();
    bool saveToFile(const SettingsRecord& edited);

    QTreeWidget* m_pageList = nullptr;
    QStackedWidget* m_pages = nullptr; // the panels, one shown at a time
    QPushButton* m_applyButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    std::unique_ptr<CommonDialog> m_commonDialogs = std::make_unique<CommonDialog>();
    // The panels, in the order of the navigation tree's nodes.
    AppearancePanel* m_appearancePanel = nullptr; // 外观
    EffectsPanel* m_effectsPanel = nullptr;       // 特效
    PositionPanel* m_positionPanel = nullptr;     // 位置
    TimingPanel* m_timingPanel = nullptr;         // 定时
    ChoicesPanel* m_choicesPanel = nullptr;       // 筛选
    AboutPanel* m_aboutPanel = nullptr;           // 说明

    Ticker& m_ticker;
    bool m_closed = false;
    bool m_applying = false; // the changes announced now are this dialog's own
    SettingsRecord m_shown;  // what the controls gave when they last showed the settings
};

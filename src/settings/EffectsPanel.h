#pragma once

#include <QGroupBox>
#include <vector>

struct SettingsRecord;
enum class SettingKey : quint8;
class QCheckBox;
class QSpinBox;

// The settings dialog's effects panel "特效": logo, feed-name panel, always on top, pausing under
// the pointer, the fades, keeping the bar outside other windows, and calm mode (one headline at a
// time instead of scrolling).
class EffectsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit EffectsPanel(QWidget* parent);

    // The check boxes take the current settings.
    void load();
    // The check box of one setting takes its current value; other keys are not this panel's.
    void showSetting(SettingKey key);
    // The check boxes go into s.
    void store(SettingsRecord& s) const;

private:
    void showCalm(int seconds);

    // Each check box and the setting it shows.
    struct Box {
        QCheckBox* control;
        SettingKey key;
        bool SettingsRecord::*field;
    };
    std::vector<Box> m_boxes;
    QCheckBox* m_calmCheck = nullptr;
    QSpinBox* m_calmSecondsSpin = nullptr; // seconds each headline stays
};

#pragma once

#include <QGroupBox>

struct SettingsRecord;
enum class SettingKey : quint8;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;

// The settings dialog's panel "筛选": the headlines the user chooses. The two keyword lists (one
// phrase a line), all checked feeds in one stream, each headline at most N times, and the badge of
// headlines new since the last pass. Everything here is off or empty by default.
class ChoicesPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ChoicesPanel(QWidget* dialog);

    QPlainTextEdit* txtHide = nullptr;
    QPlainTextEdit* txtOnly = nullptr;
    QCheckBox* chkStream = nullptr;
    QCheckBox* chkTimes = nullptr;
    QSpinBox* spnTimes = nullptr; // enabled while chkTimes is checked
    QCheckBox* chkNewMark = nullptr;

    // The controls take the current settings.
    void load();
    // The control of one setting takes its current value; other keys are not this panel's.
    void showSetting(SettingKey key);
    // The controls go into s; the lists as one trimmed phrase a line.
    void store(SettingsRecord& s) const;

private:
    void showTimes(int times);
};

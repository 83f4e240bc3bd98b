#pragma once

#include <QGroupBox>

struct SettingsRecord;
enum class SettingKey : quint8;
class QCheckBox;
class QPlainTextEdit;
class QSpinBox;
class QVBoxLayout;

// The settings dialog's panel "筛选": the headlines the user chooses. The two keyword lists (one
// phrase a line), all checked feeds in one stream, each headline at most N times, and the badge of
// headlines new since the last pass. Everything here is off or empty by default.
class ChoicesPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ChoicesPanel(QWidget* parent);

    // The controls take the current settings.
    void load();
    // The control of one setting takes its current value; other keys are not this panel's.
    void showSetting(SettingKey key);
    // The controls go into s; the lists as one trimmed phrase a line.
    void store(SettingsRecord& s) const;

private:
    QPlainTextEdit* createList(QVBoxLayout* column, const QString& role, const QString& caption);
    void createShowTimes(QVBoxLayout* column);
    void showTimes(int times);

    QPlainTextEdit* m_hideList = nullptr;
    QPlainTextEdit* m_onlyList = nullptr;
    QCheckBox* m_oneStreamCheck = nullptr;
    QCheckBox* m_showTimesCheck = nullptr;
    QSpinBox* m_showTimesSpin = nullptr; // enabled while m_showTimesCheck is checked
    QCheckBox* m_newMarkCheck = nullptr;
};

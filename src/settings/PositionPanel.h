#pragma once

#include "core/SettingBounds.h"

#include <QGroupBox>
#include <vector>

struct SettingsRecord;
enum class SettingKey : quint8;
class QComboBox;
class QLayout;
class QRadioButton;
class QSlider;

// The settings dialog's position panel "位置": top or bottom edge, the monitor the bar lives on, and
// the sliders for shadow distance, speed, summary height, bar height, title position and the two
// opacities, each with the number it stands at.
class PositionPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit PositionPanel(QWidget* parent);

    // The controls take the current settings.
    void load();
    // The control of one setting takes its current value; other keys are not this panel's.
    void showSetting(SettingKey key);
    // The sliders, the edge and the monitor go into s.
    void store(SettingsRecord& s) const;
    // The sliders' settings within the sliders' ends.
    void boundToSteps(SettingsRecord& s) const;

private:
    // Each slider, the setting it shows and the steps it stands for.
    struct Row {
        QSlider* control;
        SettingKey key;
        qint16 SettingsRecord::*field;
        SettingSteps steps;
    };
    QLayout* createEdgeAndMonitor();
    QLayout* createSliders();
    void showRow(const Row& row);
    void showEdge();
    void showMonitor();

    QRadioButton* m_topEdgeRadio = nullptr;
    QRadioButton* m_bottomEdgeRadio = nullptr;
    // The primary monitor (whichever it is at the time), then each connected monitor by name; a
    // chosen monitor that is not connected stays listed, so that applying the dialog keeps it.
    QComboBox* m_monitorChoice = nullptr;
    std::vector<Row> m_rows;
};

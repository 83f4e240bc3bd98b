#pragma once

#include "core/SettingBounds.h"

#include <QGroupBox>
#include <vector>

struct SettingsRecord;
enum class SettingKey : quint8;
class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;

// The settings dialog's position panel "位置": top or bottom edge, the monitor the bar lives on, and
// the sliders for shadow distance, speed, summary height, bar height, title position and the two
// opacities, each with the number it stands at.
class PositionPanel : public QGroupBox {
    Q_OBJECT
public:
    // captions: the dialog's Label1 array, whose entries this panel fills.
    PositionPanel(QWidget* dialog, std::vector<QLabel*>& captions);

    QWidget* Picture16 = nullptr;
    std::vector<QRadioButton*> Option4;
    // The primary monitor (whichever it is at the time), then each connected monitor by name; a
    // chosen monitor that is not connected stays listed, so that applying the dialog keeps it.
    QComboBox* cboMonitor = nullptr;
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

    // Shows the slider's position beside it.
    void onSliderChanged(QSlider* slider);

    // The controls take the current settings.
    void load();
    // The control of one setting takes its current value; other keys are not this panel's.
    void showSetting(SettingKey key);
    // The sliders and the edge go into s.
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
    void createControls(std::vector<QLabel*>& captions);
    void showRow(const Row& row);
    void showMonitor();
    std::vector<Row> m_rows;
};

#include "settings/PositionPanel.h"

#include "settings/DialogControls.h"
#include "core/Settings.h"

#include <QRadioButton>
#include <QSlider>
#include <algorithm>
#include <cmath>

using namespace dialogcontrols;

namespace {

// setting / factor, rounded half to even; a value beyond the slider's range (a hand-edited file)
// puts it at the nearer end, so that a later Apply stores a value the slider can show.
void loadSlider(QSlider* slider, double setting, double factor)
{
    const double position = std::nearbyint(setting / factor);
    slider->setValue(int(std::clamp(position, double(slider->minimum()), double(slider->maximum()))));
}

} // namespace

PositionPanel::PositionPanel(QWidget* dialog, std::vector<QLabel*>& captions) : QGroupBox(dialog)
{
    placePanel(this, QStringLiteral("Frame2"), QStringLiteral("位置"));
    createControls(captions);
    for (QSlider* slider : {hsbSpeed, HScroll1, HScroll2, hsbAngle, HScroll3, HScroll4, HScroll5})
        connect(slider, &QSlider::valueChanged, this, [this, slider] { slider_Change(slider); });
}

void PositionPanel::createControls(std::vector<QLabel*>& captions)
{
    Picture16 = make<QWidget>(this, QStringLiteral("Picture16"), 705, 345, 2760, 660);
    Option4 = {make<QRadioButton>(Picture16, indexed("Option4", 0), QStringLiteral("新闻显示在上端"), 45, 60, 2400, 255),
               make<QRadioButton>(Picture16, indexed("Option4", 1), QStringLiteral("新闻显示在下端"), 45, 375, 2400, 255)};
    const struct { int label; const char* text; QSlider** control; const char* name; QLabel** echo; const char* echoName; int top; int echoLeft; } rows[] = {
        {11, "新闻阴影距离", &HScroll3, "HScroll3", &lblyy, "lblyy", 1110, 5145},
        {5, "新闻滚动速度", &hsbSpeed, "hsbSpeed", &lblspeed, "lblspeed", 1515, 5145},
        {3, "新闻摘要高度", &hsbAngle, "hsbAngle", &lblAngle, "lblAngle", 1920, 5145},
        {8, "新闻背景高度", &HScroll1, "HScroll1", &lblkd, "lblkd", 2325, 5145},
        {9, "新闻高低位置", &HScroll2, "HScroll2", &lblgd, "lblgd", 2730, 5160},
        {12, "新闻标题透明", &HScroll4, "HScroll4", &Label3, "Label3", 3135, 5160},
        {13, "新闻摘要透明", &HScroll5, "HScroll5", &Label4, "Label4", 3540, 5160}};
    for (const auto& row : rows) {
        captions[size_t(row.label)] = caption(this, indexed("Label1", row.label), QString::fromUtf8(row.text), 810, row.top);
        *row.control = slider(this, QLatin1String(row.name), row.top);
        *row.echo = make<QLabel>(this, QLatin1String(row.echoName), QStringLiteral("0"), row.echoLeft, row.top, 600, 240);
    }
}

void PositionPanel::slider_Change(QSlider* slider)
{
    const std::pair<QSlider*, QLabel*> echoes[] = {{hsbSpeed, lblspeed}, {HScroll1, lblkd}, {HScroll2, lblgd},
                                                   {hsbAngle, lblAngle}, {HScroll3, lblyy}, {HScroll4, Label3},
                                                   {HScroll5, Label4}};
    for (const auto& [control, echo] : echoes)
        if (control == slider)
            echo->setText(QString::number(slider->value()));
    if (slider == HScroll4)
        settings().Dtra = qint16(20 * slider->value() + 55);
    else if (slider == HScroll5)
        settings().Dtra2 = qint16(20 * slider->value() + 55);
}

void PositionPanel::load()
{
    const SettingsRecord& s = settings();
    loadSlider(hsbSpeed, s.mfSpeed, 4);
    loadSlider(HScroll1, s.mfHeight, 120);
    loadSlider(HScroll2, s.mfNewstop, 20);
    loadSlider(hsbAngle, s.mfNewsZytop, 340);
    loadSlider(HScroll4, s.Dtra - 55, 20);
    loadSlider(HScroll5, s.Dtra2 - 55, 20);
    loadSlider(HScroll3, s.mfYinying, 4);
    Option4[s.mfTop ? 0 : 1]->setChecked(true);
}

void PositionPanel::store() const
{
    SettingsRecord& s = settings();
    s.mfSpeed = qint16(4 * hsbSpeed->value());
    s.mfHeight = qint16(120 * HScroll1->value());
    s.mfNewstop = qint16(20 * HScroll2->value());
    s.Dtra = qint16(20 * HScroll4->value() + 55);
    s.Dtra2 = qint16(20 * HScroll5->value() + 55);
    s.mfNewsZytop = qint16(340 * hsbAngle->value());
    s.mfYinying = qint16(4 * HScroll3->value());
    s.mfTop = Option4[0]->isChecked();
}

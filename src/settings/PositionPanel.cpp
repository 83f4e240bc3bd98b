#include "settings/PositionPanel.h"

#include "settings/DialogControls.h"
#include "core/Settings.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <algorithm>
#include <cmath>

using namespace dialogcontrols;

PositionPanel::PositionPanel(QWidget* dialog, std::vector<QLabel*>& captions) : QGroupBox(dialog)
{
    placePanel(this, QStringLiteral("Frame2"), tr("位置"));
    createControls(captions);
    for (QSlider* slider : {hsbSpeed, HScroll1, HScroll2, hsbAngle, HScroll3, HScroll4, HScroll5})
        connect(slider, &QSlider::valueChanged, this, [this, slider] { onSliderChanged(slider); });
}

void PositionPanel::createControls(std::vector<QLabel*>& captions)
{
    Picture16 = make<QWidget>(this, QStringLiteral("Picture16"), 705, 345, 2760, 660);
    Option4 = {make<QRadioButton>(Picture16, indexed("Option4", 0), tr("新闻显示在上端"), 45, 60, 2400, 255),
               make<QRadioButton>(Picture16, indexed("Option4", 1), tr("新闻显示在下端"), 45, 375, 2400, 255)};
    caption(this, QStringLiteral("lblMonitor"), tr("显示在显示器"), 3600, 405);
    cboMonitor = make<QComboBox>(this, QStringLiteral("cboMonitor"), 3600, 660, 2250, 315);
    const struct { int label; const char* text; QSlider** control; const char* name; QLabel** echo; const char* echoName; int top; int echoLeft; } rows[] = {
        {11, QT_TR_NOOP("新闻阴影距离"), &HScroll3, "HScroll3", &lblyy, "lblyy", 1110, 5145},
        {5, QT_TR_NOOP("新闻滚动速度"), &hsbSpeed, "hsbSpeed", &lblspeed, "lblspeed", 1515, 5145},
        {3, QT_TR_NOOP("新闻摘要高度"), &hsbAngle, "hsbAngle", &lblAngle, "lblAngle", 1920, 5145},
        {8, QT_TR_NOOP("新闻背景高度"), &HScroll1, "HScroll1", &lblkd, "lblkd", 2325, 5145},
        {9, QT_TR_NOOP("新闻高低位置"), &HScroll2, "HScroll2", &lblgd, "lblgd", 2730, 5160},
        {12, QT_TR_NOOP("新闻标题透明"), &HScroll4, "HScroll4", &Label3, "Label3", 3135, 5160},
        {13, QT_TR_NOOP("新闻摘要透明"), &HScroll5, "HScroll5", &Label4, "Label4", 3540, 5160}};
    std::vector<QWidget*> sliders;
    std::vector<const QWidget*> sliderCaptions;
    for (const auto& row : rows) {
        captions[size_t(row.label)] = caption(this, indexed("Label1", row.label), tr(row.text), 810, row.top);
        *row.control = slider(this, QLatin1String(row.name), row.top);
        *row.echo = make<QLabel>(this, QLatin1String(row.echoName), QStringLiteral("0"), row.echoLeft, row.top, 600, 240);
        sliders.push_back(*row.control);
        sliderCaptions.push_back(captions[size_t(row.label)]);
    }
    followCaptions(sliders, sliderCaptions, true); // the values stay beside the sliders' ends
    using namespace settingsteps;
    using K = SettingKey;
    using R = SettingsRecord;
    m_rows = {{hsbSpeed, K::mfSpeed, &R::mfSpeed, Speed},
              {HScroll1, K::mfHeight, &R::mfHeight, Height},
              {HScroll2, K::mfNewstop, &R::mfNewstop, TitleTop},
              {hsbAngle, K::mfNewsZytop, &R::mfNewsZytop, SummaryHeight},
              {HScroll4, K::Dtra, &R::Dtra, Opacity},
              {HScroll5, K::Dtra2, &R::Dtra2, Opacity},
              {HScroll3, K::mfYinying, &R::mfYinying, Shadow}};
}

void PositionPanel::onSliderChanged(QSlider* slider)
{
    const std::pair<QSlider*, QLabel*> echoes[] = {{hsbSpeed, lblspeed}, {HScroll1, lblkd}, {HScroll2, lblgd},
                                                   {hsbAngle, lblAngle}, {HScroll3, lblyy}, {HScroll4, Label3},
                                                   {HScroll5, Label4}};
    for (const auto& [control, echo] : echoes)
        if (control == slider)
            echo->setText(QString::number(slider->value()));
}

// A value beyond the slider's steps (a hand-edited file) puts it at the nearer end, so that a later
// Apply stores a value the slider can show.
void PositionPanel::showRow(const Row& row) { row.control->setValue(row.steps.step(settings().*row.field)); }

void PositionPanel::showMonitor()
{
    cboMonitor->clear();
    cboMonitor->addItem(tr("主显示器"), QString());
    for (const QScreen* screen : QGuiApplication::screens())
        cboMonitor->addItem(screen->name(), screen->name());
    const QString chosen = settings().mfMonitor;
    if (!chosen.isEmpty() && cboMonitor->findData(chosen) < 0)
        cboMonitor->addItem(tr("%1(未连接)").arg(chosen), chosen);
    cboMonitor->setCurrentIndex(cboMonitor->findData(chosen));
}

void PositionPanel::load()
{
    for (const Row& row : m_rows)
        showRow(row);
    Option4[settings().mfTop ? 0 : 1]->setChecked(true);
    showMonitor();
}

void PositionPanel::showSetting(SettingKey key)
{
    for (const Row& row : m_rows)
        if (key == row.key)
            showRow(row);
    if (key == SettingKey::mfTop)
        Option4[settings().mfTop ? 0 : 1]->setChecked(true);
    if (key == SettingKey::mfMonitor)
        showMonitor();
}

void PositionPanel::store(SettingsRecord& s) const
{
    for (const Row& row : m_rows)
        s.*row.field = row.steps.value(row.control->value());
    s.mfTop = Option4[0]->isChecked();
    s.mfMonitor = cboMonitor->currentData().toString();
}

void PositionPanel::boundToSteps(SettingsRecord& s) const
{
    for (const Row& row : m_rows)
        s.*row.field = row.steps.bounded(s.*row.field);
}

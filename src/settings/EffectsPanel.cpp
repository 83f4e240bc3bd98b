#include "settings/EffectsPanel.h"

#include "settings/DialogControls.h"
#include "core/Settings.h"

#include "core/SettingBounds.h"

#include <QCheckBox>
#include <QSpinBox>

using namespace dialogcontrols;

EffectsPanel::EffectsPanel(QWidget* dialog) : QGroupBox(dialog)
{
    placePanel(this, QStringLiteral("Frame6"), tr("特效"));
    Picture15 = make<QWidget>(this, QStringLiteral("Picture15"), 720, 360, 4755, 3345);
    const auto box = [this](const char* name, const QString& text, int top, int width = 4000) {
        return make<QCheckBox>(Picture15, QLatin1String(name), text, 90, top, width, 255);
    };
    Chklogo = box("Chklogo", tr("显示新闻LOGO图标"), 90);
    ChknewsZT = box("ChknewsZT", tr("显示新闻主题框"), 510);
    chktop = box("chktop", tr("始终在最前端显示新闻"), 945);
    chkmouse = box("chkmouse", tr("鼠标悬浮时新闻暂停滚动"), 1365);
    Chktran = box("Chktran", tr("新闻标题淡入淡出"), 1755);
    Chktran2 = box("Chktran2", tr("新闻摘要淡入淡出"), 2175);
    chkAbd = box("chkAbd", tr("显示在其它窗口之外(IE等窗口最大化时不会遮挡)"), 2610, 4650);
    using K = SettingKey;
    using R = SettingsRecord;
    m_boxes = {{chkmouse, K::mfMousestop, &R::mfMousestop},
               {Chktran, K::Itra, &R::Itra},
               {Chktran2, K::Itra2, &R::Itra2},
               {chkAbd, K::mfAbd, &R::mfAbd},
               {chktop, K::mfOntop, &R::mfOntop},
               {Chklogo, K::mfLogo, &R::mfLogo},
               {ChknewsZT, K::mfnewsZT, &R::mfnewsZT}};
    chkCalm = box("chkCalm", tr("一次只显示一条新闻,每条显示"), 3030, 3050);
    spnCalm = make<QSpinBox>(Picture15, QStringLiteral("spnCalm"), 3180, 2985, 700, 315);
    spnCalm->setRange(1, MaxCalmSeconds);
    spnCalm->setSuffix(tr(" 秒"));
    followCaptions({spnCalm}, {chkCalm});
    connect(chkCalm, &QCheckBox::toggled, spnCalm, &QSpinBox::setEnabled);
}

void EffectsPanel::showCalm(int seconds)
{
    chkCalm->setChecked(seconds > 0);
    spnCalm->setEnabled(seconds > 0);
    spnCalm->setValue(seconds > 0 ? std::min(seconds, MaxCalmSeconds) : DefaultCalmSeconds);
}

void EffectsPanel::load()
{
    for (const Box& box : m_boxes)
        box.control->setChecked(settings().*box.field);
    showCalm(settings().mfCalm);
}

void EffectsPanel::showSetting(SettingKey key)
{
    for (const Box& box : m_boxes)
        if (key == box.key)
            box.control->setChecked(settings().*box.field);
    if (key == SettingKey::mfCalm)
        showCalm(settings().mfCalm);
}

void EffectsPanel::store(SettingsRecord& s) const
{
    for (const Box& box : m_boxes)
        s.*box.field = box.control->isChecked();
    s.mfCalm = qint16(chkCalm->isChecked() ? spnCalm->value() : 0);
}

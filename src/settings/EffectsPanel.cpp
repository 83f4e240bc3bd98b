/*
 * Builds the effects group box as a column of check boxes, plus a calm-mode row made of a check
 * box and a seconds spin box. Each check box is tied, through a member pointer, to one bool of
 * SettingsRecord and one SettingKey. load and showSetting copy values from settings() into the
 * controls, and store copies them back into a record the caller passes in. Calm mode lives in one
 * number, calmSeconds, where 0 means off.
 */
#include "settings/EffectsPanel.h"

#include "core/SettingBounds.h"
#include "core/Settings.h"
#include "settings/PanelControls.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace panelcontrols;

EffectsPanel::EffectsPanel(QWidget* parent) : QGroupBox(tr("特效"), parent)
{
    setObjectName(QStringLiteral("effectsPanel"));
    using K = SettingKey;
    using R = SettingsRecord;
    // One table drives both the widgets and m_boxes, so adding a boolean setting takes one row.
    // QT_TR_NOOP only marks the texts; tr translates them when each box is made.
    const struct {
        const char* name;
        const char* text;
        K key;
        bool R::*field;
    } boxes[] = {
        {"logoCheck", QT_TR_NOOP("显示新闻LOGO图标"), K::ShowLogo, &R::showLogo},
        {"feedNameCheck", QT_TR_NOOP("显示新闻主题框"), K::ShowFeedPanel, &R::showFeedPanel},
        {"onTopCheck", QT_TR_NOOP("始终在最前端显示新闻"), K::AlwaysOnTop, &R::alwaysOnTop},
        {"pauseUnderPointerCheck", QT_TR_NOOP("鼠标悬浮时新闻暂停滚动"), K::PauseOnHover, &R::pauseOnHover},
        {"titleFadeCheck", QT_TR_NOOP("新闻标题淡入淡出"), K::BarFades, &R::barFades},
        {"summaryFadeCheck", QT_TR_NOOP("新闻摘要淡入淡出"), K::SummaryFades, &R::summaryFades},
        {"reserveSpaceCheck", QT_TR_NOOP("显示在其它窗口之外(IE等窗口最大化时不会遮挡)"), K::ReserveScreenEdge,
         &R::reserveScreenEdge},
    };
    auto* column = new QVBoxLayout(this);
    for (const auto& box : boxes) {
        auto* control = named<QCheckBox>(this, QLatin1String(box.name), tr(box.text));
        column->addWidget(control);
        m_boxes.push_back({control, box.key, box.field});
    }
    m_calmCheck = named<QCheckBox>(this, QStringLiteral("calmCheck"), tr("一次只显示一条新闻,每条显示"));
    m_calmSecondsSpin = named<QSpinBox>(this, QStringLiteral("calmSecondsSpin"));
    m_calmSecondsSpin->setRange(1, MaxCalmSeconds);
    m_calmSecondsSpin->setSuffix(tr(" 秒"));
    // The spin box has no caption of its own, so the check box's text names it for assistive
    // tools.
    m_calmSecondsSpin->setAccessibleName(m_calmCheck->text());
    column->addLayout(row({m_calmCheck, m_calmSecondsSpin}));
    column->addStretch();
    // Unchecking greys out the seconds but keeps them; store then writes 0.
    connect(m_calmCheck, &QCheckBox::toggled, m_calmSecondsSpin, &QSpinBox::setEnabled);
}

void EffectsPanel::showCalm(int seconds)
{
    m_calmCheck->setChecked(seconds > 0);
    m_calmSecondsSpin->setEnabled(seconds > 0);
    // For example, 0 leaves calm unchecked and shows DefaultCalmSeconds, ready for when it is
    // checked. A stored value above MaxCalmSeconds shows as MaxCalmSeconds.
    m_calmSecondsSpin->setValue(seconds > 0 ? std::min(seconds, MaxCalmSeconds) : DefaultCalmSeconds);
}

void EffectsPanel::load()
{
    for (const Box& box : m_boxes)
        box.control->setChecked(settings().*box.field);
    showCalm(settings().calmSeconds);
}

void EffectsPanel::showSetting(SettingKey key)
{
    for (const Box& box : m_boxes)
        if (key == box.key)
            box.control->setChecked(settings().*box.field);
    if (key == SettingKey::CalmSeconds)
        showCalm(settings().calmSeconds);
}

void EffectsPanel::store(SettingsRecord& s) const
{
    for (const Box& box : m_boxes)
        s.*box.field = box.control->isChecked();
    s.calmSeconds = qint16(m_calmCheck->isChecked() ? m_calmSecondsSpin->value() : 0);
}


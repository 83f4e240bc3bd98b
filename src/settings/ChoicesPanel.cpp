#include "settings/ChoicesPanel.h"

#include "core/KeywordLists.h"
#include "core/SettingBounds.h"
#include "core/Settings.h"
#include "settings/DialogControls.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <algorithm>

using namespace dialogcontrols;

ChoicesPanel::ChoicesPanel(QWidget* dialog) : QGroupBox(dialog)
{
    placePanel(this, QStringLiteral("Frame7"), tr("筛选"));
    caption(this, QStringLiteral("lblHide"), hideListCaption(), 240, 300);
    txtHide = make<QPlainTextEdit>(this, QStringLiteral("txtHide"), 240, 540, 5490, 900);
    caption(this, QStringLiteral("lblOnly"), onlyListCaption(), 240, 1530);
    txtOnly = make<QPlainTextEdit>(this, QStringLiteral("txtOnly"), 240, 1770, 5490, 900);
    for (QPlainTextEdit* list : {txtHide, txtOnly}) {
        list->setTabChangesFocus(true);
        list->setLineWrapMode(QPlainTextEdit::NoWrap);
        list->setToolTip(keywordMatchHelp());
    }
    chkStream = make<QCheckBox>(this, QStringLiteral("chkStream"), tr("所有勾选的新闻源合成一条新闻流(从新到旧)"), 240, 2790, 5490, 255);
    chkTimes = make<QCheckBox>(this, QStringLiteral("chkTimes"), tr("每条新闻最多显示"), 240, 3150, 1900, 255);
    spnTimes = make<QSpinBox>(this, QStringLiteral("spnTimes"), 2200, 3105, 700, 315);
    spnTimes->setRange(1, MaxShowTimes);
    QLabel* timesCaption = caption(this, QStringLiteral("lblTimes"), tr("次(打开过的新闻不再显示)"), 2985, 3150);
    followCaptions({spnTimes}, {chkTimes});
    followCaptions({timesCaption}, {spnTimes});
    for (QWidget* control : std::initializer_list<QWidget*>{chkTimes, spnTimes, timesCaption})
        control->setToolTip(tr("新闻完整滚动过这么多次后不再显示;打开过的新闻马上不再显示。"));
    chkNewMark = make<QCheckBox>(this, QStringLiteral("chkNewMark"), tr("在新出现的新闻前显示“新”字"), 240, 3510, 5490, 255);
    connect(chkTimes, &QCheckBox::toggled, spnTimes, &QSpinBox::setEnabled);
}

void ChoicesPanel::showTimes(int times)
{
    chkTimes->setChecked(times > 0);
    spnTimes->setEnabled(times > 0);
    spnTimes->setValue(std::clamp(times, 1, MaxShowTimes));
}

void ChoicesPanel::load()
{
    using K = SettingKey;
    for (const K key : {K::mfHideWords, K::mfOnlyWords, K::mfOneStream, K::mfShowTimes, K::mfNewMark})
        showSetting(key);
}

void ChoicesPanel::showSetting(SettingKey key)
{
    const SettingsRecord& s = settings();
    switch (key) {
    case SettingKey::mfHideWords:
        txtHide->setPlainText(keywordText(globalKeywordLists(s).hide));
        break;
    case SettingKey::mfOnlyWords:
        txtOnly->setPlainText(keywordText(globalKeywordLists(s).only));
        break;
    case SettingKey::mfOneStream:
        chkStream->setChecked(s.mfOneStream);
        break;
    case SettingKey::mfShowTimes:
        showTimes(s.mfShowTimes);
        break;
    case SettingKey::mfNewMark:
        chkNewMark->setChecked(s.mfNewMark);
        break;
    default:
        break; // not this panel's
    }
}

void ChoicesPanel::store(SettingsRecord& s) const
{
    s.mfHideWords = keywordText(keywordPhrases(txtHide->toPlainText()));
    s.mfOnlyWords = keywordText(keywordPhrases(txtOnly->toPlainText()));
    s.mfOneStream = chkStream->isChecked();
    s.mfShowTimes = qint16(chkTimes->isChecked() ? spnTimes->value() : 0);
    s.mfNewMark = chkNewMark->isChecked();
}

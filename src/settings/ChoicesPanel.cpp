/*
 * Builds the filter panel and moves its settings between the settings record and the controls. The
 * constructor stacks the two keyword lists, the one-stream check, the show-times row and the
 * new-mark check in one column. load() runs showSetting for each of its five keys and store()
 * writes the controls back, so between them the widgets hold the pending values.
 */
#include "settings/ChoicesPanel.h"

#include "core/KeywordLists.h"
#include "core/SettingBounds.h"
#include "core/Settings.h"
#include "settings/PanelControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

using namespace panelcontrols;

ChoicesPanel::ChoicesPanel(QWidget* parent) : QGroupBox(tr("筛选"), parent)
{
    setObjectName(QStringLiteral("choicesPanel"));
    auto* column = new QVBoxLayout(this);
    m_hideList = createList(column, QStringLiteral("hideList"), hideListCaption());
    m_onlyList = createList(column, QStringLiteral("onlyList"), onlyListCaption());
    m_oneStreamCheck = named<QCheckBox>(this, QStringLiteral("oneStreamCheck"), tr("所有勾选的新闻源合成一条新闻流(从新到旧)"));
    column->addWidget(m_oneStreamCheck);
    createShowTimes(column);
    m_newMarkCheck = named<QCheckBox>(this, QStringLiteral("newMarkCheck"), tr("在新出现的新闻前显示“新”字"));
    column->addWidget(m_newMarkCheck);
    column->addStretch();
}

// A keyword list under its caption.
QPlainTextEdit* ChoicesPanel::createList(QVBoxLayout* column, const QString& role, const QString& caption)
{
    auto* label = named<QLabel>(this, role + QStringLiteral("Caption"), caption);
    auto* list = new LinesEdit(3, this);
    list->setObjectName(role);
    // Tab moves focus out of the list instead of typing a tab character.
    list->setTabChangesFocus(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setToolTip(keywordMatchHelp());
    label->setBuddy(list);
    column->addWidget(label);
    column->addWidget(list);
    return list;
}

// "Each headline at most [N] times", one row.
void ChoicesPanel::createShowTimes(QVBoxLayout* column)
{
    m_showTimesCheck = named<QCheckBox>(this, QStringLiteral("showTimesCheck"), tr("每条新闻最多显示"));
    m_showTimesSpin = named<QSpinBox>(this, QStringLiteral("showTimesSpin"));
    // The spin never shows 0: the check holds "off", and store writes 0 when it is unchecked.
    m_showTimesSpin->setRange(1, MaxShowTimes);
    m_showTimesSpin->setAccessibleName(m_showTimesCheck->text());
    auto* caption = named<QLabel>(this, QStringLiteral("showTimesCaption"), tr("次(打开过的新闻不再显示)"));
    for (QWidget* control : std::initializer_list<QWidget*>{m_showTimesCheck, m_showTimesSpin, caption})
        control->setToolTip(tr("新闻完整滚动过这么多次后不再显示;打开过的新闻马上不再显示。"));
    column->addLayout(row({m_showTimesCheck, m_showTimesSpin, caption}));
    // The spin follows the check from here on; showTimes still sets it itself, since setChecked to
    // the state already held emits no toggled.
    connect(m_showTimesCheck, &QCheckBox::toggled, m_showTimesSpin, &QSpinBox::setEnabled);
}

void ChoicesPanel::showTimes(int times)
{
    m_showTimesCheck->setChecked(times > 0);
    m_showTimesSpin->setEnabled(times > 0);
    // Example: 0 shows an unchecked box and a disabled spin at 1; a value above MaxShowTimes shows
    // as MaxShowTimes and is stored so on the next store.
    m_showTimesSpin->setValue(std::clamp(times, 1, MaxShowTimes));
}

void ChoicesPanel::load()
{
    using K = SettingKey;
    for (const K key : {K::HideWords, K::OnlyWords, K::OneStream, K::MaxShows, K::MarkNew})
        showSetting(key);
}

void ChoicesPanel::showSetting(SettingKey key)
{
    const SettingsRecord& s = settings();
    switch (key) {
    case SettingKey::HideWords:
        // The list comes from globalKeywordLists and is turned back into text by keywordText, not
        // shown as the raw stored text.
        m_hideList->setPlainText(keywordText(globalKeywordLists(s).hide));
        break;
    case SettingKey::OnlyWords:
        m_onlyList->setPlainText(keywordText(globalKeywordLists(s).only));
        break;
    case SettingKey::OneStream:
        m_oneStreamCheck->setChecked(s.oneStream);
        break;
    case SettingKey::MaxShows:
        showTimes(s.maxShows);
        break;
    case SettingKey::MarkNew:
        m_newMarkCheck->setChecked(s.markNew);
        break;
    default:
        break; // not this panel's
    }
}

void ChoicesPanel::store(SettingsRecord& s) const
{
    // Typed text is split into phrases and joined again, so it is stored in the same form load
    // shows.
    s.hideWords = keywordText(keywordPhrases(m_hideList->toPlainText()));
    s.onlyWords = keywordText(keywordPhrases(m_onlyList->toPlainText()));
    s.oneStream = m_oneStreamCheck->isChecked();
    // With the check off the spin's value is dropped and 0 is stored.
    s.maxShows = qint16(m_showTimesCheck->isChecked() ? m_showTimesSpin->value() : 0);
    s.markNew = m_newMarkCheck->isChecked();
}

#include "settings/TimingPanel.h"

#include "platform/Platform.h"
#include "core/PromptTime.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "settings/PanelControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

using namespace panelcontrols;

namespace {

struct NumberRule {
    int maximum;
    const char* message;
    const char* reset;
};

constexpr int PromptMaxLength = 100;
// The digits each number field is made for.
constexpr int MinutesDigits = 3;
constexpr int RoundsDigits = 2;
constexpr int SecondsDigits = 3;

// A timing field's text as a whole number; a text that is none leaves the setting as it was.
void storeNumber(qint16& setting, const QLineEdit* field)
{
    if (const std::optional<qint64> value = parseSettingInteger(field->text(), 0, 32767))
        setting = qint16(*value);
}

// A stored value longer than the field's design length (a hand-edited file) is shown whole rather
// than cut short and then stored cut; the range check speaks once the user edits it.
void showNumber(QLineEdit* field, qint16 value, int designLength)
{
    const QString text = QString::number(value);
    field->setMaxLength(std::max(designLength, int(text.size())));
    field->updateGeometry(); // its width follows its length
    field->setText(text);
}

// A line edit as wide as the longest number it takes, its maximum length in digits.
class NumberField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QSize sizeHint() const override
    {
        // Qt's hint holds 17 'x'; the digits replace them, and the cursor after the last one.
        const QFontMetrics metrics = fontMetrics();
        const int digits = metrics.horizontalAdvance(QString(maxLength(), u'0'))
            + style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
        return QLineEdit::sizeHint() + QSize(digits - 17 * metrics.horizontalAdvance(u'x'), 0);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// A number field of some digits, named by the option it belongs to.
QLineEdit* numberField(QWidget* parent, const QString& name, int digits, const QAbstractButton* option)
{
    QLineEdit* field = named<NumberField>(parent, name);
    field->setMaxLength(digits);
    field->setAccessibleName(option->text());
    return field;
}

// A check box with its options under it, standing in; what is left of their rows stays empty.
QLayout* withOptions(QCheckBox* checkBox, QGridLayout* options)
{
    options->setContentsMargins(optionIndent(checkBox), 0, 0, 0);
    options->setColumnStretch(options->columnCount(), 1);
    auto* group = new QVBoxLayout;
    group->addWidget(checkBox);
    group->addLayout(options);
    return group;
}

} // namespace

TimingPanel::TimingPanel(QWidget* parent, const QPushButton* cancel) : QGroupBox(tr("定时"), parent), m_cancel(cancel)
{
    setObjectName(QStringLiteral("timingPanel"));
    auto* column = new QVBoxLayout(this);
    column->addLayout(createTimedShow());
    column->addLayout(createTimedClose());
    createPrompt(column);
    column->addStretch();
    connectControls();
}

// The check box, and under it on the hour or every N minutes.
QLayout* TimingPanel::createTimedShow()
{
    m_timedShowCheck = named<QCheckBox>(this, QStringLiteral("timedShowCheck"), tr("定时显示"));
    m_onTheHourRadio = named<QRadioButton>(this, QStringLiteral("onTheHourRadio"), tr("整点播报"));
    m_everyMinutesRadio = named<QRadioButton>(this, QStringLiteral("everyMinutesRadio"), tr("每隔"));
    m_everyMinutesField = numberField(this, QStringLiteral("everyMinutesField"), MinutesDigits, m_everyMinutesRadio);
    m_everyMinutesCaption = named<QLabel>(this, QStringLiteral("everyMinutesCaption"), tr("分种播报"));
    exclusive(this, {m_onTheHourRadio, m_everyMinutesRadio});
    auto* options = new QGridLayout;
    options->addWidget(m_onTheHourRadio, 0, 0, 1, 3);
    options->addWidget(m_everyMinutesRadio, 1, 0);
    options->addWidget(m_everyMinutesField, 1, 1);
    options->addWidget(m_everyMinutesCaption, 1, 2);
    return withOptions(m_timedShowCheck, options);
}

// The check box, and under it after N rounds or N seconds.
QLayout* TimingPanel::createTimedClose()
{
    m_timedCloseCheck = named<QCheckBox>(this, QStringLiteral("timedCloseCheck"), tr("定时关闭"));
    m_afterRoundsRadio = named<QRadioButton>(this, QStringLiteral("afterRoundsRadio"), tr("滚动播报"));
    m_roundsField = numberField(this, QStringLiteral("roundsField"), RoundsDigits, m_afterRoundsRadio);
    m_roundsCaption = named<QLabel>(this, QStringLiteral("roundsCaption"), tr("次后停止"));
    m_afterSecondsRadio = named<QRadioButton>(this, QStringLiteral("afterSecondsRadio"), tr("滚动播报"));
    m_secondsField = numberField(this, QStringLiteral("secondsField"), SecondsDigits, m_afterSecondsRadio);
    m_secondsCaption = named<QLabel>(this, QStringLiteral("secondsCaption"), tr("秒后停止"));
    exclusive(this, {m_afterRoundsRadio, m_afterSecondsRadio});
    auto* options = new QGridLayout;
    options->addWidget(m_afterRoundsRadio, 0, 0);
    options->addWidget(m_roundsField, 0, 1);
    options->addWidget(m_roundsCaption, 0, 2);
    options->addWidget(m_afterSecondsRadio, 1, 0);
    options->addWidget(m_secondsField, 1, 1);
    options->addWidget(m_secondsCaption, 1, 2);
    return withOptions(m_timedCloseCheck, options);
}

// The check box with the prompt's time beside it, the prompt's text under them.
void TimingPanel::createPrompt(QVBoxLayout* column)
{
    m_promptCheck = named<QCheckBox>(this, QStringLiteral("promptCheck"), tr("显示自定义提示"));
    m_promptTime = named<QDateTimeEdit>(this, QStringLiteral("promptTime"));
    m_promptTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_promptTime->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    m_promptText = new LinesEdit(3, this);
    m_promptText->setObjectName(QStringLiteral("promptText"));
    m_promptText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_promptText->setEnabled(false);
    // Hidden while the prompt is off, it keeps its room: the dialog keeps its size.
    keepRoomWhenHidden(m_promptText);
    for (QWidget* field : std::initializer_list<QWidget*>{m_promptTime, m_promptText})
        field->setAccessibleName(m_promptCheck->text());
    column->addLayout(row({m_promptCheck, m_promptTime}));
    column->addWidget(m_promptText);
}

void TimingPanel::connectControls()
{
    for (QLineEdit* field : {m_everyMinutesField, m_roundsField, m_secondsField})
        field->installEventFilter(this);
    connect(m_timedShowCheck, &QCheckBox::clicked, this, &TimingPanel::onTimedShowClicked);
    connect(m_timedCloseCheck, &QCheckBox::clicked, this, &TimingPanel::onTimedCloseClicked);
    connect(m_promptCheck, &QCheckBox::clicked, this, &TimingPanel::onCustomPromptClicked);
    // A text box of at most 100 characters: what goes beyond is refused at the end of the insertion,
    // which keeps the first characters of a paste that fit and the cursor where the typing left it.
    connect(m_promptText->document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        const qsizetype excess = m_promptText->toPlainText().size() - PromptMaxLength;
        if (excess <= 0)
            return;
        QTextCursor refused(m_promptText->document());
        refused.setPosition(position + added - int(excess));
        refused.setPosition(position + added, QTextCursor::KeepAnchor);
        refused.removeSelectedText();
    });
}

void TimingPanel::load()
{
    const SettingsRecord& s = settings();
    m_timedShowCheck->setChecked(s.scheduledShow);
    m_timedCloseCheck->setChecked(s.autoClose);
    onTimedShowClicked();
    onTimedCloseClicked();
    (s.showOnTheHour ? m_onTheHourRadio : m_everyMinutesRadio)->setChecked(true);
    (s.closeCountsRounds ? m_afterRoundsRadio : m_afterSecondsRadio)->setChecked(true);
    showNumber(m_everyMinutesField, s.showEveryMinutes, MinutesDigits);
    showNumber(m_roundsField, s.closeAfterRounds, RoundsDigits);
    showNumber(m_secondsField, s.closeAfterSeconds, SecondsDigits);
    loadCustomPrompt();
}

void TimingPanel::loadCustomPrompt()
{
    const SettingsRecord& s = settings();
    m_promptCheck->setChecked(s.customPrompt);
    onCustomPromptClicked();
    // A prompt that is switched off keeps its time and text: switching it on brings them back.
    if (const std::optional<QTime> time = promptTimeOfDay(s.customPromptTime))
        m_promptTime->setTime(*time);
    m_promptText->setPlainText(s.customPromptText);
}

void TimingPanel::store(SettingsRecord& s) const
{
    s.scheduledShow = m_timedShowCheck->isChecked();
    s.autoClose = m_timedCloseCheck->isChecked();
    s.showOnTheHour = m_onTheHourRadio->isChecked();
    s.closeCountsRounds = m_afterRoundsRadio->isChecked();
    storeNumber(s.showEveryMinutes, m_everyMinutesField);
    storeNumber(s.closeAfterRounds, m_roundsField);
    storeNumber(s.closeAfterSeconds, m_secondsField);
    s.customPrompt = m_promptCheck->isChecked();
    s.customPromptTime = m_promptTime->time().toString(QStringLiteral("HH:mm:ss"));
    s.customPromptText = m_promptText->toPlainText().remove(QChar(u'\r'));
}

bool TimingPanel::promptMissing() const { return m_promptText->isEnabled() && m_promptText->toPlainText().isEmpty(); }

bool TimingPanel::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field)
        return QGroupBox::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int ascii = typedCharacter(*static_cast<QKeyEvent*>(event));
        return ascii != 0 && onNumberFieldKeyPressed(ascii) == 0;
    }
    if (event->type() == QEvent::FocusOut && movesWithinDialog(*static_cast<QFocusEvent*>(event)))
        onNumberFieldFocusLost(field);
    return QGroupBox::eventFilter(watched, event);
}

// The character a key types, 8 for Backspace, or 0 for a key that types nothing: Tab, Enter, Escape,
// arrows and shortcuts keep their usual meaning.
int TimingPanel::typedCharacter(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Backspace)
        return 8;
    const bool shortcut = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (shortcut || key.text().isEmpty() || !key.text()[0].isPrint())
        return 0;
    return key.text()[0].unicode();
}

// The range is checked when the user moves on to another control of the dialog, not when another
// window, the field's context menu or the closing dialog takes the focus, nor for Cancel.
bool TimingPanel::movesWithinDialog(const QFocusEvent& event) const
{
    const Qt::FocusReason reason = event.reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason
        && reason != Qt::ShortcutFocusReason)
        return false;
    const QWidget* next = QApplication::focusWidget();
    return next && next != m_cancel && window()->isAncestorOf(next) && window()->isVisible();
}

int TimingPanel::onNumberFieldKeyPressed(int keyAscii)
{
    return platform::FilterKeyAscii(keyAscii, QStringLiteral("0123456789"), true);
}

// Valid: the decimal text of a number from 1 to the field's maximum, without leading zeros or spaces.
void TimingPanel::onNumberFieldFocusLost(QLineEdit* field)
{
    const NumberRule rule = field == m_roundsField ? NumberRule{99, QT_TR_NOOP("请输入1-99之间的整数!"), "3"}
                                              : NumberRule{999, QT_TR_NOOP("请输入1-999之间的整数!"), "60"};
    bool isNumber = false;
    const int value = field->text().toInt(&isNumber);
    if (isNumber && QString::number(value) == field->text() && value >= 1 && value <= rule.maximum)
        return;
    seams::showMessage(tr(rule.message), MessageIcon::Exclamation, QString(), window());
    field->setText(QLatin1String(rule.reset));
}

void TimingPanel::onTimedShowClicked()
{
    const bool on = m_timedShowCheck->checkState() != Qt::Unchecked;
    for (QWidget* control : std::initializer_list<QWidget*>{m_onTheHourRadio, m_everyMinutesRadio, m_everyMinutesField, m_everyMinutesCaption})
        control->setEnabled(on);
}

void TimingPanel::onTimedCloseClicked()
{
    const bool on = m_timedCloseCheck->checkState() != Qt::Unchecked;
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_afterRoundsRadio, m_afterSecondsRadio, m_roundsField, m_secondsField, m_roundsCaption, m_secondsCaption})
        control->setEnabled(on);
}

void TimingPanel::onCustomPromptClicked()
{
    const bool on = m_promptCheck->isChecked();
    m_promptTime->setEnabled(on);
    m_promptText->setEnabled(on);
    m_promptText->setVisible(on);
}

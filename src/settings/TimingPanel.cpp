#include "settings/TimingPanel.h"

#include "settings/DialogControls.h"
#include "platform/Platform.h"
#include "core/PromptTime.h"
#include "core/Seams.h"
#include "core/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <optional>

using namespace dialogcontrols;

namespace {

struct NumberRule {
    int maximum;
    const char* message;
    const char* reset;
};

constexpr int PromptMaxLength = 100;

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
    field->setText(text);
}

} // namespace

TimingPanel::TimingPanel(QWidget* dialog, std::vector<QLabel*>& captions, const QPushButton* cancel)
    : QGroupBox(dialog), m_captions(captions), m_cancel(cancel)
{
    placePanel(this, QStringLiteral("Frame3"), tr("定时"));
    createControls(captions);
    connectControls();
}

void TimingPanel::createControls(std::vector<QLabel*>& captions)
{
    Picture13 = make<QWidget>(this, QStringLiteral("Picture13"), 555, 285, 1200, 315);
    chktime = make<QCheckBox>(Picture13, QStringLiteral("chktime"), tr("定时显示"), 60, 30, 1095, 255);
    Picture8 = make<QWidget>(this, QStringLiteral("Picture8"), 1020, 645, 2220, 615);
    Option1 = {make<QRadioButton>(Picture8, indexed("Option1", 0), tr("整点播报"), 30, 90, 1400, 255),
               make<QRadioButton>(Picture8, indexed("Option1", 1), tr("每隔"), 30, 390, 700, 255)};
    txttime = make<QLineEdit>(Picture8, QStringLiteral("txttime"), QStringLiteral("30"), 735, 345, 360, 270);
    txttime->setMaxLength(3);
    captions[4] = caption(Picture8, indexed("Label1", 4), tr("分种播报"), 1140, 405);
    Picture14 = make<QWidget>(this, QStringLiteral("Picture14"), 525, 1320, 1200, 345);
    chkclose = make<QCheckBox>(Picture14, QStringLiteral("chkclose"), tr("定时关闭"), 90, 45, 1095, 255);
    Picture2 = make<QWidget>(this, QStringLiteral("Picture2"), 1050, 1740, 1050, 675);
    Option2 = {make<QRadioButton>(Picture2, indexed("Option2", 0), tr("滚动播报"), 0, -15, 1050, 300),
               make<QRadioButton>(Picture2, indexed("Option2", 1), tr("滚动播报"), 0, 315, 1050, 300)};
    txtcishu = make<QLineEdit>(this, QStringLiteral("txtcishu"), QStringLiteral("3"), 2130, 1695, 360, 270);
    txtcishu->setMaxLength(2);
    captions[6] = caption(this, indexed("Label1", 6), tr("次后停止"), 2535, 1725);
    txtfenzhong = make<QLineEdit>(this, QStringLiteral("txtfenzhong"), QStringLiteral("1"), 2130, 2025, 360, 270);
    txtfenzhong->setMaxLength(3);
    captions[7] = caption(this, indexed("Label1", 7), tr("秒后停止"), 2535, 2085);
    Picture17 = make<QWidget>(this, QStringLiteral("Picture17"), 555, 2445, 1700, 315);
    Chkzdy = make<QCheckBox>(Picture17, QStringLiteral("Chkzdy"), tr("显示自定义提示"), 60, 30, 1605, 255);
    DTP1 = make<QDateTimeEdit>(this, QStringLiteral("DTP1"), 2325, 2430, 1125, 315);
    followCaptions({txttime}, {Option1[1]});
    followCaptions({captions[4]}, {txttime});
    followCaptions({txtcishu, txtfenzhong}, {Option2[0], Option2[1]});
    followCaptions({captions[6], captions[7]}, {txtcishu, txtfenzhong});
    followCaptions({DTP1}, {Chkzdy});
    DTP1->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // Wide enough for its whole time in the dialog's font: narrower, the field scrolls its first digit away.
    DTP1->resize(std::max(DTP1->width(), DTP1->sizeHint().width()), DTP1->height());
    DTP1->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    TxtNews = make<QPlainTextEdit>(this, QStringLiteral("TxtNews"), 630, 2835, 4785, 1035);
    TxtNews->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtNews->setEnabled(false);
}

void TimingPanel::connectControls()
{
    for (QLineEdit* field : {txttime, txtcishu, txtfenzhong})
        field->installEventFilter(this);
    connect(chktime, &QCheckBox::clicked, this, &TimingPanel::onTimedShowClicked);
    connect(chkclose, &QCheckBox::clicked, this, &TimingPanel::onTimedCloseClicked);
    connect(Chkzdy, &QCheckBox::clicked, this, &TimingPanel::onCustomPromptClicked);
    // A text box of at most 100 characters: what goes beyond is refused at the end of the insertion,
    // which keeps the first characters of a paste that fit and the cursor where the typing left it.
    connect(TxtNews->document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        const qsizetype excess = TxtNews->toPlainText().size() - PromptMaxLength;
        if (excess <= 0)
            return;
        QTextCursor refused(TxtNews->document());
        refused.setPosition(position + added - int(excess));
        refused.setPosition(position + added, QTextCursor::KeepAnchor);
        refused.removeSelectedText();
    });
}

void TimingPanel::load()
{
    const SettingsRecord& s = settings();
    chktime->setChecked(s.mfTimeDisp);
    chkclose->setChecked(s.mfTimeClose);
    onTimedShowClicked();
    onTimedCloseClicked();
    Option1[s.mfHourDisp ? 0 : 1]->setChecked(true);
    Option2[s.mfRorT ? 0 : 1]->setChecked(true);
    showNumber(txttime, s.mfTimeAround, 3);
    showNumber(txtcishu, s.mfRtimes, 2);
    showNumber(txtfenzhong, s.mfRtime, 3);
    loadCustomPrompt();
}

void TimingPanel::loadCustomPrompt()
{
    const SettingsRecord& s = settings();
    Chkzdy->setChecked(s.mfZdy);
    onCustomPromptClicked();
    // A prompt that is switched off keeps its time and text: switching it on brings them back.
    if (const std::optional<QTime> time = promptTimeOfDay(s.mfTime))
        DTP1->setTime(*time);
    TxtNews->setPlainText(s.mfNews);
}

void TimingPanel::store(SettingsRecord& s) const
{
    s.mfTimeDisp = chktime->isChecked();
    s.mfTimeClose = chkclose->isChecked();
    s.mfHourDisp = Option1[0]->isChecked();
    s.mfRorT = Option2[0]->isChecked();
    storeNumber(s.mfTimeAround, txttime);
    storeNumber(s.mfRtimes, txtcishu);
    storeNumber(s.mfRtime, txtfenzhong);
    s.mfZdy = Chkzdy->isChecked();
    s.mfTime = DTP1->time().toString(QStringLiteral("HH:mm:ss"));
    s.mfNews = TxtNews->toPlainText().remove(QChar(u'\r'));
}

bool TimingPanel::promptMissing() const { return TxtNews->isEnabled() && TxtNews->toPlainText().isEmpty(); }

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
    const NumberRule rule = field == txtcishu ? NumberRule{99, QT_TR_NOOP("请输入1-99之间的整数!"), "3"}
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
    const bool on = chktime->checkState() != Qt::Unchecked;
    for (QWidget* control : std::initializer_list<QWidget*>{Option1[0], Option1[1], txttime, m_captions[4]})
        control->setEnabled(on);
}

void TimingPanel::onTimedCloseClicked()
{
    const bool on = chkclose->checkState() != Qt::Unchecked;
    for (QWidget* control :
         std::initializer_list<QWidget*>{Option2[0], Option2[1], txtcishu, txtfenzhong, m_captions[6], m_captions[7]})
        control->setEnabled(on);
}

void TimingPanel::onCustomPromptClicked()
{
    const bool on = Chkzdy->isChecked();
    DTP1->setEnabled(on);
    TxtNews->setEnabled(on);
    TxtNews->setVisible(on);
}

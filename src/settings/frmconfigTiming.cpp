// The timing panel's rules (digits only, ranges checked on leaving a field, groups switched by their
// check boxes) and the about panel's version check.

#include "settings/frmconfig.h"

#include "core/HttpRequest.h"
#include "platform/Platform.h"
#include "settings/VersionCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>

namespace {

struct NumberRule {
    int maximum;
    const char* message;
    const char* reset;
};

constexpr int PromptMaxLength = 100;

} // namespace

void frmconfig::connectTiming()
{
    for (QLineEdit* field : {txttime, txtcishu, txtfenzhong})
        field->installEventFilter(this);
    connect(chktime, &QCheckBox::clicked, this, &frmconfig::chktime_Click);
    connect(chkclose, &QCheckBox::clicked, this, &frmconfig::chkclose_Click);
    connect(Chkzdy, &QCheckBox::clicked, this, &frmconfig::Chkzdy_Click);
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

bool frmconfig::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int ascii = typedCharacter(*static_cast<QKeyEvent*>(event));
        return ascii != 0 && numberField_KeyPress(ascii) == 0;
    }
    if (event->type() == QEvent::FocusOut && movesWithinDialog(*static_cast<QFocusEvent*>(event)))
        numberField_LostFocus(field);
    return QDialog::eventFilter(watched, event);
}

// The character a key types, 8 for Backspace, or 0 for a key that types nothing: Tab, Enter, Escape,
// arrows and shortcuts keep their usual meaning.
int frmconfig::typedCharacter(const QKeyEvent& key)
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
bool frmconfig::movesWithinDialog(const QFocusEvent& event) const
{
    const Qt::FocusReason reason = event.reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason
        && reason != Qt::ShortcutFocusReason)
        return false;
    const QWidget* next = QApplication::focusWidget();
    return next && next != Command3 && isAncestorOf(next) && isVisible();
}

int frmconfig::numberField_KeyPress(int keyAscii)
{
    return platform::FilterKeyAscii(keyAscii, QStringLiteral("0123456789"), true);
}

// Valid: the decimal text of a number from 1 to the field's maximum, without leading zeros or spaces.
void frmconfig::numberField_LostFocus(QLineEdit* field)
{
    const NumberRule rule = field == txtcishu ? NumberRule{99, "请输入1-99之间的整数!", "3"}
                                              : NumberRule{999, "请输入1-999之间的整数!", "60"};
    bool isNumber = false;
    const int value = field->text().toInt(&isNumber);
    if (isNumber && QString::number(value) == field->text() && value >= 1 && value <= rule.maximum)
        return;
    tell(QString::fromUtf8(rule.message), MessageIcon::Exclamation);
    field->setText(QLatin1String(rule.reset));
}

void frmconfig::chktime_Click()
{
    const bool on = chktime->checkState() != Qt::Unchecked;
    for (QWidget* control : std::initializer_list<QWidget*>{Option1[0], Option1[1], txttime, Label1[4]})
        control->setEnabled(on);
}

void frmconfig::chkclose_Click()
{
    const bool on = chkclose->checkState() != Qt::Unchecked;
    for (QWidget* control :
         std::initializer_list<QWidget*>{Option2[0], Option2[1], txtcishu, txtfenzhong, Label1[6], Label1[7]})
        control->setEnabled(on);
}

void frmconfig::Chkzdy_Click()
{
    const bool on = Chkzdy->isChecked();
    DTP1->setEnabled(on);
    TxtNews->setEnabled(on);
    TxtNews->setVisible(on);
}

// Asynchronous, unlike a blocking request: the button waits instead, and a dialog closed meanwhile
// takes its request with it.
void frmconfig::Command5_Click()
{
    if (!m_versionRequest) {
        m_versionRequest = new HttpRequest(this);
        connect(m_versionRequest, &HttpRequest::finished, this, &frmconfig::versionAnswered);
    }
    Command5->setEnabled(false);
    m_versionRequest->get(versioncheck::documentUrl(), versioncheck::DeadlineMs);
}

void frmconfig::versionAnswered()
{
    Command5->setEnabled(true);
    if (!m_versionRequest->succeeded() || m_versionRequest->status() != 200)
        return; // nothing fetched: nothing to say
    for (const QString& message : versioncheck::messagesFor(m_versionRequest->body(), m_versionRequest->charset()))
        tell(message, MessageIcon::Information);
}

/*
 * Builds the dialog for one feed's own keyword lists: a check box that turns the feed's own lists
 * on, and two plain-text lists with one phrase a line, one to hide and one to show only. The check
 * box's toggled signal enables both lists directly. keywords() reads the lists back only while the
 * box is checked, so text left in disabled lists is kept on screen but never returned.
 */
#include "feededit/FeedKeywordsDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Makes one list editor filled with keywordText of the phrases. Tab moves the focus instead of
// typing a tab, and wrapping is off, so each phrase stays on a line of its own.
QPlainTextEdit* list(const QString& name, const QStringList& phrases, QWidget* parent)
{
    auto* edit = new QPlainTextEdit(keywordText(phrases), parent);
    edit->setObjectName(name);
    edit->setTabChangesFocus(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    return edit;
}

} // namespace

FeedKeywordsDialog::FeedKeywordsDialog(const QString& feedName, const std::optional<KeywordLists>& own, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FeedKeywordsDialog"));
    setWindowTitle(tr("「%1」的关键词过滤").arg(feedName));
    // With no lists of its own, the feed's editors open empty and stay disabled until the box is
    // ticked.
    const KeywordLists shown = own.value_or(KeywordLists());
    m_ownCheck = new QCheckBox(tr("这个新闻源用自己的关键词(代替“设置”中的关键词)"), this);
    m_ownCheck->setObjectName(QStringLiteral("ownKeywordsCheck"));
    m_ownCheck->setChecked(own.has_value());
    m_hideEdit = list(QStringLiteral("hideEdit"), shown.hide, this);
    m_onlyEdit = list(QStringLiteral("onlyEdit"), shown.only, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ownCheck);
    layout->addWidget(new QLabel(hideListCaption(), this));
    layout->addWidget(m_hideEdit);
    layout->addWidget(new QLabel(onlyListCaption(), this));
    layout->addWidget(m_onlyEdit);
    layout->addWidget(buttons);
    for (QWidget* edit : {m_hideEdit, m_onlyEdit}) {
        edit->setEnabled(own.has_value());
        edit->setToolTip(keywordMatchHelp());
    }
    connect(m_ownCheck, &QCheckBox::toggled, m_hideEdit, &QWidget::setEnabled);
    connect(m_ownCheck, &QCheckBox::toggled, m_onlyEdit, &QWidget::setEnabled);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<KeywordLists> FeedKeywordsDialog::keywords() const
{
    // Unchecked means the feed follows the global lists, whatever text the editors still hold.
    if (!m_ownCheck->isChecked())
        return std::nullopt;
    return KeywordLists{keywordPhrases(m_hideEdit->toPlainText()), keywordPhrases(m_onlyEdit->toPlainText())};
}

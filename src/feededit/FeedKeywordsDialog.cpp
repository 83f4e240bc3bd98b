#include "feededit/FeedKeywordsDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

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
    const KeywordLists shown = own.value_or(KeywordLists());
    chkOwn = new QCheckBox(tr("这个新闻源用自己的关键词(代替“设置”中的关键词)"), this);
    chkOwn->setObjectName(QStringLiteral("chkOwn"));
    chkOwn->setChecked(own.has_value());
    txtHide = list(QStringLiteral("txtHide"), shown.hide, this);
    txtOnly = list(QStringLiteral("txtOnly"), shown.only, this);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkOwn);
    layout->addWidget(new QLabel(hideListCaption(), this));
    layout->addWidget(txtHide);
    layout->addWidget(new QLabel(onlyListCaption(), this));
    layout->addWidget(txtOnly);
    layout->addWidget(buttons);
    for (QWidget* edit : {txtHide, txtOnly}) {
        edit->setEnabled(own.has_value());
        edit->setToolTip(keywordMatchHelp());
    }
    connect(chkOwn, &QCheckBox::toggled, txtHide, &QWidget::setEnabled);
    connect(chkOwn, &QCheckBox::toggled, txtOnly, &QWidget::setEnabled);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<KeywordLists> FeedKeywordsDialog::keywords() const
{
    if (!chkOwn->isChecked())
        return std::nullopt;
    return KeywordLists{keywordPhrases(txtHide->toPlainText()), keywordPhrases(txtOnly->toPlainText())};
}

/*
 * Builds the context menu of the editor's tree and carries out its entries. OPML import reads the
 * file on the worker thread pool through a QFutureWatcher, then merges it into the tree on the GUI
 * thread in finishImport; export writes at once. A feed check reuses one FeedReader, whose
 * finished signal is connected again for each check so only the latest one reports. The keyword
 * dialog finds its node again by key when accepted.
 */
#include "feededit/FeedTreeMenu.h"

#include "feededit/FeedKeywordsDialog.h"
#include "feeds/FeedReader.h"
#include "core/Opml.h"
#include "feededit/OpmlTree.h"
#include "core/Seams.h"
#include "feededit/TreeNode.h"

#include "core/WorkerThreads.h"

#include <QFileDialog>
#include <QtConcurrent/QtConcurrentRun>
#include <QMenu>
#include <QTreeWidget>

namespace {

const char* const OpmlFilter = QT_TRANSLATE_NOOP("FeedTreeMenu", "OPML (*.opml *.xml);;所有文件 (*)");
const char* const ImportTitle = QT_TRANSLATE_NOOP("FeedTreeMenu", "导入 OPML");
const char* const ExportTitle = QT_TRANSLATE_NOOP("FeedTreeMenu", "导出 OPML");
const char* const CheckTitle = QT_TRANSLATE_NOOP("FeedTreeMenu", "检测新闻地址");
const char* const CheckFound = QT_TRANSLATE_NOOP("FeedTreeMenu", "「%1」可以读取:%2 格式,%3 条新闻。");
const char* const CheckFailed = QT_TRANSLATE_NOOP("FeedTreeMenu", "「%1」无法读取:%2\n原因:%3");
const char* const PageNamesFeed =
    QT_TRANSLATE_NOOP("FeedTreeMenu", "「%1」的地址是一个网页,网页指向新闻地址:\n%2\n用这个新闻地址代替网页的地址吗?");

} // namespace

// Parented to the editor, so it is deleted together with the editor it refers to.
FeedTreeMenu::FeedTreeMenu(QWidget& editor, QTreeWidget& tree) : QObject(&editor), m_editor(editor), m_tree(tree) {}

QMenu* FeedTreeMenu::createTreeMenu(QTreeWidgetItem* node)
{
    auto* menu = new QMenu(&m_editor);
    // The check and keyword entries appear only for a node that is neither the root nor a group.
    // Empty space (a null node) or the root gets just the OPML entries.
    if (node && !treenode::isRoot(&m_tree, node) && !treenode::isGroup(&m_tree, node)) {
        // The popup holds the input while it is open, so the node outlives the menu's choice.
        menu->addAction(tr(CheckTitle), this, [this, node] { checkFeed(node); });
        menu->addAction(tr("关键词过滤…"), this, [this, node] { editKeywords(node); });
        menu->addSeparator();
    }
    // The menu deletes itself once closed, so each right-click builds a fresh menu and none pile
    // up.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("导入 OPML…"), this, [this] {
        const QString path = QFileDialog::getOpenFileName(&m_editor, tr(ImportTitle), QString(), tr(OpmlFilter));
        if (!path.isEmpty())
            importOpml(path);
    });
    menu->addAction(tr("导出 OPML…"), this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(&m_editor, tr(ExportTitle), QStringLiteral("quorvalen.opml"), tr(OpmlFilter));
        if (!path.isEmpty())
            exportOpml(path);
    });
    return menu;
}

void FeedTreeMenu::showTreeMenu(const QPoint& position)
{
    QTreeWidget* tree = &m_tree;
    // itemAt gives null over empty space. The position is in viewport coordinates and is mapped to
    // global ones for the popup.
    createTreeMenu(tree->itemAt(position))->popup(tree->viewport()->mapToGlobal(position));
}

void FeedTreeMenu::importOpml(const QString& path)
{
    // A second import while one is reading is dropped without a message; isImporting tells whether
    // one is running.
    if (m_import)
        return; // one import at a time
    m_import = new QFutureWatcher<OpmlOutlines>(this);
    // m_import is cleared before finishImport runs, so isImporting is already false when
    // importFinished is emitted.
    connect(m_import, &QFutureWatcherBase::finished, this, [this] {
        const OpmlOutlines outlines = m_import->result();
        m_import->deleteLater();
        m_import = nullptr;
        finishImport(outlines);
    });
    // Only the path is captured. The worker reads the file and never touches the tree, which
    // changes only in finishImport on the GUI thread.
    m_import->setFuture(QtConcurrent::run(&workerThreads(), [path] { return readOpmlFile(path); }));
}

void FeedTreeMenu::finishImport(const OpmlOutlines& outlines)
{
    // A refused file shows its reason and still emits importFinished, and the tree is left
    // unchanged.
    if (!outlines.refusal.isEmpty()) {
        seams::showMessage(outlines.refusal, MessageIcon::Exclamation, tr(ImportTitle), &m_editor);
        Q_EMIT importFinished();
        return;
    }
    const opmltree::ImportCounts counts = opmltree::importOutlines(&m_tree, outlines);
    QString report = opmltree::describeImport(counts, outlines);
    // The reminder to save appears only when something was added; a merge that adds no feed
    // changes nothing to save.
    if (counts.feedsAdded() > 0 || counts.groupsAdded > 0)
        report += u'\n' + tr("导入的内容要按“保存”才会保留。");
    seams::showMessage(report, MessageIcon::Information, tr(ImportTitle), &m_editor);
    Q_EMIT importFinished();
}

void FeedTreeMenu::checkFeed(QTreeWidgetItem* feed)
{
    if (!m_checker)
        m_checker = new FeedReader(this);
    // Removes the earlier check's report connection, so only the newest check is reported.
    m_checker->disconnect(this); // a newer check replaces the one in flight and its report
    const QString name = feed->text(0);
    const QString address = treenode::key(feed);
    connect(m_checker, &FeedReader::finished, this,
            [this, name, address](const FeedResult& result) { reportCheck(name, address, result); });
    m_checker->fetch(address);
}

FeedKeywordsDialog* FeedTreeMenu::editKeywords(QTreeWidgetItem* feed)
{
    // The dialog starts from the feed's current lists, or nullopt when the feed follows the global
    // ones.
    auto* dialog = new FeedKeywordsDialog(feed->text(0), treenode::keywords(feed), &m_editor);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The node is looked up again: the tree may have been reloaded while the dialog was open.
    connect(dialog, &QDialog::accepted, this, [this, dialog, key = treenode::key(feed)] {
        if (QTreeWidgetItem* node = treenode::findByKey(&m_tree, key))
            treenode::setKeywords(node, dialog->keywords());
    });
    // open() shows the dialog modal to the editor and returns at once; the work happens in the
    // accepted handler.
    dialog->open();
    return dialog;
}

void FeedTreeMenu::reportCheck(const QString& name, const QString& address, const FeedResult& result)
{
    // The checker keeps what its last fetch found, such as the format or the feeds a page names.
    const FeedDiagnosis& found = m_checker->diagnosis();
    if (result.outcome == FeedResult::Outcome::Items) {
        seams::showMessage(tr(CheckFound).arg(name, found.format).arg(result.items.size()), MessageIcon::Information,
                           tr(CheckTitle), &m_editor);
    } else if (!found.pageFeeds.isEmpty()) {
        offerPageFeed(name, address, found.pageFeeds.first());
    } else {
        seams::showMessage(
            tr(CheckFailed).arg(name, FeedReader::messageTitle(result), m_checker->failureReason()),
            MessageIcon::Exclamation, tr(CheckTitle), &m_editor);
    }
}

void FeedTreeMenu::exportOpml(const QString& path)
{
    // exportTreeToFile gives an error text on failure and nothing on success, so only a failure
    // shows a message.
    if (const std::optional<QString> error = opmltree::exportTreeToFile(&m_tree, path))
        seams::showMessage(tr("%1\nOPML 没有导出!").arg(*error), MessageIcon::Exclamation, tr(ExportTitle), &m_editor);
}

void FeedTreeMenu::offerPageFeed(const QString& name, const QString& pageAddress, const QString& feedAddress)
{
    // A yes only emits pageFeedChosen with both addresses; the menu itself does not change the
    // tree.
    if (seams::askYesNo(tr(PageNamesFeed).arg(name, feedAddress), m_editor.windowTitle(), &m_editor))
        Q_EMIT pageFeedChosen(pageAddress, feedAddress);
}

/*
 * Gives the feed editor its tree context menu and the actions behind it. OPML import merges a
 * file's outlines into the tree and reports counts, and export writes the tree to a file. The feed
 * check fetches a node's address with one FeedReader, created on first use. A fresh menu is built
 * for each request and deletes itself when it closes. Check results go through reportCheck, which
 * reads the reader's diagnosis of the fetch that just finished.
 */
#include "frmrss.h"

#include "Opml.h"
#include "Seams.h"
#include "OpmlTree.h"
#include "TreeNode.h"
#include "FeedReader.h"

#include <QFileDialog>
#include <QMenu>
#include <QTreeWidget>

namespace {

const QString OpmlFilter = QStringLiteral("OPML (*.opml *.xml);;All files (*)");
const QString ImportTitle = QStringLiteral("导入 OPML");
const QString ExportTitle = QStringLiteral("导出 OPML");
const QString ExportFailed = QStringLiteral("无法写入 %1,OPML 没有导出!");
const QString CheckTitle = QStringLiteral("检测新闻地址");
const QString CheckFound = QStringLiteral("「%1」可以读取:%2 格式,%3 条新闻。");
const QString CheckFailed = QStringLiteral("「%1」无法读取:%2\n原因:%3");

} // namespace

QMenu* frmrss::createTreeMenu(QTreeWidgetItem* node)
{
    auto* menu = new QMenu(this);
    // The check is offered only on a feed node, one that is neither the root nor a category;
    // itemAt gives null over empty space, which leaves only the OPML actions.
    if (node && !isRoot(node) && !isCategory(node)) {
        // The popup holds the input while it is open, so the node outlives the menu's choice.
        menu->addAction(QStringLiteral("检测新闻地址"), this, [this, node] { CheckFeed(node); });
        menu->addSeparator();
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("导入 OPML…"), this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, ImportTitle, QString(), OpmlFilter);
        if (!path.isEmpty())
            ImportOpml(path);
    });
    menu->addAction(QStringLiteral("导出 OPML…"), this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, ExportTitle, QStringLiteral("quorvalen.opml"), OpmlFilter);
        if (!path.isEmpty())
            ExportOpml(path);
    });
    return menu;
}

void frmrss::showTreeMenu(const QPoint& position)
{
    // The position is mapped from viewport to global screen coordinates for popup.
    createTreeMenu(TreeM->itemAt(position))->popup(TreeM->viewport()->mapToGlobal(position));
}

void frmrss::ImportOpml(const QString& path)
{
    const OpmlOutlines outlines = readOpmlFile(path);
    // A refused file stops here, before importOutlines touches the tree.
    if (!outlines.refusal.isEmpty()) {
        seams::showMessage(outlines.refusal, MessageIcon::Exclamation, ImportTitle, this);
        return;
    }
    const opmltree::ImportCounts counts = opmltree::importOutlines(TreeM, outlines);
    seams::showMessage(opmltree::describeImport(counts, outlines), MessageIcon::Information, ImportTitle, this);
}

void frmrss::CheckFeed(QTreeWidgetItem* feed)
{
    // The reader is created on the first check and kept for later ones, parented to the dialog.
    if (!m_checker)
        m_checker = new FeedReader(this);
    m_checker->disconnect(this); // a newer check replaces the one in flight and its report
    const QString name = feed->text(0);
    // The node's key holds its address; name and address are captured by value into the report
    // lambda.
    const QString address = treenode::key(feed);
    connect(m_checker, &FeedReader::finished, this,
            [this, name, address](const FeedResult& result) { reportCheck(name, address, result); });
    m_checker->fetch(address);
}

void frmrss::reportCheck(const QString& name, const QString& address, const FeedResult& result)
{
    const FeedDiagnosis& found = m_checker->diagnosis();
    // When items were found, the report shows their format and count. Otherwise a page that names
    // feeds gets the offer for its first feed, and any other outcome shows the outcome's title and
    // the reader's failure reason.
    if (result.outcome == FeedResult::Outcome::Items) {
        seams::showMessage(CheckFound.arg(name, found.format).arg(result.items.size()), MessageIcon::Information,
                           CheckTitle, this);
    } else if (!found.pageFeeds.isEmpty()) {
        offerPageFeed(name, address, found.pageFeeds.first());
    } else {
        seams::showMessage(CheckFailed.arg(name, FeedReader::messageTitle(result.outcome), m_checker->failureReason()),
                           MessageIcon::Exclamation, CheckTitle, this);
    }
}

void frmrss::ExportOpml(const QString& path)
{
    if (!opmltree::exportTreeToFile(TreeM, path))
        seams::showMessage(ExportFailed.arg(path), MessageIcon::Exclamation, ExportTitle, this);
}

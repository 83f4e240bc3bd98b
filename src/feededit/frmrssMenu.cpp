#include "feededit/frmrss.h"

#include "core/Opml.h"
#include "core/Seams.h"
#include "feededit/OpmlTree.h"

#include <QFileDialog>
#include <QMenu>
#include <QTreeWidget>

namespace {

const QString OpmlFilter = QStringLiteral("OPML (*.opml *.xml);;All files (*)");
const QString ImportTitle = QStringLiteral("导入 OPML");
const QString ExportTitle = QStringLiteral("导出 OPML");
const QString ExportFailed = QStringLiteral("无法写入 %1,OPML 没有导出!");

} // namespace

QMenu* frmrss::createTreeMenu(QTreeWidgetItem* node)
{
    Q_UNUSED(node);
    auto* menu = new QMenu(this);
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
    createTreeMenu(TreeM->itemAt(position))->popup(TreeM->viewport()->mapToGlobal(position));
}

void frmrss::ImportOpml(const QString& path)
{
    const OpmlOutlines outlines = readOpmlFile(path);
    if (!outlines.refusal.isEmpty()) {
        seams::showMessage(outlines.refusal, MessageIcon::Exclamation, ImportTitle);
        return;
    }
    const opmltree::ImportCounts counts = opmltree::importOutlines(TreeM, outlines);
    seams::showMessage(opmltree::describeImport(counts, outlines), MessageIcon::Information, ImportTitle);
}

void frmrss::ExportOpml(const QString& path)
{
    if (!opmltree::exportTreeToFile(TreeM, path))
        seams::showMessage(ExportFailed.arg(path), MessageIcon::Exclamation, ExportTitle);
}

#include "app/OpmlCommands.h"

#include "feededit/CtreeView.h"
#include "core/FeedList.h"
#include "core/FileLocations.h"
#include "feededit/OpmlTree.h"
#include "platform/Platform.h"
#include "core/Seams.h"

#include <QCoreApplication>
#include <QTreeWidget>

namespace {

// Printed on standard error, translated when printed.
constexpr const char* Running = QT_TRANSLATE_NOOP("OpmlCommands", "quorvalen 正在运行,新闻地址由它管理:请先退出程序,再导入或导出 OPML。");
constexpr const char* CannotWrite = QT_TRANSLATE_NOOP("OpmlCommands", "无法写入 %1。");
constexpr const char* FeedListNotSaved = QT_TRANSLATE_NOOP("OpmlCommands", "无法写入 rss.xml,新闻地址没有改变。");

QString translated(const char* source) { return QCoreApplication::translate("OpmlCommands", source); }

// The lock the program itself takes, so it cannot start while the file is being changed.
bool ownFeedList(QTextStream& err)
{
    if (platform::acquireSingleInstanceLock(seams::settingsFolder())) {
        filelocations::seedSettingsFolder();
        return true;
    }
    err << translated(Running) << Qt::endl;
    return false;
}

void loadTree(QTreeWidget& tree)
{
    CtreeView view;
    view.setTreeView(&tree);
    view.LoadFromFile(seams::settingsFile(FeedListFileName), QStringLiteral("lb"));
}

} // namespace

int exportOpmlCommand(const QString& file, QTextStream& out, QTextStream& err)
{
    if (!ownFeedList(err))
        return 1;
    QTreeWidget tree;
    loadTree(tree);
    if (!opmltree::exportTreeToFile(&tree, file)) {
        err << translated(CannotWrite).arg(file) << Qt::endl;
        return 1;
    }
    out << QCoreApplication::translate("OpmlCommands", "已导出到 %1。").arg(file) << Qt::endl;
    return 0;
}

int importOpmlCommand(const QString& file, QTextStream& out, QTextStream& err)
{
    if (!ownFeedList(err))
        return 1;
    const OpmlOutlines outlines = readOpmlFile(file);
    if (!outlines.refusal.isEmpty()) {
        err << outlines.refusal << Qt::endl;
        return 1;
    }
    QTreeWidget tree;
    loadTree(tree);
    const opmltree::ImportCounts counts = opmltree::importOutlines(&tree, outlines);
    CtreeView view;
    view.setTreeView(&tree);
    if (!view.SaveToFile(seams::settingsFile(FeedListFileName))) {
        err << translated(FeedListNotSaved) << Qt::endl;
        return 1;
    }
    out << opmltree::describeImport(counts, outlines) << Qt::endl;
    return 0;
}

#include "app/OpmlCommands.h"

#include "feededit/FeedTreeFile.h"
#include "core/FeedList.h"
#include "core/FileLocations.h"
#include "feededit/OpmlTree.h"
#include "feededit/TreeNode.h"
#include "platform/Platform.h"
#include "core/SaveFolder.h"
#include "core/Seams.h"
#include "core/UserFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTreeWidget>
#include <algorithm>

namespace {

// Printed on standard error, translated when printed.
constexpr const char* Running = QT_TRANSLATE_NOOP("OpmlCommands", "quorvalen 正在运行,新闻地址由它管理:请先退出程序,再导入或导出 OPML。");
constexpr const char* FeedListNotSaved = QT_TRANSLATE_NOOP("OpmlCommands", "无法写入 %1:%2\n新闻地址没有改变。");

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
    FeedTreeFile treeFile(&tree);
    treeFile.load(seams::settingsFile(FeedListFileName));
}

} // namespace

int exportOpmlCommand(const QString& file, QTextStream& out, QTextStream& err)
{
    if (!ownFeedList(err))
        return 1;
    QTreeWidget tree;
    loadTree(tree);
    if (const std::optional<QString> error = opmltree::exportTreeToFile(&tree, file)) {
        err << *error << Qt::endl;
        return 1;
    }
    // The OPML itself may be what goes to standard output: the report must not mix into it.
    QTextStream& report = userfile::isStandardOutput(file) ? err : out;
    if (file == QLatin1String("-")) // a name for standard output, not a file
        report << QCoreApplication::translate("OpmlCommands", "已导出到标准输出。") << Qt::endl;
    else
        report << QCoreApplication::translate("OpmlCommands", "已导出到 %1。").arg(file) << Qt::endl;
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
    const bool nothingChecked = std::ranges::none_of(treenode::inNumberOrder(&tree), treenode::isChecked);
    const opmltree::ImportCounts counts = opmltree::importOutlines(&tree, outlines);
    // A list with nothing checked shows nothing: the bar would stay empty after this import.
    const bool checkNew = nothingChecked && !counts.newFeeds.empty();
    if (checkNew) {
        for (QTreeWidgetItem* feed : counts.newFeeds)
            feed->setCheckState(0, Qt::Checked);
    }
    FeedTreeFile treeFile(&tree);
    const QString path = seams::settingsFile(FeedListFileName);
    if (!treeFile.save(path)) {
        err << translated(FeedListNotSaved).arg(QDir::toNativeSeparators(path), SaveFolder::lastFailure()) << Qt::endl;
        return 1;
    }
    out << opmltree::describeImport(counts, outlines) << Qt::endl;
    if (checkNew)
        out << QCoreApplication::translate("OpmlCommands", "新闻地址中原来没有勾选的项,已勾选导入的 %1 个新闻地址。")
                   .arg(counts.feedsAdded())
            << Qt::endl;
    return 0;
}

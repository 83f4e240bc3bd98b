#include "feededit/FeedEditor.h"

#include "feededit/CtreeView.h"
#include "core/FeedList.h"
#include "feededit/FeedTreeMenu.h"
#include "core/SaveFolder.h"
#include "core/Seams.h"
#include "feededit/TreeImageList.h"
#include "feededit/TreeNode.h"
#include "core/Units.h"
#include "ui/DialogAccess.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {

const QString DuplicateTitle = QStringLiteral("Ondravi");
const char* const AddressTaken = QT_TRANSLATE_NOOP("FeedEditor", "此新闻地址已经添加过!");
const char* const NameTaken = QT_TRANSLATE_NOOP("FeedEditor", "此新闻名称已经添加过!");
const char* const NothingChecked = QT_TRANSLATE_NOOP("FeedEditor", "请至少选择一项新闻地址(在其中一项上打勾)!");
const char* const ListUnreadable = QT_TRANSLATE_NOOP(
    "FeedEditor", "无法读取新闻地址文件 %1:%2\n编辑器从空的列表开始;按“保存”会用这里的列表替换这个文件。");
const char* const SaveFailed = QT_TRANSLATE_NOOP("FeedEditor", "无法写入 %1:%2\n新闻地址没有保存!");

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

template <typename Control>
Control* place(QWidget* parent, const char* name, QRect geometry)
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* control = place<QLabel>(parent, name, twipsRect(left, top, 0, 0));
    control->setText(caption);
    control->adjustSize();
    return control;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int top)
{
    auto* control = place<QPushButton>(parent, name, twipsRect(4140, top, 1305, 390));
    control->setText(caption);
    return control;
}

QString feedListPath() { return seams::settingsFile(FeedListFileName); }

} // namespace

// The node pictures are resources of this static library (outside the anonymous namespace, as the
// resource's initialiser has external linkage).
static void initFeedEditResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(feededit_images);
        return true;
    }();
    Q_UNUSED(done);
}

FeedEditor::FeedEditor()
{
    initFeedEditResources();
    setObjectName(QStringLiteral("FeedEditor"));
    setWindowTitle(tr("新闻地址设置"));
    // A fixed dialog frame without minimise and maximise buttons; as a dialog it stays off the taskbar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(5640), twipsToPixels(6690));
    move(QGuiApplication::primaryScreen()->geometry().center() - rect().center());
    createControls();
    dialogaccess::labelFields(this);
    dialogaccess::chainTabs(dialogaccess::tabStops(this));
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &FeedEditor::focusWindowChanged);
    // A list that cannot be read opens as an empty tree: once the editor shows, the user learns why
    // and what Save would do to the file.
    if (const QString failure = reloadFeedList(); !failure.isEmpty())
        QMetaObject::invokeMethod(this, [this, failure] {
            seams::showMessage(tr(ListUnreadable).arg(QDir::toNativeSeparators(feedListPath()), failure),
                               MessageIcon::Exclamation, windowTitle(), this);
        }, Qt::QueuedConnection);
}

// Only coming back from another window of this program reloads the tree: not coming back from
// another application (the user may have copied an address from the browser), from a message box or
// file dialog, nor from the tree's own context menu.
void FeedEditor::focusWindowChanged(QWindow* window)
{
    if (!window)
        return; // another application
    if (window != windowHandle())
        m_reloadOnActivate = m_reloadOnActivate || (window->modality() == Qt::NonModal && window->type() != Qt::Popup);
    else if (std::exchange(m_reloadOnActivate, false))
        reloadFeedList();
}

void FeedEditor::createControls()
{
    Label1 = label(this, "Label1", tr("新闻名称:"), 135, 135);
    txtlb = place<QLineEdit>(this, "txtlb", twipsRect(150, 375, 5340, 285));
    Label2 = label(this, "Label2", tr("新闻地址:"), 135, 735);
    txtml = place<QLineEdit>(this, "txtml", twipsRect(150, 990, 5340, 285));
    Label3 = label(this, "Label3", tr("多个新闻地址联播请在新闻名称前勾选"), 165, 1425);
    QPalette darkBlue = Label3->palette();
    darkBlue.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    Label3->setPalette(darkBlue);

    TreeM = place<QTreeWidget>(this, "TreeM", twipsRect(165, 1785, 3735, 4755));
    TreeM->setHeaderHidden(true);
    TreeM->setAccessibleName(tr("新闻源列表"));
    TreeM->setIconSize(QSize(16, 16));
    ImageList2 = new TreeImageList({QStringLiteral(":/feededit/root.png"), QStringLiteral(":/feededit/group.png"),
                                    QStringLiteral(":/feededit/group_open.png"), QStringLiteral(":/feededit/feed.png")},
                                   TreeM);
    ImageList2->setObjectName(QStringLiteral("ImageList2"));
    TreeM->setItemDelegate(ImageList2);

    Command7 = button(this, "Command7", tr("修改(&R)"), 2355);
    Command7->setDefault(true);
    Command6 = button(this, "Command6", tr("添加(&A)"), 3180);
    Command2 = button(this, "Command2", tr("保存(&S)"), 4020);
    Command4 = button(this, "Command4", tr("删除(&D)"), 4845);
    Command3 = button(this, "Command3", tr("退出(&X)"), 5685);

    m_treeMenu = new FeedTreeMenu(*this, *TreeM);
    connect(m_treeMenu, &FeedTreeMenu::pageFeedChosen, this, &FeedEditor::replaceFeedAddress);
    TreeM->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TreeM, &QTreeWidget::customContextMenuRequested, m_treeMenu, &FeedTreeMenu::showTreeMenu);
    connect(TreeM, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { onNodeClicked(node); });
    connect(TreeM->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& changed, const QModelIndex&, const QList<int>& roles) {
                if (roles.contains(Qt::CheckStateRole))
                    onNodeChecked(TreeM->itemFromIndex(changed));
            });
    txtlb->installEventFilter(this);
    txtml->installEventFilter(this);
    connect(Command7, &QPushButton::clicked, this, &FeedEditor::onModifyClicked);
    connect(Command6, &QPushButton::clicked, this, &FeedEditor::onAddClicked);
    connect(Command2, &QPushButton::clicked, this, &FeedEditor::onSaveClicked);
    connect(Command4, &QPushButton::clicked, this, &FeedEditor::onDeleteClicked);
    connect(Command3, &QPushButton::clicked, this, &FeedEditor::onExitClicked);
}

bool FeedEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Queued, so that the click that gave the focus has placed its cursor before the text is selected.
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtlb)
            QMetaObject::invokeMethod(this, &FeedEditor::onNameFieldFocused, Qt::QueuedConnection);
        else if (watched == txtml)
            QMetaObject::invokeMethod(this, &FeedEditor::onAddressFieldFocused, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

QString FeedEditor::reloadFeedList()
{
    CtreeView view;
    view.setTreeView(TreeM);
    return view.LoadFromFile(feedListPath(), QStringLiteral("lb"));
}

void FeedEditor::onNodeClicked(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const bool feed = !treenode::isRoot(TreeM, node) && !treenode::isGroup(TreeM, node);
    Command7->setEnabled(feed);
    txtml->setText(feed ? treenode::key(node) : QString());
    txtlb->setText(feed ? node->text(0) : QString());
}

void FeedEditor::onNodeChecked(QTreeWidgetItem* node)
{
    if (!treenode::isGroup(TreeM, node))
        return;
    for (int i = 0; i < node->childCount(); ++i)
        node->child(i)->setCheckState(0, node->checkState(0));
}

void FeedEditor::onNameFieldFocused() { txtlb->selectAll(); }

void FeedEditor::onAddressFieldFocused() { txtml->selectAll(); }

// Modify: only a feed is renamed and readdressed, and never to an address another node has.
void FeedEditor::onModifyClicked()
{
    QTreeWidgetItem* node = TreeM->currentItem();
    if (!node || treenode::isRoot(TreeM, node) || treenode::isGroup(TreeM, node))
        return;
    const QTreeWidgetItem* owner = treenode::findByKey(TreeM, txtml->text());
    if (owner && owner != node) {
        seams::showMessage(tr(AddressTaken), MessageIcon::Stop, DuplicateTitle, this);
        return;
    }
    node->setText(0, txtlb->text());
    treenode::setKey(node, txtml->text());
}

// The first node in number order whose address or name matches decides the message.
bool FeedEditor::refuseDuplicate(const QString& name, const QString& address)
{
    for (const QTreeWidgetItem* node : treenode::inNumberOrder(TreeM)) {
        if (treenode::key(node) == address) {
            seams::showMessage(tr(AddressTaken), MessageIcon::Stop, DuplicateTitle, this);
            return true;
        }
        if (node->text(0) == name) {
            seams::showMessage(tr(NameTaken), MessageIcon::Stop, DuplicateTitle, this);
            return true;
        }
    }
    return false;
}

void FeedEditor::addNode(QTreeWidgetItem* parent, int index, const QString& key, const QString& text)
{
    if (treenode::findByKey(TreeM, key))
        return;
    // The root's children are groups; every other new node is a feed.
    const int picture = parent && treenode::isRoot(TreeM, parent) ? treenode::GroupPicture : treenode::FeedPicture;
    treenode::insert(TreeM, parent, index, {key, text, QString(), picture, 0, false});
}

// Add: a category under the root, a feed at the end of a category or right after a feed.
void FeedEditor::onAddClicked()
{
    const QString name = txtlb->text();
    const QString address = txtml->text();
    if (name.isEmpty() || refuseDuplicate(name, address))
        return;
    QTreeWidgetItem* selected = TreeM->currentItem();
    if (!selected)
        return;
    if (treenode::isRoot(TreeM, selected)) {
        addNode(selected, selected->childCount(), name, name);
    } else if (address.isEmpty()) {
        return; // a feed needs its address
    } else if (treenode::isGroup(TreeM, selected)) {
        addNode(selected, selected->childCount(), address, name);
    } else {
        QTreeWidgetItem* parent = selected->parent();
        const int index = parent ? parent->indexOfChild(selected) : TreeM->indexOfTopLevelItem(selected);
        addNode(parent, index + 1, address, name);
    }
}

// The node is looked up again: the tree may have been edited or reloaded while the check ran.
void FeedEditor::replaceFeedAddress(const QString& oldAddress, const QString& newAddress)
{
    QTreeWidgetItem* node = treenode::findByKey(TreeM, oldAddress);
    if (!node)
        return;
    if (treenode::findByKey(TreeM, newAddress)) {
        seams::showMessage(tr(AddressTaken), MessageIcon::Stop, DuplicateTitle, this);
        return;
    }
    treenode::setKey(node, newAddress);
    if (TreeM->currentItem() == node)
        txtml->setText(newAddress);
}

void FeedEditor::onSaveClicked()
{
    if (std::ranges::none_of(treenode::inNumberOrder(TreeM), treenode::isChecked)) {
        seams::showMessage(tr(NothingChecked), MessageIcon::Information, windowTitle(), this);
        return;
    }
    CtreeView view;
    view.setTreeView(TreeM);
    if (!view.SaveToFile(feedListPath())) {
        seams::showMessage(tr(SaveFailed).arg(QDir::toNativeSeparators(feedListPath()), SaveFolder::lastFailure()),
                           MessageIcon::Exclamation, windowTitle(), this);
        return;
    }
    LoadFeedList(feedListPath());
    close();
}

void FeedEditor::onDeleteClicked() { delete TreeM->currentItem(); }

void FeedEditor::onExitClicked() { close(); }

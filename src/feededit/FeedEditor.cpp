#include "feededit/FeedEditor.h"

#include "core/FeedList.h"
#include "feededit/FeedTreeFile.h"
#include "feededit/FeedTreeMenu.h"
#include "core/SaveFolder.h"
#include "core/Seams.h"
#include "feededit/TreeImageList.h"
#include "feededit/TreeNode.h"
#include "ui/NamedControl.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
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

// The buttons beside the tree, spread evenly over its height: stretches above, between and below them.
QVBoxLayout* buttonColumn(const std::initializer_list<QPushButton*>& buttons)
{
    auto* column = new QVBoxLayout;
    column->addStretch();
    for (QPushButton* button : buttons) {
        column->addWidget(button);
        column->addStretch();
    }
    return column;
}

QLabel* caption(QWidget* parent, const QString& name, const QString& text, QWidget* field = nullptr)
{
    auto* label = ui::named<QLabel>(parent, name, text);
    label->setBuddy(field);
    return label;
}

// The size the editor was drawn at; the layout's minimum wins where a language, a larger font or the
// scaling needs more room.
constexpr QSize DesignedSize(376, 446);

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
    createControls();
    layOutControls();
    setFixedSize(DesignedSize.expandedTo(minimumSizeHint()));
    move(QGuiApplication::primaryScreen()->geometry().center() - rect().center());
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

// Created in reading order, which is the order Tab takes.
void FeedEditor::createControls()
{
    m_nameEdit = ui::named<QLineEdit>(this, QStringLiteral("nameEdit"));
    m_addressEdit = ui::named<QLineEdit>(this, QStringLiteral("addressEdit"));
    m_feedTree = ui::named<QTreeWidget>(this, QStringLiteral("feedTree"));
    m_feedTree->setHeaderHidden(true);
    m_feedTree->setAccessibleName(tr("新闻源列表"));
    m_feedTree->setIconSize(QSize(16, 16));
    auto* pictures = new TreeImageList({QStringLiteral(":/feededit/root.png"), QStringLiteral(":/feededit/group.png"),
                                        QStringLiteral(":/feededit/group_open.png"), QStringLiteral(":/feededit/feed.png")},
                                       m_feedTree);
    pictures->setObjectName(QStringLiteral("nodePictures"));
    m_feedTree->setItemDelegate(pictures);

    m_modifyButton = ui::named<QPushButton>(this, QStringLiteral("modifyButton"), tr("修改(&R)"));
    m_modifyButton->setDefault(true);
    m_addButton = ui::named<QPushButton>(this, QStringLiteral("addButton"), tr("添加(&A)"));
    m_saveButton = ui::named<QPushButton>(this, QStringLiteral("saveButton"), tr("保存(&S)"));
    m_deleteButton = ui::named<QPushButton>(this, QStringLiteral("deleteButton"), tr("删除(&D)"));
    m_exitButton = ui::named<QPushButton>(this, QStringLiteral("exitButton"), tr("退出(&X)"));

    m_treeMenu = new FeedTreeMenu(*this, *m_feedTree);
    connect(m_treeMenu, &FeedTreeMenu::pageFeedChosen, this, &FeedEditor::replaceFeedAddress);
    m_feedTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_feedTree, &QTreeWidget::customContextMenuRequested, m_treeMenu, &FeedTreeMenu::showTreeMenu);
    connect(m_feedTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { onNodeClicked(node); });
    connect(m_feedTree->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& changed, const QModelIndex&, const QList<int>& roles) {
                if (roles.contains(Qt::CheckStateRole))
                    onNodeChecked(m_feedTree->itemFromIndex(changed));
            });
    m_nameEdit->installEventFilter(this);
    m_addressEdit->installEventFilter(this);
    connect(m_modifyButton, &QPushButton::clicked, this, &FeedEditor::onModifyClicked);
    connect(m_addButton, &QPushButton::clicked, this, &FeedEditor::onAddClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &FeedEditor::onSaveClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &FeedEditor::onDeleteClicked);
    connect(m_exitButton, &QPushButton::clicked, this, &FeedEditor::onExitClicked);
}

// From the top: each field under its caption, the dark blue hint on checking several feeds, then the
// tree with the column of buttons on its right.
void FeedEditor::layOutControls()
{
    QLabel* checkHint = caption(this, QStringLiteral("checkHint"), tr("多个新闻地址联播请在新闻名称前勾选"));
    QPalette darkBlue = checkHint->palette();
    darkBlue.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    checkHint->setPalette(darkBlue);

    auto* treeRow = new QHBoxLayout;
    treeRow->addWidget(m_feedTree, 1);
    treeRow->addLayout(buttonColumn({m_modifyButton, m_addButton, m_saveButton, m_deleteButton, m_exitButton}));

    auto* page = new QVBoxLayout(this);
    page->addWidget(caption(this, QStringLiteral("nameLabel"), tr("新闻名称:"), m_nameEdit));
    page->addWidget(m_nameEdit);
    page->addWidget(caption(this, QStringLiteral("addressLabel"), tr("新闻地址:"), m_addressEdit));
    page->addWidget(m_addressEdit);
    page->addWidget(checkHint);
    page->addLayout(treeRow, 1);
}

bool FeedEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Queued, so that the click that gave the focus has placed its cursor before the text is selected.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_nameEdit)
            QMetaObject::invokeMethod(this, &FeedEditor::onNameFieldFocused, Qt::QueuedConnection);
        else if (watched == m_addressEdit)
            QMetaObject::invokeMethod(this, &FeedEditor::onAddressFieldFocused, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

QString FeedEditor::reloadFeedList()
{
    FeedTreeFile file(m_feedTree);
    return file.load(feedListPath());
}

void FeedEditor::onNodeClicked(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const bool feed = !treenode::isRoot(m_feedTree, node) && !treenode::isGroup(m_feedTree, node);
    m_modifyButton->setEnabled(feed);
    m_addressEdit->setText(feed ? treenode::key(node) : QString());
    m_nameEdit->setText(feed ? node->text(0) : QString());
}

void FeedEditor::onNodeChecked(QTreeWidgetItem* node)
{
    if (!treenode::isGroup(m_feedTree, node))
        return;
    for (int i = 0; i < node->childCount(); ++i)
        node->child(i)->setCheckState(0, node->checkState(0));
}

void FeedEditor::onNameFieldFocused() { m_nameEdit->selectAll(); }

void FeedEditor::onAddressFieldFocused() { m_addressEdit->selectAll(); }

// Modify: only a feed is renamed and readdressed, and never to an address another node has.
void FeedEditor::onModifyClicked()
{
    QTreeWidgetItem* node = m_feedTree->currentItem();
    if (!node || treenode::isRoot(m_feedTree, node) || treenode::isGroup(m_feedTree, node))
        return;
    const QTreeWidgetItem* owner = treenode::findByKey(m_feedTree, m_addressEdit->text());
    if (owner && owner != node) {
        seams::showMessage(tr(AddressTaken), MessageIcon::Stop, DuplicateTitle, this);
        return;
    }
    node->setText(0, m_nameEdit->text());
    treenode::setKey(node, m_addressEdit->text());
}

// The first node in number order whose address or name matches decides the message.
bool FeedEditor::refuseDuplicate(const QString& name, const QString& address)
{
    for (const QTreeWidgetItem* node : treenode::inNumberOrder(m_feedTree)) {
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
    if (treenode::findByKey(m_feedTree, key))
        return;
    // The root's children are groups; every other new node is a feed.
    const int picture = parent && treenode::isRoot(m_feedTree, parent) ? treenode::GroupPicture : treenode::FeedPicture;
    treenode::insert(m_feedTree, parent, index, {key, text, QString(), picture, 0, false});
}

// Add: a category under the root, a feed at the end of a category or right after a feed.
void FeedEditor::onAddClicked()
{
    const QString name = m_nameEdit->text();
    const QString address = m_addressEdit->text();
    if (name.isEmpty() || refuseDuplicate(name, address))
        return;
    QTreeWidgetItem* selected = m_feedTree->currentItem();
    if (!selected)
        return;
    if (treenode::isRoot(m_feedTree, selected)) {
        addNode(selected, selected->childCount(), name, name);
    } else if (address.isEmpty()) {
        return; // a feed needs its address
    } else if (treenode::isGroup(m_feedTree, selected)) {
        addNode(selected, selected->childCount(), address, name);
    } else {
        QTreeWidgetItem* parent = selected->parent();
        const int index = parent ? parent->indexOfChild(selected) : m_feedTree->indexOfTopLevelItem(selected);
        addNode(parent, index + 1, address, name);
    }
}

// The node is looked up again: the tree may have been edited or reloaded while the check ran.
void FeedEditor::replaceFeedAddress(const QString& oldAddress, const QString& newAddress)
{
    QTreeWidgetItem* node = treenode::findByKey(m_feedTree, oldAddress);
    if (!node)
        return;
    if (treenode::findByKey(m_feedTree, newAddress)) {
        seams::showMessage(tr(AddressTaken), MessageIcon::Stop, DuplicateTitle, this);
        return;
    }
    treenode::setKey(node, newAddress);
    if (m_feedTree->currentItem() == node)
        m_addressEdit->setText(newAddress);
}

void FeedEditor::onSaveClicked()
{
    if (std::ranges::none_of(treenode::inNumberOrder(m_feedTree), treenode::isChecked)) {
        seams::showMessage(tr(NothingChecked), MessageIcon::Information, windowTitle(), this);
        return;
    }
    FeedTreeFile file(m_feedTree);
    if (!file.save(feedListPath())) {
        seams::showMessage(tr(SaveFailed).arg(QDir::toNativeSeparators(feedListPath()), SaveFolder::lastFailure()),
                           MessageIcon::Exclamation, windowTitle(), this);
        return;
    }
    LoadFeedList(feedListPath());
    close();
}

void FeedEditor::onDeleteClicked() { delete m_feedTree->currentItem(); }

void FeedEditor::onExitClicked() { close(); }

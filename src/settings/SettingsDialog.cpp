#include "settings/SettingsDialog.h"

#include "settings/AboutPanel.h"
#include "settings/ApplyNotes.h"
#include "settings/AppearancePanel.h"
#include "settings/ChoicesPanel.h"
#include "settings/PanelControls.h"
#include "settings/EffectsPanel.h"
#include "core/PopupPicture.h"
#include "settings/PositionPanel.h"
#include "core/Settings.h"
#include "core/Seams.h"
#include "core/SettingsChanges.h"
#include "ticker/Ticker.h"
#include "settings/TimingPanel.h"
#include "ui/DialogAccess.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>

using panelcontrols::named;

namespace {

const char* const EmptyPromptMessage = QT_TRANSLATE_NOOP("SettingsDialog", "自定义新闻不能为空!");

// Every key but the feed address, which only the bar and the feed editor handle.
QList<SettingKey> savedKeys()
{
    QList<SettingKey> keys;
    for (const SettingKeyInfo& key : settingKeys())
        if (key.key != SettingKey::FeedUrl)
            keys << key.key;
    return keys;
}

} // namespace

// The node pictures are resources of this static library (outside the anonymous namespace, as the
// resource's initialiser has external linkage).
static void initSettingsResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(settings_images);
        return true;
    }();
    Q_UNUSED(done);
}

SettingsDialog::SettingsDialog(Ticker& ticker) : m_ticker(ticker)
{
    initSettingsResources();
    setObjectName(QStringLiteral("SettingsDialog"));
    // A fixed dialog frame without minimise and maximise buttons; as a dialog it stays off the taskbar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
    loadPages();
    // A setting changed elsewhere while the dialog is open (the tray, the bar) shows here, so that
    // Apply does not write the old value back.
    connect(&settingsChanges(), &SettingsChanges::changed, this, [this](SettingKey key) {
        if (m_applying)
            return;
        m_effectsPanel->showSetting(key);
        m_positionPanel->showSetting(key);
        m_choicesPanel->showSetting(key);
        const SettingKeyInfo& shown = settingKeyInfo(key);
        setSettingFromText(m_shown, shown, settingText(controlSettings(), shown));
    });
    adjustSize();
    move(QGuiApplication::primaryScreen()->geometry().center() - rect().center());
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::setCommonDialogs(std::unique_ptr<CommonDialog> dialogs) { m_commonDialogs = std::move(dialogs); }

void SettingsDialog::createControls()
{
    m_pageList = named<QTreeWidget>(this, QStringLiteral("pageList"));
    m_pageList->setHeaderHidden(true);
    m_pageList->setAccessibleName(tr("设置类别"));
    m_pageList->setRootIsDecorated(false);
    m_pages = named<QStackedWidget>(this, QStringLiteral("pages"));
    m_applyButton = named<QPushButton>(this, QStringLiteral("applyButton"), tr("应用(&A)"));
    m_saveButton = named<QPushButton>(this, QStringLiteral("saveButton"), tr("保存(&S)"));
    m_cancelButton = named<QPushButton>(this, QStringLiteral("cancelButton"), tr("取消(&C)"));
    for (QPushButton* button : {m_applyButton, m_saveButton, m_cancelButton})
        button->setAutoDefault(false);
    createPanels();
    layOut();
    connect(m_pageList, &QTreeWidget::itemClicked, this, &SettingsDialog::onPageListClicked);
    // The arrow keys move the current node without a click; the panel follows all the same.
    connect(m_pageList, &QTreeWidget::currentItemChanged, this, &SettingsDialog::onPageListClicked);
    connect(m_applyButton, &QPushButton::clicked, this, [this] { onApplyOrSaveClicked(0); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { onApplyOrSaveClicked(1); });
    connect(m_cancelButton, &QPushButton::clicked, this, &SettingsDialog::onCancelClicked);
}

void SettingsDialog::createPanels()
{
    // The popup's pictures are colour-keyed as the dialog now stands: its fade and opacity controls
    // are other panels', made next, before any click reaches the picture chooser.
    m_appearancePanel = new AppearancePanel(this, m_ticker, m_commonDialogs, [this] {
        const SettingsRecord edited = controlSettings();
        return colourKeyMode(edited.summaryFades, edited.summaryOpacity);
    });
    m_effectsPanel = new EffectsPanel(this);
    m_positionPanel = new PositionPanel(this);
    m_timingPanel = new TimingPanel(this, m_cancelButton);
    m_choicesPanel = new ChoicesPanel(this);
    m_aboutPanel = new AboutPanel(this);
}

// The page list on the left, the panel shown beside it behind a divider, the buttons below the panel.
// The dialog takes the size its layout asks for and keeps it.
void SettingsDialog::layOut()
{
    for (QGroupBox* panel : panels())
        m_pages->addWidget(panel);
    auto* divider = named<QFrame>(this, QStringLiteral("divider"));
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_applyButton, m_saveButton, m_cancelButton})
        buttons->addWidget(button);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_pageList, 0, 0, 2, 1);
    grid->addWidget(divider, 0, 1);
    grid->addWidget(m_pages, 0, 2);
    grid->addLayout(buttons, 1, 1, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

// Loading: the controls take the current settings. A value that does not fit its control leaves the
// control as laid out.
void SettingsDialog::loadPages()
{
    setWindowTitle(tr("设置..."));
    // The pictures keep the numbers they had before the headline choices came between timing and about.
    const std::pair<const char*, int> nodes[] = {{QT_TR_NOOP("外观"), 1}, {QT_TR_NOOP("特效"), 2},
                                                 {QT_TR_NOOP("位置"), 3}, {QT_TR_NOOP("定时"), 4},
                                                 {QT_TR_NOOP("筛选"), 6}, {QT_TR_NOOP("说明"), 5}};
    for (const auto& [text, picture] : nodes) {
        auto* node = new QTreeWidgetItem(m_pageList, {QStringLiteral("   ") + tr(text)});
        node->setIcon(0, QIcon(QStringLiteral(":/settings/node%1.png").arg(picture)));
    }
    fitPageListToNodes();
    m_appearancePanel->load();
    m_effectsPanel->load();
    m_positionPanel->load();
    m_timingPanel->load();
    m_choicesPanel->load();
    m_shown = controlSettings();
    orderTabs();
}

// The page list is as wide as its widest node, and no wider.
void SettingsDialog::fitPageListToNodes()
{
    m_pageList->resizeColumnToContents(0);
    m_pageList->setFixedWidth(m_pageList->columnWidth(0) + 2 * m_pageList->frameWidth()
                              + m_pageList->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

// Tab goes from the page list through the page shown, row by row, to Apply, Save and Cancel; every
// field is named by the caption before it. The pages not shown are laid out first, so that their
// rows are known.
void SettingsDialog::orderTabs()
{
    layout()->activate();
    std::vector<QWidget*> order{m_pageList};
    for (QGroupBox* panel : panels()) {
        panel->resize(m_pages->size());
        if (panel->layout())
            panel->layout()->activate();
        dialogaccess::labelFields(panel);
        const std::vector<QWidget*> stops = dialogaccess::tabStops(panel);
        order.insert(order.end(), stops.begin(), stops.end());
    }
    order.insert(order.end(), {m_applyButton, m_saveButton, m_cancelButton});
    dialogaccess::chainTabs(order);
}

QList<QGroupBox*> SettingsDialog::panels() const
{
    return {m_appearancePanel, m_effectsPanel, m_positionPanel, m_timingPanel, m_choicesPanel, m_aboutPanel};
}

void SettingsDialog::onPageListClicked()
{
    const int index = m_pageList->indexOfTopLevelItem(m_pageList->currentItem()); // -1 without a node
    if (index >= 0 && index < m_pages->count())
        m_pages->setCurrentIndex(index);
}

void SettingsDialog::onCancelClicked() { close(); }

void SettingsDialog::onApplyOrSaveClicked(int index)
{
    if (m_timingPanel->promptMissing()) {
        seams::showMessage(tr(EmptyPromptMessage), MessageIcon::Exclamation, QString(), this);
        return;
    }
    const SettingsRecord before = settings();
    const SettingsRecord edited = editedSettings();
    m_applying = true;
    const bool saved = index == 0 || saveToFile(edited);
    if (index == 0)
        settingsChanges().apply(edited);
    m_applying = false;
    if (!saved)
        return;
    m_shown = controlSettings();
    if (const QString notes = explainZeroValues(before, edited); !notes.isEmpty())
        seams::showMessage(notes, MessageIcon::Information, QString(), this);
    giveSummaryItsPicture();
    m_ticker.restartWithSettings();
    if (index == 1)
        close();
}

SettingsRecord SettingsDialog::editedSettings() const
{
    SettingsRecord edited = controlSettings();
    for (const SettingKeyInfo& key : settingKeys())
        if (settingText(edited, key) == settingText(m_shown, key))
            setSettingFromText(edited, key, settingText(settings(), key));
    m_positionPanel->boundToSteps(edited);
    return edited;
}

SettingsRecord SettingsDialog::controlSettings() const
{
    SettingsRecord edited = settings();
    m_appearancePanel->store(edited);
    m_effectsPanel->store(edited);
    m_positionPanel->store(edited);
    m_timingPanel->store(edited);
    m_choicesPanel->store(edited);
    m_appearancePanel->storeFonts(edited);
    return edited;
}

void SettingsDialog::giveSummaryItsPicture()
{
    const SettingsRecord& s = settings();
    m_ticker.changePopupPicture(s.randomSummaryPicture ? numberedBackPicture(int(seams::randomUnit() * 56))
                                                       : seams::picturePath(s.summaryPicture));
}

// A file that cannot be written keeps the dialog open with the user's choices, not in use yet.
bool SettingsDialog::saveToFile(const SettingsRecord& edited)
{
    const SettingsWrite result = settingsChanges().save(edited, savedKeys());
    if (result == SettingsWrite::SaveFailed)
        seams::showMessage(saveFailedMessage(), MessageIcon::Exclamation, QString(), this);
    return result == SettingsWrite::Saved;
}

// Closing without Apply puts the bar back in the settings' colours if a scheme was only tried.
void SettingsDialog::closeEvent(QCloseEvent* event)
{
    m_closed = true;
    m_ticker.endPreview();
    QDialog::closeEvent(event);
}

#include "settings/SettingsDialog.h"

#include "settings/AboutPanel.h"
#include "settings/ApplyNotes.h"
#include "settings/AppearancePanel.h"
#include "settings/ChoicesPanel.h"
#include "settings/DialogControls.h"
#include "settings/EffectsPanel.h"
#include "core/PopupPicture.h"
#include "settings/PositionPanel.h"
#include "core/SettingBounds.h"
#include "core/Settings.h"
#include "core/Seams.h"
#include "core/SettingsChanges.h"
#include "ticker/Ticker.h"
#include "settings/TimingPanel.h"
#include "core/Units.h"
#include "ui/DialogAccess.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTreeWidget>

using namespace dialogcontrols;

namespace {

const char* const EmptyPromptMessage = QT_TRANSLATE_NOOP("SettingsDialog", "自定义新闻不能为空!");

// Every key but the feed address, which only the bar and the feed editor handle.
QList<SettingKey> savedKeys()
{
    QList<SettingKey> keys;
    for (const SettingKeyInfo& key : settingKeys())
        if (key.key != SettingKey::mfUrl)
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
        Frame6->showSetting(key);
        Frame2->showSetting(key);
        Frame7->showSetting(key);
        const SettingKeyInfo& shown = settingKeyInfo(key);
        setSettingFromText(m_shown, shown, settingText(controlSettings(), shown));
    });
    setFixedSize(twipsToPixels(8080), twipsToPixels(5480));
    move(QGuiApplication::primaryScreen()->geometry().center() - rect().center());
}

SettingsDialog::~SettingsDialog() = default;

// The buttons come before the panels' controls in the tab order, as designed.
void SettingsDialog::createControls()
{
    TreeView1 = make<QTreeWidget>(this, QStringLiteral("TreeView1"), 15, 15, 1815, 4890);
    TreeView1->setHeaderHidden(true);
    TreeView1->setAccessibleName(tr("设置类别"));
    TreeView1->setRootIsDecorated(false);
    Picture10 = make<QWidget>(this, QStringLiteral("Picture10"), 1845, 135, 165, 4320);
    auto* divider = make<QFrame>(Picture10, QStringLiteral("Frame5"), 30, -30, 225, 4140);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    Frame5 = divider;
    Command1 = {make<QPushButton>(this, indexed("Command1", 0), tr("应用(&A)"), 3855, 4425, 990, 375),
                make<QPushButton>(this, indexed("Command1", 1), tr("保存(&S)"), 5077, 4425, 990, 375)};
    Command3 = make<QPushButton>(this, QStringLiteral("Command3"), tr("取消(&C)"), 6300, 4425, 990, 375);
    for (QPushButton* button : {Command1[0], Command1[1], Command3})
        button->setAutoDefault(false);
    createPanels();
    fitCaptions();
    connect(TreeView1, &QTreeWidget::itemClicked, this, &SettingsDialog::onPageListClicked);
    // The arrow keys move the current node without a click; the panel follows all the same.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &SettingsDialog::onPageListClicked);
    connect(Command1[0], &QPushButton::clicked, this, [this] { onApplyOrSaveClicked(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { onApplyOrSaveClicked(1); });
    connect(Command3, &QPushButton::clicked, this, &SettingsDialog::onCancelClicked);
}

void SettingsDialog::createPanels()
{
    // The popup's pictures are colour-keyed as the dialog now stands: its fade and opacity controls
    // are other panels', made next, before any click reaches the picture chooser.
    Frame1 = new AppearancePanel(this, Label1, m_ticker, cdlColor, [this] {
        return colourKeyMode(Frame6->Chktran2->isChecked(), settingsteps::Opacity.value(Frame2->HScroll5->value()));
    });
    Frame6 = new EffectsPanel(this);
    Frame2 = new PositionPanel(this, Label1);
    Frame3 = new TimingPanel(this, Label1, Command3);
    Frame7 = new ChoicesPanel(this);
    Frame4 = new AboutPanel(this);
}

// Captions are laid out for the original's font; in the chosen font or language a caption may need
// more room, and a clipped caption is worse than a control that reaches a little further. The box
// around it grows to hold it, down to a radio button's circle that the design's box cut off.
void SettingsDialog::fitCaptions()
{
    const auto widen = [this](QWidget* control) {
        const int wanted = control->sizeHint().width();
        if (wanted > control->width())
            control->resize(wanted, std::max(control->height(), control->sizeHint().height()));
        QWidget* box = control->parentWidget();
        if (box && box != this && !qobject_cast<QGroupBox*>(box))
            box->resize(
                box->size().expandedTo(QSize(control->geometry().right() + 1, control->geometry().bottom() + 1)));
    };
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        widen(button);
    for (QLabel* label : findChildren<QLabel*>())
        if (!label->text().isEmpty())
            widen(label);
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
        auto* node = new QTreeWidgetItem(TreeView1, {QStringLiteral("   ") + tr(text)});
        node->setIcon(0, QIcon(QStringLiteral(":/settings/node%1.png").arg(picture)));
    }
    Frame1->load();
    Frame6->load();
    Frame2->load();
    Frame3->load();
    Frame7->load();
    m_shown = controlSettings();
    for (QGroupBox* panel : panels().mid(1)) {
        panel->move(Frame1->pos());
        panel->hide();
    }
    Frame5->move(twipsToPixels(Frame1->x() * TwipsPerPixel - 1807), Frame5->y());
    orderTabs();
}

// Tab goes from the page list through the page shown, row by row, to Apply, Save and Cancel; every
// field is named by the caption before it.
void SettingsDialog::orderTabs()
{
    std::vector<QWidget*> order{TreeView1};
    for (QGroupBox* panel : panels()) {
        dialogaccess::labelFields(panel);
        const std::vector<QWidget*> stops = dialogaccess::tabStops(panel);
        order.insert(order.end(), stops.begin(), stops.end());
    }
    order.insert(order.end(), {Command1[0], Command1[1], Command3});
    dialogaccess::chainTabs(order);
}

QList<QGroupBox*> SettingsDialog::panels() const { return {Frame1, Frame6, Frame2, Frame3, Frame7, Frame4}; }

void SettingsDialog::onPageListClicked()
{
    const QList<QGroupBox*> panels = this->panels();
    const int index = TreeView1->indexOfTopLevelItem(TreeView1->currentItem()); // -1 without a node
    if (index < 0 || index >= panels.size())
        return;
    for (int i = 0; i < panels.size(); ++i)
        panels[i]->setVisible(i == index);
}

void SettingsDialog::onCancelClicked() { close(); }

void SettingsDialog::onApplyOrSaveClicked(int index)
{
    if (Frame3->promptMissing()) {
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
    Frame2->boundToSteps(edited);
    return edited;
}

SettingsRecord SettingsDialog::controlSettings() const
{
    SettingsRecord edited = settings();
    Frame1->store(edited);
    Frame6->store(edited);
    Frame2->store(edited);
    Frame3->store(edited);
    Frame7->store(edited);
    Frame1->storeFonts(edited);
    return edited;
}

void SettingsDialog::giveSummaryItsPicture()
{
    const SettingsRecord& s = settings();
    m_ticker.changePopupPicture(s.mfIfBackpic ? numberedBackPicture(int(seams::randomUnit() * 56)) : seams::picturePath(s.mfBackpic));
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

#include "settings/frmconfig.h"

#include "core/Units.h"
#include "platform/Platform.h"
#include "settings/ClickLabel.h"
#include "ticker/Ticker.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QPointer>
#include <QUrl>

namespace {

// The web page of the party that the about panel's link names.
const QString LumenoPage = QStringLiteral("https://lumeno.invalid/");

QPointer<frmconfig> dialog;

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

frmconfig::frmconfig(Ticker& ticker) : m_ticker(ticker)
{
    initSettingsResources();
    setObjectName(QStringLiteral("frmconfig"));
    // A fixed dialog frame without minimise and maximise buttons; as a dialog it stays off the taskbar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
    connectControls();
    Form_Load();
    setFixedSize(twipsToPixels(8080), twipsToPixels(5480));
    move(QGuiApplication::primaryScreen()->geometry().center() - rect().center());
}

frmconfig::~frmconfig() = default;

void frmconfig::connectControls()
{
    connect(TreeView1, &QTreeWidget::itemClicked, this, &frmconfig::TreeView1_Click);
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    connect(Command3, &QPushButton::clicked, this, &frmconfig::Command3_Click);
    connect(Label6, &ClickLabel::clicked, this, &frmconfig::Label6_Click);
    connect(labZC, &ClickLabel::clicked, this, &frmconfig::labZC_Click);
    connect(Command5, &QPushButton::clicked, this, &frmconfig::Command5_Click);
    connectAppearance();
    connectTiming();
}

void frmconfig::TreeView1_Click()
{
    const QList<QGroupBox*> panels = {Frame1, Frame6, Frame2, Frame3, Frame4};
    const int index = TreeView1->indexOfTopLevelItem(TreeView1->currentItem()); // -1 without a node
    if (index < 0 || index >= panels.size())
        return;
    for (int i = 0; i < panels.size(); ++i)
        panels[i]->setVisible(i == index);
}

void frmconfig::Command3_Click() { close(); }

// The label names the program's folder, which is what the shell's default for an empty target opens.
void frmconfig::Label6_Click() { QDesktopServices::openUrl(QUrl::fromLocalFile(seams::settingsFolder())); }

void frmconfig::labZC_Click() { platform::openLink(LumenoPage); }

void frmconfig::tell(const QString& text, MessageIcon icon)
{
    seams::showMessage(text, icon, QString(), this);
}

void frmconfig::closeEvent(QCloseEvent* event)
{
    m_closed = true;
    QDialog::closeEvent(event);
}

void openSettingsDialog(Ticker& ticker)
{
    if (!loadedSettingsDialog()) {
        dialog = new frmconfig(ticker);
        platform::setStaysOnTop(dialog, true);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void closeSettingsDialog()
{
    if (frmconfig* open = loadedSettingsDialog())
        open->close();
}

frmconfig* loadedSettingsDialog() { return dialog && !dialog->isClosed() ? dialog.data() : nullptr; }

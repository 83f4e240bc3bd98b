#include "settings/AboutPanel.h"

#include "settings/ClickLabel.h"
#include "settings/DialogControls.h"
#include "core/HttpRequest.h"
#include "platform/Platform.h"
#include "core/Seams.h"
#include "core/Version.h"
#include "settings/VersionCheck.h"

#include <QPushButton>
#include <QUrl>

using namespace dialogcontrols;

namespace {

// The web page of the party that the panel's link names.
const QString LumenoPage = QStringLiteral("https://lumeno.invalid/");

} // namespace

AboutPanel::AboutPanel(QWidget* dialog) : QGroupBox(dialog)
{
    placePanel(this, QStringLiteral("Frame4"), tr("说明"));
    Label5 = make<QLabel>(this, QStringLiteral("Label5"), QStringLiteral("Ondravi"), 360, 615, 5280, 2025);
    QFont large = Label5->font();
    large.setPointSize(36);
    large.setBold(true);
    Label5->setFont(large);
    Label5->setAlignment(Qt::AlignCenter);
    labVersion = make<QLabel>(this, QStringLiteral("labVersion"), tr("版本 %1").arg(QLatin1String(ProgramVersion)),
                              360, 2205, 5280, 300);
    labVersion->setAlignment(Qt::AlignCenter);
    Label6 = link(this, QStringLiteral("Label6"), tr("打开程序文件夹"), 3525, 2580);
    labZC = link(this, QStringLiteral("labZC"), tr("点击访问Lumeno"), 3525, 2970);
    Command5 = make<QPushButton>(this, QStringLiteral("Command5"), tr("检测新版本"), 1140, 3330, 1485, 405);
    connect(Label6, &ClickLabel::clicked, this, &AboutPanel::onProgramFolderClicked);
    connect(labZC, &ClickLabel::clicked, this, &AboutPanel::onHomePageClicked);
    connect(Command5, &QPushButton::clicked, this, &AboutPanel::onCheckVersionClicked);
}

// The label names the program's folder, which is what the shell's default for an empty target opens.
void AboutPanel::onProgramFolderClicked() { platform::openFolder(seams::settingsFolder()); }

void AboutPanel::onHomePageClicked() { platform::openLink(LumenoPage); }

// Asynchronous, unlike a blocking request: the button waits instead, and a dialog closed meanwhile
// takes its request with it.
void AboutPanel::onCheckVersionClicked()
{
    if (!m_versionRequest) {
        m_versionRequest = new HttpRequest(this);
        connect(m_versionRequest, &HttpRequest::finished, this, &AboutPanel::versionAnswered);
    }
    Command5->setEnabled(false);
    m_versionRequest->get(versioncheck::documentUrl(), versioncheck::DeadlineMs);
}

void AboutPanel::versionAnswered()
{
    Command5->setEnabled(true);
    if (const std::optional<QString> atProxy = m_versionRequest->proxyFailure()) {
        // Silence would leave the user guessing; the desktop's proxy is for the user to mend.
        seams::showMessage(*atProxy, MessageIcon::Exclamation, QString(), window());
        return;
    }
    if (!m_versionRequest->succeeded() || m_versionRequest->status() != 200)
        return; // nothing fetched: nothing to say
    for (const QString& message : versioncheck::messagesFor(m_versionRequest->body(), m_versionRequest->charset()))
        seams::showMessage(message, MessageIcon::Information, QString(), window());
}

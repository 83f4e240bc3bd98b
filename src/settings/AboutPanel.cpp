#include "settings/AboutPanel.h"

#include "settings/ClickLabel.h"
#include "settings/PanelControls.h"
#include "core/HttpRequest.h"
#include "platform/Platform.h"
#include "core/Seams.h"
#include "core/Version.h"
#include "settings/VersionCheck.h"

#include <QGridLayout>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace panelcontrols;

namespace {

// The web page of the party that the panel's link names.
const QString LumenoPage = QStringLiteral("https://lumeno.invalid/");

} // namespace

AboutPanel::AboutPanel(QWidget* parent) : QGroupBox(tr("说明"), parent)
{
    setObjectName(QStringLiteral("aboutPanel"));
    m_programName = named<QLabel>(this, QStringLiteral("programName"), QStringLiteral("Ondravi"));
    QFont large = m_programName->font();
    large.setPointSize(36);
    large.setBold(true);
    m_programName->setFont(large);
    m_programName->setAlignment(Qt::AlignCenter);
    m_versionLabel = named<QLabel>(this, QStringLiteral("versionLabel"), tr("版本 %1").arg(QLatin1String(ProgramVersion)));
    m_versionLabel->setAlignment(Qt::AlignCenter);
    m_programFolderLink = link(this, QStringLiteral("programFolderLink"), tr("打开程序文件夹"));
    m_homePageLink = link(this, QStringLiteral("homePageLink"), tr("点击访问Lumeno"));
    m_checkVersionButton = named<QPushButton>(this, QStringLiteral("checkVersionButton"), tr("检测新版本"));
    // The name and version in the middle; the links below them on the right, then the button on the left.
    auto* column = new QVBoxLayout(this);
    column->addStretch(3);
    column->addWidget(m_programName);
    column->addWidget(m_versionLabel);
    auto* below = new QGridLayout;
    below->addWidget(m_programFolderLink, 0, 1, Qt::AlignLeft);
    below->addWidget(m_homePageLink, 1, 1, Qt::AlignLeft);
    below->addWidget(m_checkVersionButton, 2, 0, Qt::AlignCenter);
    below->setColumnStretch(0, 1);
    below->setColumnStretch(1, 1);
    column->addLayout(below);
    column->addStretch(1);
    connect(m_programFolderLink, &ClickLabel::clicked, this, &AboutPanel::onProgramFolderClicked);
    connect(m_homePageLink, &ClickLabel::clicked, this, &AboutPanel::onHomePageClicked);
    connect(m_checkVersionButton, &QPushButton::clicked, this, &AboutPanel::onCheckVersionClicked);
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
    m_checkVersionButton->setEnabled(false);
    m_versionRequest->get(versioncheck::documentUrl(), versioncheck::DeadlineMs);
}

void AboutPanel::versionAnswered()
{
    m_checkVersionButton->setEnabled(true);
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

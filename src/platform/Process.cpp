#include "platform/Platform.h"

#include "core/Seams.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QThread>
#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

QMessageBox::Icon messageBoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A box with a parent is transient for it: the window manager keeps it above its parent, in the
// parent's layer when that is kept on top.
QWidget* ownerWindow(QObject* owner)
{
    return owner && owner->isWidgetType() ? static_cast<QWidget*>(owner)->window() : QApplication::activeWindow();
}

void showMessageBox(const QString& text, MessageIcon icon, const QString& title, QObject* owner)
{
    QMessageBox box(messageBoxIcon(icon), title, text, QMessageBox::Ok, ownerWindow(owner));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void showNoticeBox(const QString& text, MessageIcon icon, const QString& title, QObject*)
{
    auto* box = new QMessageBox(messageBoxIcon(icon), title, text, QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

bool askInMessageBox(const QString& text, const QString& title, QObject* owner)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, ownerWindow(owner));
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

// Before the event loop runs (a failed start-up) there is no loop to leave: end at once.
void endProcess(int exitCode)
{
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(exitCode);
    else
        std::exit(exitCode);
}

QString lockFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

// One lock per settings folder: its real path, whatever link or relative path names it.
QString singleInstanceLockPath(const QString& path)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? file.absoluteFilePath() : canonical).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    return QDir(lockFolder()).filePath(QStringLiteral("quorvalen-%1.lock").arg(QLatin1String(hash)));
}

void installDesktopServices()
{
    seams::setMessageBoxHandler(showMessageBox);
    seams::setNoticeHandler(showNoticeBox);
    seams::setQuestionHandler(askInMessageBox);
    seams::setProcessEndHandler(endProcess);
    seams::setTrayCheck([] { return QSystemTrayIcon::isSystemTrayAvailable(); });
    reportDisplayChoice();
}

// The system's own lock on the file, which ends with the process however it ends: what the file holds
// (nothing, after a kill at the wrong moment; an id from an older version) and whatever lies beside it
// never stop a start.
bool acquireSingleInstanceLock(const QString& key)
{
    static std::vector<int> held; // open until the process ends
    const QByteArray path = QFile::encodeName(singleInstanceLockPath(key));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true; // no lock can be kept here: running unguarded beats never running
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    held.push_back(fd);
    return true;
}

void trimWorkingSet() { malloc_trim(0); }

void returnLargeBuffersAtOnce()
{
    // A fixed threshold also ends the allocator's raising of it (and of the trim threshold) after
    // each large buffer freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

} // namespace platform

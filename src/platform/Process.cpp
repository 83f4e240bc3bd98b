#include "platform/Platform.h"

#include "core/Seams.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <malloc.h>
#include <memory>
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

// One lock per settings folder: its real path, whatever link or relative path names it.
QString lockPath(const QString& path)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? file.absoluteFilePath() : canonical).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    return QDir(lockFolder()).filePath(QStringLiteral("quorvalen-%1.lock").arg(QLatin1String(hash)));
}

} // namespace

void installDesktopServices()
{
    seams::setMessageBoxHandler(showMessageBox);
    seams::setQuestionHandler(askInMessageBox);
    seams::setProcessEndHandler(endProcess);
    reportDisplayChoice();
}

bool acquireSingleInstanceLock(const QString& key)
{
    static std::vector<std::unique_ptr<QLockFile>> held;
    auto lock = std::make_unique<QLockFile>(lockPath(key));
    // A running instance keeps its lock however long it runs; a crashed one is recognised by its
    // process id being gone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    held.push_back(std::move(lock));
    return true;
}

void trimWorkingSet() { malloc_trim(0); }

} // namespace platform

/*
 * Saves a file by writing a temporary file beside it, flushing and syncing that file, renaming it
 * over the target, then syncing the folder. A failure stores its reason in a thread-local string
 * that lastFailure returns, so writeAtomically only returns false. removeInterruptedSaves deletes
 * leftovers that follow the same temporary-name pattern for one file.
 */
#include "core/SaveFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace SaveFolder {
namespace {

const QString TemporarySuffix = QStringLiteral(".quorvalen-save");

// What a new file gets: what QFile creates under the usual umask.
constexpr QFileDevice::Permissions NewFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// thread_local, so saves on different threads do not overwrite each other's reason.
thread_local QString failure;

bool failed(const QString& reason)
{
    failure = reason;
    return false;
}

QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

QString lastFailure() { return failure; }

bool writeAtomically(const QString& filePath, const QByteArray& content)
{
    QFileInfo target(filePath);
    // A live link is resolved, so the rename replaces its target and the link stays. A dangling
    // link is not resolved, and the rename replaces the link itself.
    if (target.isSymLink() && target.exists())
        target = QFileInfo(target.canonicalFilePath());
    // The temporary file sits in the target's folder, so rename does not cross filesystems. For
    // "config.xml" a name looks like ".config.xml.XXXXXX.quorvalen-save", with the X's replaced by
    // generated characters.
    QTemporaryFile temporary(target.dir().filePath(QStringLiteral(".%1.XXXXXX%2").arg(target.fileName(), TemporarySuffix)));
    if (!temporary.open())
        return failed(temporary.errorString());
    // A full disk may only show when the data is flushed or synced: the old file stays until both succeed.
    // QFile reports a failed flush as an unknown error; the system call's own reason says more.
    errno = 0;
    if (temporary.write(content) != content.size() || !temporary.flush())
        return failed(errno != 0 ? systemReason() : temporary.errorString());
    if (::fsync(temporary.handle()) != 0)
        return failed(systemReason());
    // Permissions are set before the rename so the replaced file never appears with the temporary
    // file's mode. A new file gets 0644.
    temporary.setPermissions(target.exists() ? target.permissions() : NewFilePermissions);
    const QByteArray from = QFile::encodeName(temporary.fileName());
    if (::rename(from.constData(), QFile::encodeName(target.filePath()).constData()) != 0)
        return failed(systemReason());
    // The data now lives under the target's name, and the temporary object is told not to remove
    // anything when it is destroyed.
    temporary.setAutoRemove(false);
    sync(target.filePath());
    return true;
}

void sync(const QString& filePath)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(filePath).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: a folder that cannot be opened and a failing fsync are both ignored.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void removeInterruptedSaves(const QString& filePath)
{
    const QFileInfo file(filePath);
    // The pattern is anchored and both parts are escaped. It therefore matches
    // ".config.xml.Ab12Cd.quorvalen-save" but no temporary file of "config.xml.bak".
    const QRegularExpression temporaryName(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(\.%1\.[A-Za-z0-9]{6}%2)")
            .arg(QRegularExpression::escape(file.fileName()), QRegularExpression::escape(TemporarySuffix))));
    QDir folder = file.absoluteDir();
    // Hidden is required because the temporary names start with a dot.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (temporaryName.match(name).hasMatch())
            folder.remove(name);
    }
}

} // namespace SaveFolder

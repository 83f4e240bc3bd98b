#include "core/SaveFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace SaveFolder {
namespace {

const QString TemporarySuffix = QStringLiteral(".quorvalen-save");

// What a new file gets: what QFile creates under the usual umask.
constexpr QFileDevice::Permissions NewFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;

} // namespace

bool writeAtomically(const QString& filePath, const QByteArray& content)
{
    QFileInfo target(filePath);
    if (target.isSymLink() && target.exists())
        target = QFileInfo(target.canonicalFilePath());
    QTemporaryFile temporary(target.dir().filePath(QStringLiteral(".%1.XXXXXX%2").arg(target.fileName(), TemporarySuffix)));
    if (!temporary.open())
        return false;
    // A full disk may only show when the data is flushed or synced: the old file stays until both succeed.
    if (temporary.write(content) != content.size() || !temporary.flush() || ::fsync(temporary.handle()) != 0)
        return false;
    temporary.setPermissions(target.exists() ? target.permissions() : NewFilePermissions);
    const QByteArray from = QFile::encodeName(temporary.fileName());
    if (::rename(from.constData(), QFile::encodeName(target.filePath()).constData()) != 0)
        return false;
    temporary.setAutoRemove(false);
    sync(target.filePath());
    return true;
}

void sync(const QString& filePath)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(filePath).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void removeInterruptedSaves(const QString& filePath)
{
    const QFileInfo file(filePath);
    const QRegularExpression temporaryName(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(\.%1\.[A-Za-z0-9]{6}%2)")
            .arg(QRegularExpression::escape(file.fileName()), QRegularExpression::escape(TemporarySuffix))));
    QDir folder = file.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (temporaryName.match(name).hasMatch())
            folder.remove(name);
    }
}

} // namespace SaveFolder

/*
 * Sends an export to standard output, into an existing non-regular file, or to an atomic
 * replacement. It chooses by comparing the path's stat result with standard output's and by
 * looking at the file type. Failures come back as translated sentences that name the path, built
 * from the errno text or from QSaveFile's error string. nullopt means every byte was written.
 */
#include "core/UserFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace userfile {
namespace {

std::optional<struct stat> statOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

QString failure(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("UserFile", "无法写入 %1:%2").arg(QDir::toNativeSeparators(path), reason);
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The kernel's own files: nothing new is ever put there in place of what is.
bool inSystemFolders(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return absolute.startsWith(QLatin1String("/dev/")) || absolute.startsWith(QLatin1String("/proc/"));
}

std::optional<QString> writeAll(int fd, const QString& path, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        // A write that accepts zero bytes would loop for ever, so it is treated as a full device
        // and reported with ENOSPC's text.
        if (written <= 0)
            return failure(path, systemReason(written < 0 ? errno : ENOSPC));
        done += written;
    }
    return std::nullopt;
}

// Written into as it is: a pipe or a device (opened without creating it), or a file in /dev.
std::optional<QString> writeInto(const QString& path, const QByteArray& bytes)
{
    // Without O_CREAT, a missing path under /dev or /proc fails here instead of creating a file;
    // O_TRUNC empties a regular file there before it is written.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failure(path, systemReason(errno));
    std::optional<QString> error = writeAll(fd, path, bytes);
    // A close failure is reported only when the writes succeeded, so the first error is the one
    // returned.
    if (::close(fd) != 0 && !error)
        error = failure(path, systemReason(errno));
    return error;
}

std::optional<QString> replace(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // A write that fails while the buffer is flushed (a full disk) must not be committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        return failure(path, file.errorString());
    return std::nullopt;
}

} // namespace

bool isStandardOutput(const QString& path)
{
    if (path == QLatin1String("-"))
        return true;
    struct stat output {};
    const std::optional<struct stat> target = statOf(path);
    // The same device and inode mean the same file whatever name reaches it, such as a file the
    // shell redirected output into.
    return target && ::fstat(STDOUT_FILENO, &output) == 0 && target->st_dev == output.st_dev
        && target->st_ino == output.st_ino;
}

std::optional<QString> write(const QString& path, const QByteArray& bytes)
{
    if (isStandardOutput(path))
        return writeAll(STDOUT_FILENO, path, bytes);
    const std::optional<struct stat> existing = statOf(path);
    if (existing && S_ISDIR(existing->st_mode))
        return QCoreApplication::translate("UserFile", "%1 是一个文件夹,不能写入文件。").arg(QDir::toNativeSeparators(path));
    // replace writes a new file and renames it over the path, which must not happen to a pipe, a
    // device or a kernel file.
    if ((existing && !S_ISREG(existing->st_mode)) || inSystemFolders(path))
        return writeInto(path, bytes);
    return replace(path, bytes);
}

} // namespace userfile

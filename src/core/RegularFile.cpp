/*
 * Reads a whole file into memory only after checking that it is a regular file within a size
 * bound. Any failure is reported as a translated sentence. readRegularFile opens the descriptor
 * itself, checks its type and size with fstat, then hands the descriptor to QFile for reading.
 * openFailure turns open's errno into a message, and occupied tells whether any entry, a dangling
 * link included, stands at a path.
 */
#include "core/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFileContent failed(const QString& reason) { return {QByteArray(), reason}; }

QString openFailure(const QString& path, int error)
{
    // ENOENT on an entry that is a symlink means the link exists but its target does not, so the
    // message names the target.
    if (const QFileInfo entry(path); error == ENOENT && entry.isSymLink())
        return QCoreApplication::translate("RegularFile", "这是一个链接,它指向的 %1 不存在")
            .arg(QDir::toNativeSeparators(entry.symLinkTarget()));
    if (error == ENOENT)
        return QCoreApplication::translate("RegularFile", "文件不存在");
    if (error == EACCES)
        return QCoreApplication::translate("RegularFile", "没有读取这个文件的权限");
    return QCoreApplication::translate("RegularFile", "无法打开文件:%1")
        .arg(QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

RegularFileContent readRegularFile(const QString& path, qint64 maxBytes)
{
    // Opened without blocking, so that a pipe is seen for what it is before anything waits on it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(openFailure(path, errno));
    struct stat status {};
    // If fstat fails, status stays zeroed, is not taken for a folder, and is reported as not a
    // regular file.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const bool folder = S_ISDIR(status.st_mode);
        ::close(fd);
        if (folder)
            return failed(QCoreApplication::translate("RegularFile", "这是一个文件夹,不是文件"));
        return failed(QCoreApplication::translate("RegularFile", "这不是普通文件(而是管道、设备或套接字)"));
    }
    if (status.st_size > maxBytes) {
        ::close(fd);
        return failed(QCoreApplication::translate("RegularFile", "文件太大(%1 字节,最多 %2 字节)")
                          .arg(qint64(status.st_size))
                          .arg(maxBytes));
    }
    QFile file;
    // After a successful open, QFile owns fd and closes it. On failure fd is closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(QCoreApplication::translate("RegularFile", "无法打开文件:%1").arg(file.errorString()));
    }
    // A file that grew since fstat is read no further than the bound; one more byte shows that it grew.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return failed(QCoreApplication::translate("RegularFile", "文件太大(超过 %1 字节)").arg(maxBytes));
    if (file.error() != QFileDevice::NoError)
        return failed(QCoreApplication::translate("RegularFile", "读取文件出错:%1").arg(file.errorString()));
    // An empty failure string is what ok() reads as success.
    return {std::move(bytes), QString()};
}

bool occupied(const QString& path)
{
    const QFileInfo entry(path);
    // exists() follows links, so a dangling link is caught only by isSymLink().
    return entry.exists() || entry.isSymLink();
}

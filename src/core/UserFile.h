#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Writing to a path the user named (an export), where that path may be something other than a
// plain file: a pipe, a device or the program's own standard output.
namespace userfile {

// True for "-" and for any path that is the program's standard output (/dev/stdout, or a file the
// shell redirected standard output to).
bool isStandardOutput(const QString& path);

// Writes bytes to path. "-" and standard output get them on standard output. A path in /dev or
// /proc, or an existing pipe or device anywhere, is written into and never replaced. A regular
// file, or a new one, is replaced atomically. A folder and a place that cannot be written are
// refused. Returns nullopt when written, else why not, in a sentence that names the path.
std::optional<QString> write(const QString& path, const QByteArray& bytes);

} // namespace userfile

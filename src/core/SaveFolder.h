#pragma once

#include <QByteArray>
#include <QString>

// Replacing a file atomically: a save writes a hidden temporary file ".<name>.XXXXXX.quorvalen-save"
// beside the file and renames it over the file. The program's own suffix keeps the temporary names
// apart from anything a person would name a file, such as "config.xml.backup".
namespace SaveFolder {

// Replaces the file with content, or leaves the old file whole and returns false. A link is followed:
// its target is replaced and the link stays. The file keeps its permissions.
bool writeAtomically(const QString& filePath, const QByteArray& content);
// Why this thread's last writeAtomically that returned false failed, in the system's words (as errno
// holds a system call's): the callers' messages name it without every caller passing it on.
QString lastFailure();

// Writes the folder's entries to disk, so that a power cut after a rename cannot bring back the old
// file, or no file at all.
void sync(const QString& filePath);

// Removes the temporary files that an interrupted save of filePath left in its folder: only names of
// writeAtomically's own pattern for that file.
void removeInterruptedSaves(const QString& filePath);

} // namespace SaveFolder

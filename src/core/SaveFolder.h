#pragma once

#include <QString>

// The folder side of replacing a file atomically (XmlDocument::save): a save writes a temporary
// file "<name>.XXXXXX" beside the file and renames it over the file.
namespace SaveFolder {

// Writes the folder's entries to disk, so that a power cut after a rename cannot bring back the old
// file, or no file at all.
void sync(const QString& filePath);

// Removes the temporary files that an interrupted save of filePath left in its folder: only names
// of the saver's own pattern, the file's name, a dot and six letters or digits.
void removeInterruptedSaves(const QString& filePath);

} // namespace SaveFolder

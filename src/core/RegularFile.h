#pragma once

#include <QByteArray>
#include <QString>

// What readRegularFile read, or why it read nothing (a sentence in the user's language).
struct RegularFileContent {
    QByteArray bytes;
    QString failure; // empty when the file was read

    bool ok() const { return failure.isEmpty(); }
};

// Reads a regular file (a link is followed) of at most maxBytes. Never reads a pipe, device, socket or
// folder: a pipe without a writer blocks for ever and a device may never end.
RegularFileContent readRegularFile(const QString& path, qint64 maxBytes);

// Whether something stands at path, whatever it is: also a dangling link is something in the way.
bool occupied(const QString& path);

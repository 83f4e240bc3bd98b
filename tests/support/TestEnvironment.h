#pragma once

#include "core/Seams.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// Readable QString values in assertion messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// What a message box would have shown.
struct RecordedMessage {
    QString text;
    MessageIcon icon;
    QString title;
    QObject* owner; // the window that raised the box, when it said so
};

// Base fixture: a fresh temporary program folder, recorders in place of message boxes and the
// process end, and a fixed clock and random source. Settings, state and seams start clean for every
// test anyway (resetProgram).
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Path of a file in the temporary program folder.
    QString programFile(const QString& relativePath) const;
    // Writes a file into the temporary program folder (creating sub-folders) and returns its path.
    QString writeProgramFile(const QString& relativePath, const QByteArray& content) const;
    // Copies a file of the repository's data/ folder into the temporary program folder.
    void copyShippedFile(const QString& relativePath) const;
    static QByteArray readFile(const QString& path);

    QTemporaryDir folder;
    std::vector<RecordedMessage> messages;
    std::vector<int> processEnds;
    QDateTime clock = QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
    double random = 0.5;
};

// The text of a complete config.xml whose values can be overridden key by key; a key mapped to a
// null QString is left out of the file.
QByteArray configXml(const std::vector<std::pair<QString, QString>>& overrides = {});

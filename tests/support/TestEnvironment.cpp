/*
 * Implements the ProgramTest fixture's set-up, its file helpers and configXml. SetUp points the
 * seams at the fixture: the program folder at the temporary directory, and message boxes and
 * process ends into the recording vectors. The clock and random source are lambdas that read the
 * fields on each call, so a test can change clock or random after SetUp and the program sees the
 * new value. configXml edits the shipped config text in memory and never writes it.
 */
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

void ProgramTest::SetUp()
{
    // A temporary folder that could not be created stops the test here, before any seam points at
    // it.
    ASSERT_TRUE(folder.isValid());
    seams::setProgramFolder(folder.path());
    seams::setMessageBoxHandler([this](const QString& text, MessageIcon icon, const QString& title,
                                           QObject* owner) {
        messages.push_back({text, icon, title, owner});
    });
    seams::setProcessEndHandler([this](int code) { processEnds.push_back(code); });
    seams::setClock([this] { return clock; });
    seams::setRandomSource([this] { return random; });
}

QString ProgramTest::programFile(const QString& relativePath) const { return folder.filePath(relativePath); }

QString ProgramTest::writeProgramFile(const QString& relativePath, const QByteArray& content) const
{
    const QString path = programFile(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    file.write(content);
    return path;
}

void ProgramTest::copyShippedFile(const QString& relativePath) const
{
    writeProgramFile(relativePath, readFile(QStringLiteral(QUORVALEN_SOURCE_DIR "/data/") + relativePath));
}

QByteArray ProgramTest::readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array rather than a failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray configXml(const std::vector<std::pair<QString, QString>>& overrides)
{
    QFile shipped(QStringLiteral(QUORVALEN_SOURCE_DIR "/data/config.xml"));
    EXPECT_TRUE(shipped.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(shipped.readAll());
    for (const auto& [key, value] : overrides) {
        // The pattern also takes the whitespace before the element, so a null value removes the
        // whole line; key X with value a<b becomes a new line holding <NODE name="X"
        // Value="a&lt;b"/>.
        const QString pattern = QStringLiteral("\\s*<NODE name=\"%1\" Value=\"[^\"]*\"/>").arg(key);
        const QString replacement = value.isNull()
            ? QString()
            : QStringLiteral("\n\t<NODE name=\"%1\" Value=\"%2\"/>").arg(key, value.toHtmlEscaped());
        const QRegularExpression element(pattern);
        EXPECT_TRUE(text.contains(element)) << "no key " << qPrintable(key);
        text.replace(element, replacement);
    }
    return text.toUtf8();
}

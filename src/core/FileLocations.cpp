#include "core/FileLocations.h"

#include "core/FeedList.h"
#include "core/RegularFile.h"
#include "core/SaveFolder.h"
#include "core/SettingsFile.h"
#include "core/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <QStandardPaths>

namespace filelocations {
namespace {

// From the installed executable's folder to the shipped data, as laid out by `cmake --install`.
const QString DataFromBinary = QStringLiteral(QUORVALEN_DATA_FROM_BIN);

bool copyAtomically(const QString& from, const QString& to)
{
    const RegularFileContent source = readRegularFile(from, XmlDocument::MaxFileBytes);
    return source.ok() && SaveFolder::writeAtomically(to, source.bytes);
}

} // namespace


seams::Folders locate(const QString& executablePath)
{
    const QDir programFolder = QFileInfo(executablePath).absoluteDir();
    if (programFolder.exists(ConfigFileName))
        return {programFolder.path(), programFolder.path(), executablePath};
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {QDir(configHome).filePath(QStringLiteral("quorvalen")),
            QDir::cleanPath(programFolder.filePath(DataFromBinary)), executablePath};
}

// A dangling link in a file's place is the user's: it is reported when the file is read, not replaced.
bool seedSettingsFolder()
{
    const QDir settings(seams::settingsFolder());
    if (occupied(settings.filePath(ConfigFileName)))
        return true;
    if (!QDir().mkpath(settings.path()))
        return false;
    const QDir data(seams::dataFolder());
    for (const QString& name : {FeedListFileName, ConfigFileName}) {
        if (!occupied(settings.filePath(name)) && !copyAtomically(data.filePath(name), settings.filePath(name)))
            return false;
    }
    return true;
}

bool isInstalled()
{
    return QDir(seams::settingsFolder()) != QDir(seams::dataFolder());
}

QString putAside(const QString& path)
{
    const QString stem = path + QStringLiteral(".damaged-") + seams::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    for (int n = 2; occupied(aside); ++n)
        aside = stem + QStringLiteral("-%1").arg(n);
    // rename(2) moves links, folders and pipes as they are, where QFile::rename would look through them.
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
        return QString();
    return aside;
}

} // namespace filelocations

#include "core/FileLocations.h"

#include "core/FeedList.h"
#include "core/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace filelocations {
namespace {

// From the installed executable's folder to the shipped data, as laid out by `cmake --install`.
const QString DataFromBinary = QStringLiteral(QUORVALEN_DATA_FROM_BIN);

bool copyAtomically(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(to);
    return target.open(QIODevice::WriteOnly) && target.write(source.readAll()) == source.size() && target.commit();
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

bool seedSettingsFolder()
{
    const QDir settings(seams::settingsFolder());
    if (settings.exists(ConfigFileName))
        return true;
    if (!QDir().mkpath(settings.path()))
        return false;
    const QDir data(seams::dataFolder());
    for (const QString& name : {FeedListFileName, ConfigFileName}) {
        if (!settings.exists(name) && !copyAtomically(data.filePath(name), settings.filePath(name)))
            return false;
    }
    return true;
}

} // namespace filelocations

#include "core/SettingsFile.h"

#include "core/SaveFolder.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/XmlDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

QString keyQuery(const char* name)
{
    return QStringLiteral("//NODE[@name='%1']").arg(QLatin1String(name));
}

// A key element of its own at the end of the root element, as the shipped file has them.
XmlElement addKey(XmlDocument& doc, const char* name)
{
    XmlElement element = doc.selectSingleNode(QStringLiteral("NODE")).appendChild(QStringLiteral("NODE"));
    element.setAttribute(QStringLiteral("name"), QLatin1String(name));
    return element;
}

// Only settings that are off by default can be ignored: the program works without them, as it did
// before they existed, but the user set them and learns that they are off.
void warnIgnored(const QString& path, const QStringList& ignored)
{
    const QString message = QCoreApplication::translate("SettingsFile", "以下设置无法读取,现在按未设置处理:")
        + u'\n' + ignored.join(u'\n') + QStringLiteral("\n\n")
        + QCoreApplication::translate("SettingsFile", "文件:%1").arg(QDir::toNativeSeparators(path));
    seams::showWarning(message);
}

QString invalidValue(const QString& name, const QString& value)
{
    return QCoreApplication::translate("SettingsFile", "设置项 %1 的值“%2”无效").arg(name, value.left(80));
}

} // namespace

QString ReadSettings(const QString& path, QStringList* ignored)
{
    XmlDocument doc;
    QString failure;
    if (!doc.loadFile(path, &failure))
        return failure;
    SettingsRecord& record = settings();
    for (const SettingKeyInfo& key : settingKeys()) {
        const QString name = QLatin1String(key.name);
        const auto value = doc.selectSingleNode(keyQuery(key.name)).attribute(QStringLiteral("Value"));
        if (key.optional && (!value || value->trimmed().isEmpty()))
            continue; // not set
        if (!value)
            return QCoreApplication::translate("SettingsFile", "缺少设置项 %1").arg(name);
        if (!setSettingFromText(record, key, *value)) {
            if (!key.optional)
                return invalidValue(name, *value);
            if (ignored)
                *ignored << invalidValue(name, *value);
        }
    }
    return QString();
}

// Reinstalling puts back a missing or damaged file, but never mends a folder, a pipe or a file the
// user may not read in its place.
QString loadFailedMessage(const QString& path, const QString& reason)
{
    const QFileInfo file(path);
    const bool dangling = file.isSymLink() && !file.exists();
    const bool unreadable = dangling || (file.exists() && (!file.isFile() || !file.isReadable()));
    const QString lead = unreadable
        ? QCoreApplication::translate("SettingsFile", "无法读取配置文件!它必须是程序可以读取的普通文件。")
        : QCoreApplication::translate("SettingsFile", LoadFailedMessage);
    return lead + QStringLiteral("\n\n")
        + QCoreApplication::translate("SettingsFile", "文件:%1\n原因:%2").arg(QDir::toNativeSeparators(path), reason);
}

bool LoadSettings(const QString& path)
{
    QStringList ignored;
    const QString failure = ReadSettings(path, &ignored);
    if (failure.isEmpty()) {
        if (!ignored.isEmpty())
            warnIgnored(path, ignored);
        return true;
    }
    const QString message = loadFailedMessage(path, failure);
    seams::showWarning(message);
    seams::endProcess(1);
    return false;
}

SettingsWrite WriteSettings(const QList<SettingKey>& keys)
{
    const QString path = seams::settingsFile(ConfigFileName);
    XmlDocument doc;
    doc.loadFile(path);
    if (doc.selectSingleNode(QStringLiteral("NODE")).isNull()) {
        seams::showMessage(QCoreApplication::translate("SettingsFile", ConfigBrokenMessage), MessageIcon::Exclamation);
        return SettingsWrite::ConfigBroken;
    }
    for (const SettingKey written : keys) {
        const SettingKeyInfo& key = settingKeyInfo(written);
        XmlElement element = doc.selectSingleNode(keyQuery(key.name));
        // A later key is added only once it holds more than a file without it reads as.
        if (element.isNull() && key.optional && settingText(settings(), key) != settingText(SettingsRecord(), key))
            element = addKey(doc, key.name);
        if (!element.isNull())
            element.setAttribute(QStringLiteral("Value"), settingText(settings(), key));
    }
    return doc.save(path) ? SettingsWrite::Saved : SettingsWrite::SaveFailed;
}

QString saveFailedMessage()
{
    return QCoreApplication::translate("SettingsFile", "无法写入配置文件 %1:%2\n设置没有保存!")
        .arg(QDir::toNativeSeparators(seams::settingsFile(ConfigFileName)), SaveFolder::lastFailure());
}

#include "core/SettingsFile.h"

#include "core/Seams.h"
#include "core/Settings.h"
#include "core/XmlDocument.h"

namespace {

QString keyQuery(const char* name)
{
    return QStringLiteral("//NODE[@name='%1']").arg(QLatin1String(name));
}

// The picture named in the shipped file stands for the one in the shipped BackPic folder.
void expandShippedBackPicture(SettingsRecord& record)
{
    if (record.mfBackpic == QLatin1String("BackPic 0.jpg"))
        record.mfBackpic = seams::dataFile(QStringLiteral("BackPic/BackPic 0.jpg"));
}

// A key element of its own at the end of the root element, as the shipped file has them.
XmlElement addKey(XmlDocument& doc, const char* name)
{
    XmlElement element = doc.selectSingleNode(QStringLiteral("NODE")).appendChild(QStringLiteral("NODE"));
    element.setAttribute(QStringLiteral("name"), QLatin1String(name));
    return element;
}

bool failLoad()
{
    seams::showMessage(LoadFailedMessage, MessageIcon::Exclamation);
    seams::endProcess(1);
    return false;
}

} // namespace

bool LoadSettings(const QString& path)
{
    XmlDocument doc;
    doc.loadFile(path);
    SettingsRecord& record = settings();
    for (const SettingKey& key : settingKeys()) {
        const auto value = doc.selectSingleNode(keyQuery(key.name)).attribute(QStringLiteral("Value"));
        if (!value && key.optional)
            continue;
        if (!value || !setSettingFromText(record, key, *value))
            return failLoad();
        if (qstrcmp(key.name, "mfnewsZT") == 0)
            expandShippedBackPicture(record);
    }
    return true;
}

SettingsWrite WriteSettings(const QStringList& keys)
{
    const QString path = seams::settingsFile(ConfigFileName);
    XmlDocument doc;
    doc.loadFile(path);
    if (doc.selectSingleNode(QStringLiteral("NODE")).isNull()) {
        seams::showMessage(ConfigBrokenMessage, MessageIcon::Exclamation);
        return SettingsWrite::ConfigBroken;
    }
    for (const QString& name : keys) {
        const SettingKey* key = findSettingKey(name);
        XmlElement element = key ? doc.selectSingleNode(keyQuery(key->name)) : XmlElement();
        if (element.isNull() && key && key->optional)
            element = addKey(doc, key->name);
        if (!element.isNull())
            element.setAttribute(QStringLiteral("Value"), settingText(settings(), *key));
    }
    return doc.save(path) ? SettingsWrite::Saved : SettingsWrite::SaveFailed;
}

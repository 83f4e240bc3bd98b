#include "core/SettingsChanges.h"

SettingsChanges& settingsChanges()
{
    static SettingsChanges changes;
    return changes;
}

void SettingsChanges::apply(const SettingsRecord& edited)
{
    const SettingsRecord before = settings();
    settings() = edited;
    announce(before);
}

// The file is written from the record, so the record takes the values first and gives them back
// when the file could not be written.
SettingsWrite SettingsChanges::save(const SettingsRecord& edited, const QList<SettingKey>& keys)
{
    const SettingsRecord before = settings();
    settings() = edited;
    const SettingsWrite written = WriteSettings(keys);
    if (written != SettingsWrite::Saved) {
        settings() = before;
        return written;
    }
    announce(before);
    return written;
}

SettingsWrite SettingsChanges::saveOrKeep(const SettingsRecord& edited, const QList<SettingKey>& keys)
{
    const SettingsRecord before = settings();
    settings() = edited;
    const SettingsWrite written = WriteSettings(keys);
    announce(before);
    return written;
}

void SettingsChanges::announce(const SettingsRecord& before)
{
    for (const SettingKeyInfo& key : settingKeys())
        if (settingText(before, key) != settingText(settings(), key))
            Q_EMIT changed(key.key);
}

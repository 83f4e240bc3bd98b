#pragma once

#include "core/Settings.h"
#include "core/SettingsFile.h"

#include <QObject>
#include <QList>

// The one way a setting changes while the program runs: the settings record takes the new values,
// config.xml takes the keys that are to be saved (by the file's write rule), and whoever shows a
// setting hears of each key whose value changed, so that an open dialog shows a value changed
// elsewhere instead of writing its stale one back.
class SettingsChanges : public QObject {
    Q_OBJECT
public:
    // The record takes every value of edited; changed(key) for each that differs from before.
    void apply(const SettingsRecord& edited);
    // apply() and writes the given keys into config.xml; when the file cannot be written the
    // record keeps its old values and nothing is announced.
    SettingsWrite save(const SettingsRecord& edited, const QList<SettingKey>& keys);
    // save(), and when the file cannot keep the keys, apply() all the same: the change holds for
    // this run.
    SettingsWrite saveOrKeep(const SettingsRecord& edited, const QList<SettingKey>& keys);

Q_SIGNALS:
    void changed(SettingKey key);

private:
    void announce(const SettingsRecord& before);
};

// The process's one SettingsChanges, beside the record it changes.
SettingsChanges& settingsChanges();

#pragma once

#include "core/Settings.h"

#include <QList>
#include <QString>
#include <QStringList>

// config.xml: a root NODE element holding one <NODE name="key" Value="text"/> per setting.

inline const QString ConfigFileName = QStringLiteral("config.xml");
// Shown in message boxes, translated in the context "SettingsFile" when shown.
inline constexpr const char* LoadFailedMessage = QT_TRANSLATE_NOOP("SettingsFile", "读取配置文件错误,请重新安装程序!");
inline constexpr const char* ConfigBrokenMessage = QT_TRANSLATE_NOOP("SettingsFile", "配置文件错误,请重新安装程序!");
// Shown when the settings could not be saved, in the user's language: the file and why.
QString saveFailedMessage();

// Reads every key, in key order, into settings(). Returns why the file could not be read, in the
// user's language (what is wrong with the file itself, or the first key that is missing or does not
// convert; keys read before it keep their new values), or an empty string. An optional key whose
// value does not convert keeps its default; ignored (if given) receives why, one line a key.
QString ReadSettings(const QString& path, QStringList* ignored = nullptr);

// LoadFailedMessage followed by the file and the reason.
QString loadFailedMessage(const QString& path, const QString& reason);

// ReadSettings; when it fails, shows loadFailedMessage (also on standard error), ends the process and
// returns false. Optional keys it had to ignore are named in a warning, and the program goes on.
bool LoadSettings(const QString& path);

enum class SettingsWrite {
    Saved,
    ConfigBroken, // no root NODE element (also a missing or broken file): ConfigBrokenMessage was shown
    SaveFailed,   // the file could not be replaced (full disk, read-only ...); the old one is whole
};

// Writes the current values of the given keys into config.xml in the program folder. Keys without an
// element in the file are skipped; no element is ever added. Without a root NODE element shows
// ConfigBrokenMessage and writes nothing. The file is replaced atomically.
SettingsWrite WriteSettings(const QList<SettingKey>& keys);

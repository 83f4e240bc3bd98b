#pragma once

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <optional>
#include <span>
#include <variant>

// Every user setting, one field per config.xml key, named after the key. Long is 32-bit, Integer
// 16-bit. The font keys stay text in memory and are converted by their readers (fontSize,
// settingBool, settingColor).
struct SettingsRecord {
    qint32 Color1 = 0;   // bar gradient, first colour (0x00BBGGRR)
    qint32 Color2 = 0;   // bar gradient, second colour
    qint32 Color3 = 0;   // title shadows
    qint32 Color4 = 0;   // summary popup background
    qint32 Color5 = 0;   // feed-name panel, second colour
    qint32 Color6 = 0;   // feed-name panel, first colour
    qint16 mfSpeed = 0;  // scroll step, twips per tick
    qint16 mfHeight = 0; // bar height, twips
    qint16 mfNewstop = 0;
    qint16 mfNewsZytop = 0;
    qint16 mfYinying = 0;
    qint16 mfTimeAround = 0;
    qint16 mfRtimes = 0;
    qint16 mfRtime = 0;
    bool mfTimeDisp = false;
    bool mfTimeClose = false;
    bool mfMousestop = false;
    bool mfMouseDisp = false;
    bool mfRorT = false;
    bool mfOntop = false;
    bool mfHourDisp = false;
    QString mfUrl;
    bool mfIfBackpic = false;
    QString mfBackpic;
    QString mfPsfangan;
    bool mfAbd = false;
    bool mfTop = false;
    bool mfLogo = false;
    bool mfnewsZT = false;
    qint16 Dtra = 0;
    qint16 Dtra2 = 0;
    bool Itra = false;
    bool Itra2 = false;
    QString mfPicLogo;
    bool mfZdy = false;
    QString mfTime;
    QString mfNews;
    QString NewsFontName;
    QString NewsFontSize;
    QString NewsFontBold;
    QString NewsFontItalic;
    QString NewsFontStrikethru;
    QString NewsFontUnderline;
    QString NewsForeColor;
    QString DesFontName;
    QString DesFontSize;
    QString DesFontBold;
    QString DesFontItalic;
    QString DesFontStrikethru;
    QString DesFontUnderline;
    QString DesForeColor;
    // The monitor the bar lives on, by its name (QScreen::name); empty for the primary one.
    QString mfMonitor;
    // The headlines the user chooses; all off by default. Keyword lists hold one phrase a line.
    QString mfHideWords;     // hide headlines containing any of these
    QString mfOnlyWords;     // show only headlines containing one of these; empty: every headline
    bool mfOneStream = false; // all checked feeds in one stream, newest first
    qint16 mfShowTimes = 0;  // show each headline at most this many times (1..10); 0: no limit
    bool mfNewMark = false;  // a badge before headlines that appeared since the last pass
    // Calm mode: one headline at a time, centred, for this many seconds (1..60), instead of scrolling;
    // 0 (and a file without the key): the headlines scroll.
    qint16 mfCalm = 0;
};

SettingsRecord& settings();
// All fields back to zero, false and empty (for tests).
void resetSettings();

// Every config.xml key, named as in the file, in the order in which they are read. Code names a
// setting by its key; only the file's reader and writer see the names as text.
enum class SettingKey : quint8 {
    Color1,
    Color2,
    Color3,
    Color4,
    Color5,
    Color6,
    mfSpeed,
    mfHeight,
    mfNewstop,
    mfNewsZytop,
    mfYinying,
    mfTimeAround,
    mfRtimes,
    mfRtime,
    mfTimeDisp,
    mfTimeClose,
    mfMousestop,
    mfMouseDisp,
    mfRorT,
    mfOntop,
    mfHourDisp,
    mfUrl,
    mfIfBackpic,
    mfBackpic,
    mfPsfangan,
    mfAbd,
    mfTop,
    mfLogo,
    mfnewsZT,
    Dtra,
    Dtra2,
    Itra,
    Itra2,
    mfPicLogo,
    mfZdy,
    mfTime,
    mfNews,
    NewsFontName,
    NewsFontSize,
    NewsFontBold,
    NewsFontItalic,
    NewsFontStrikethru,
    NewsFontUnderline,
    NewsForeColor,
    DesFontName,
    DesFontSize,
    DesFontBold,
    DesFontItalic,
    DesFontStrikethru,
    DesFontUnderline,
    DesForeColor,
    mfMonitor,
    mfHideWords,
    mfOnlyWords,
    mfOneStream,
    mfShowTimes,
    mfNewMark,
    mfCalm,
};
// A new key goes last, here and in the key table, and the count names it.
inline constexpr std::size_t SettingKeyCount = std::size_t(SettingKey::mfCalm) + 1;

// One config.xml key: its name in the file and the field that holds it.
struct SettingKeyInfo {
    using Field = std::variant<qint32 SettingsRecord::*, qint16 SettingsRecord::*, bool SettingsRecord::*,
                               QString SettingsRecord::*>;
    SettingKey key;
    const char* name;
    Field field;
    // A key added after the first release: a config.xml without it loads with the field's default,
    // and so does a value that does not convert (the rest of the file is still good); writing the key
    // adds it. Builds that predate it read their own keys and never see it.
    bool optional = false;
};

// The keys in enum order, which is the order in which they are read.
std::span<const SettingKeyInfo> settingKeys();
const SettingKeyInfo& settingKeyInfo(SettingKey key);

// Converts file text to a field's kind; nullopt when the text does not convert. Integers accept
// surrounding spaces and a fraction (rounded half to even) within the kind's range.
std::optional<qint64> parseSettingInteger(const QString& text, qint64 min, qint64 max);
// Booleans: "True"/"False" in any case, or a number that is true unless it is 0 ("-1", "0").
std::optional<bool> parseSettingBool(const QString& text);

// Reads a field of the record as file text: decimal integers, Booleans "-1"/"0", text unchanged.
QString settingText(const SettingsRecord& record, const SettingKeyInfo& key);
// Stores file text into a field; false when the text does not convert to the field's kind.
bool setSettingFromText(SettingsRecord& record, const SettingKeyInfo& key, const QString& text);

// Readers of the font keys, which are text in memory. Unconvertible text reads as false / 0.
bool settingBool(const QString& text);
double settingNumber(const QString& text);
qint32 settingColor(const QString& text);

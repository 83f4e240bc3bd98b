#pragma once

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <optional>
#include <span>
#include <variant>

// Every user setting, one field per config.xml key (the key table in Settings.cpp names each
// field's key in the file). Colours are 0x00BBGGRR; lengths are twips. The font keys stay text in
// memory and are converted by their readers (fontSize, settingBool, settingColor).
struct SettingsRecord {
    qint32 barGradientStart = 0;
    qint32 barGradientEnd = 0;
    qint32 shadowColor = 0; // the titles' shadows
    qint32 summaryBackColor = 0;
    qint32 feedPanelGradientEnd = 0;
    qint32 feedPanelGradientStart = 0;
    qint16 scrollSpeed = 0; // twips a scroll tick
    qint16 barHeight = 0;
    qint16 titleTop = 0;          // the titles' top inside the bar
    qint16 summaryTextHeight = 0; // the summary popup's text area
    qint16 shadowDepth = 0;       // the shadows' offset right of and below the titles
    qint16 showEveryMinutes = 0;  // the scheduled show's period when not on the hour
    qint16 closeAfterRounds = 0;
    qint16 closeAfterSeconds = 0;
    bool scheduledShow = false;
    bool autoClose = false;         // after closeAfterRounds or closeAfterSeconds
    bool pauseOnHover = false;      // scrolling pauses under the pointer
    bool summaryOnHover = false;    // the pointer on a title shows its summary
    bool closeCountsRounds = false; // autoClose counts rounds, not seconds
    bool alwaysOnTop = false;
    bool showOnTheHour = false;        // the scheduled show on the hour, not every showEveryMinutes
    QString feedUrl;                   // the feed being fetched; never written back
    bool randomSummaryPicture = false; // a numbered picture per title instead of summaryPicture
    QString summaryPicture;
    QString colorScheme;            // the scheme's number as text, 0..5
    bool reserveScreenEdge = false; // other windows keep off the bar's edge
    bool dockAtTop = false;
    bool showLogo = false;
    bool showFeedPanel = false; // the feed-name panel
    qint16 barOpacity = 0;      // 0..255
    qint16 summaryOpacity = 0;  // 0..255
    bool barFades = false;
    bool summaryFades = false;
    QString logoPicture;
    bool customPrompt = false;
    QString customPromptTime; // date-and-time text; only the time of day counts
    QString customPromptText;
    QString titleFontName;
    QString titleFontSize; // points
    QString titleFontBold;
    QString titleFontItalic;
    QString titleFontStrikeOut;
    QString titleFontUnderline;
    QString titleTextColor;
    QString summaryFontName;
    QString summaryFontSize;
    QString summaryFontBold;
    QString summaryFontItalic;
    QString summaryFontStrikeOut;
    QString summaryFontUnderline;
    QString summaryTextColor;
    // The monitor the bar lives on, by its name (QScreen::name); empty for the primary one.
    QString screenName;
    // The headlines the user chooses; all off by default. Keyword lists hold one phrase a line.
    QString hideWords;      // hide headlines containing any of these
    QString onlyWords;      // show only headlines containing one of these; empty: every headline
    bool oneStream = false; // all checked feeds in one stream, newest first
    qint16 maxShows = 0;    // show each headline at most this many times (1..10); 0: no limit
    bool markNew = false;   // a badge before headlines that appeared since the last pass
    // Calm mode: one headline at a time, centred, for this many seconds (1..60), instead of scrolling;
    // 0 (and a file without the key): the headlines scroll.
    qint16 calmSeconds = 0;
};

SettingsRecord& settings();
// All fields back to zero, false and empty (for tests).
void resetSettings();

// Every config.xml key, named as its field, in the order in which they are read. Code names a
// setting by its key; only the file's reader and writer see the keys' names in the file.
enum class SettingKey : quint8 {
    BarGradientStart,
    BarGradientEnd,
    ShadowColor,
    SummaryBackColor,
    FeedPanelGradientEnd,
    FeedPanelGradientStart,
    ScrollSpeed,
    BarHeight,
    TitleTop,
    SummaryTextHeight,
    ShadowDepth,
    ShowEveryMinutes,
    CloseAfterRounds,
    CloseAfterSeconds,
    ScheduledShow,
    AutoClose,
    PauseOnHover,
    SummaryOnHover,
    CloseCountsRounds,
    AlwaysOnTop,
    ShowOnTheHour,
    FeedUrl,
    RandomSummaryPicture,
    SummaryPicture,
    ColorScheme,
    ReserveScreenEdge,
    DockAtTop,
    ShowLogo,
    ShowFeedPanel,
    BarOpacity,
    SummaryOpacity,
    BarFades,
    SummaryFades,
    LogoPicture,
    CustomPrompt,
    CustomPromptTime,
    CustomPromptText,
    TitleFontName,
    TitleFontSize,
    TitleFontBold,
    TitleFontItalic,
    TitleFontStrikeOut,
    TitleFontUnderline,
    TitleTextColor,
    SummaryFontName,
    SummaryFontSize,
    SummaryFontBold,
    SummaryFontItalic,
    SummaryFontStrikeOut,
    SummaryFontUnderline,
    SummaryTextColor,
    ScreenName,
    HideWords,
    OnlyWords,
    OneStream,
    MaxShows,
    MarkNew,
    CalmSeconds,
};
// A new key goes last, here and in the key table, and the count names it.
inline constexpr std::size_t SettingKeyCount = std::size_t(SettingKey::CalmSeconds) + 1;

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

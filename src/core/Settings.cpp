/*
 * Holds the process-wide settings record and a table that ties each SettingKey to its config.xml
 * name and its record field. It also converts between file text and field values. Each row stores
 * its field as a variant of member pointers, so settingText and setSettingFromText use std::visit
 * to act on the field's type: bool, QString, or an integer kind. Numbers are parsed in the C
 * locale, so the decimal point is '.' whatever the system locale. A static_assert checks that the
 * rows are in enum order, which settingKeyInfo's indexing depends on.
 */
#include "core/Settings.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <limits>

namespace {

using R = SettingsRecord;

// A row maps a key to its name in config.xml, which stays as the file has it, and to its field.
// clang-format off
#define KEY(key, field, name) SettingKeyInfo{SettingKey::key, name, &R::field}
// The trailing true sets the row's optional flag, which lets the file reader and writer treat the
// key as one a file may lack.
#define OPTIONAL_KEY(key, field, name) SettingKeyInfo{SettingKey::key, name, &R::field, true}
// clang-format on

constexpr std::array<SettingKeyInfo, SettingKeyCount> Keys{{
    KEY(BarGradientStart, barGradientStart, "Color1"),
    KEY(BarGradientEnd, barGradientEnd, "Color2"),
    KEY(ShadowColor, shadowColor, "Color3"),
    KEY(SummaryBackColor, summaryBackColor, "Color4"),
    KEY(FeedPanelGradientEnd, feedPanelGradientEnd, "Color5"),
    KEY(FeedPanelGradientStart, feedPanelGradientStart, "Color6"),
    KEY(ScrollSpeed, scrollSpeed, "mfSpeed"),
    KEY(BarHeight, barHeight, "mfHeight"),
    KEY(TitleTop, titleTop, "mfNewstop"),
    KEY(SummaryTextHeight, summaryTextHeight, "mfNewsZytop"),
    KEY(ShadowDepth, shadowDepth, "mfYinying"),
    KEY(ShowEveryMinutes, showEveryMinutes, "mfTimeAround"),
    KEY(CloseAfterRounds, closeAfterRounds, "mfRtimes"),
    KEY(CloseAfterSeconds, closeAfterSeconds, "mfRtime"),
    KEY(ScheduledShow, scheduledShow, "mfTimeDisp"),
    KEY(AutoClose, autoClose, "mfTimeClose"),
    KEY(PauseOnHover, pauseOnHover, "mfMousestop"),
    KEY(SummaryOnHover, summaryOnHover, "mfMouseDisp"),
    KEY(CloseCountsRounds, closeCountsRounds, "mfRorT"),
    KEY(AlwaysOnTop, alwaysOnTop, "mfOntop"),
    KEY(ShowOnTheHour, showOnTheHour, "mfHourDisp"),
    KEY(FeedUrl, feedUrl, "mfUrl"),
    KEY(RandomSummaryPicture, randomSummaryPicture, "mfIfBackpic"),
    KEY(SummaryPicture, summaryPicture, "mfBackpic"),
    KEY(ColorScheme, colorScheme, "mfPsfangan"),
    KEY(ReserveScreenEdge, reserveScreenEdge, "mfAbd"),
    KEY(DockAtTop, dockAtTop, "mfTop"),
    KEY(ShowLogo, showLogo, "mfLogo"),
    KEY(ShowFeedPanel, showFeedPanel, "mfnewsZT"),
    KEY(BarOpacity, barOpacity, "Dtra"),
    KEY(SummaryOpacity, summaryOpacity, "Dtra2"),
    KEY(BarFades, barFades, "Itra"),
    KEY(SummaryFades, summaryFades, "Itra2"),
    KEY(LogoPicture, logoPicture, "mfPicLogo"),
    KEY(CustomPrompt, customPrompt, "mfZdy"),
    KEY(CustomPromptTime, customPromptTime, "mfTime"),
    KEY(CustomPromptText, customPromptText, "mfNews"),
    KEY(TitleFontName, titleFontName, "NewsFontName"),
    KEY(TitleFontSize, titleFontSize, "NewsFontSize"),
    KEY(TitleFontBold, titleFontBold, "NewsFontBold"),
    KEY(TitleFontItalic, titleFontItalic, "NewsFontItalic"),
    KEY(TitleFontStrikeOut, titleFontStrikeOut, "NewsFontStrikethru"),
    KEY(TitleFontUnderline, titleFontUnderline, "NewsFontUnderline"),
    KEY(TitleTextColor, titleTextColor, "NewsForeColor"),
    KEY(SummaryFontName, summaryFontName, "DesFontName"),
    KEY(SummaryFontSize, summaryFontSize, "DesFontSize"),
    KEY(SummaryFontBold, summaryFontBold, "DesFontBold"),
    KEY(SummaryFontItalic, summaryFontItalic, "DesFontItalic"),
    KEY(SummaryFontStrikeOut, summaryFontStrikeOut, "DesFontStrikethru"),
    KEY(SummaryFontUnderline, summaryFontUnderline, "DesFontUnderline"),
    KEY(SummaryTextColor, summaryTextColor, "DesForeColor"),
    OPTIONAL_KEY(ScreenName, screenName, "mfMonitor"),
    OPTIONAL_KEY(HideWords, hideWords, "mfHideWords"),
    OPTIONAL_KEY(OnlyWords, onlyWords, "mfOnlyWords"),
    OPTIONAL_KEY(OneStream, oneStream, "mfOneStream"),
    OPTIONAL_KEY(MaxShows, maxShows, "mfShowTimes"),
    OPTIONAL_KEY(MarkNew, markNew, "mfNewMark"),
    OPTIONAL_KEY(CalmSeconds, calmSeconds, "mfCalm"),
}};

#undef KEY
#undef OPTIONAL_KEY

// Every key has its row, at the key's place: settingKeyInfo() looks a key up by its number.
constexpr bool rowsInKeyOrder()
{
    // A table with too few initializers leaves its last rows value-initialized, with key 0 and a
    // null name, and this check fails on them.
    for (std::size_t i = 0; i < Keys.size(); ++i)
        if (Keys[i].key != SettingKey(i) || Keys[i].name == nullptr)
            return false;
    return true;
}
static_assert(rowsInKeyOrder(), "the key table and the SettingKey enum disagree");

std::optional<double> parseNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The bounds come from the field's own type, so a qint16 field refuses 40000 instead of wrapping
// it, and the field is left unchanged on failure.
template <typename T>
bool storeInteger(T& field, const QString& text)
{
    const auto value = parseSettingInteger(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    if (value)
        field = T(*value);
    return value.has_value();
}

} // namespace

SettingsRecord& settings()
{
    // A function-local static, built on the first call and shared by every caller.
    static SettingsRecord record;
    return record;
}

void resetSettings() { settings() = SettingsRecord{}; }

std::span<const SettingKeyInfo> settingKeys() { return Keys; }

// Indexing by the enum value relies on the static_assert above.
const SettingKeyInfo& settingKeyInfo(SettingKey key) { return Keys[std::size_t(key)]; }

std::optional<qint64> parseSettingInteger(const QString& text, qint64 min, qint64 max)
{
    bool ok = false;
    // Plain integer text is parsed exactly first; text such as "2.5", or a value beyond qint64,
    // fails here and goes to the double path.
    qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok) {
        const auto number = parseNumber(text);
        // The half-unit margin lets a fraction that rounds into range through, and it keeps the
        // later conversion to qint64 from overflowing: with max 32767, "32767.4" passes and
        // "32767.6" is refused.
        if (!number || *number < double(min) - 0.5 || *number > double(max) + 0.5)
            return std::nullopt;
        // For example, "2.5" gives 2 and "3.5" gives 4.
        value = qint64(std::nearbyint(*number)); // the default rounding mode rounds halves to even
    }
    // This catches a value at exactly a half past the end: "32767.5" passes the margin but rounds
    // to the even 32768, which is refused here.
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<bool> parseSettingBool(const QString& text)
{
    const QString word = text.trimmed();
    // The words match in any case, such as "TRUE" or "false". Any other text must be a number: 0
    // is false, and "-1" or "0.5" is true.
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const auto number = parseNumber(word);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

QString settingText(const SettingsRecord& record, const SettingKeyInfo& key)
{
    return std::visit(
        [&record](auto member) -> QString {
            // record.*member reaches the field the variant names, and T is its type without const
            // or reference.
            const auto& value = record.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>)
                return value ? QStringLiteral("-1") : QStringLiteral("0");
            else if constexpr (std::is_same_v<T, QString>)
                return value;
            else
                return QString::number(value);
        },
        key.field);
}

bool setSettingFromText(SettingsRecord& record, const SettingKeyInfo& key, const QString& text)
{
    return std::visit(
        [&record, &text](auto member) -> bool {
            auto& field = record.*member;
            using T = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<T, bool>) {
                const auto value = parseSettingBool(text);
                if (value)
                    field = *value;
                return value.has_value();
            } else if constexpr (std::is_same_v<T, QString>) {
                // Text fields take any text, empty included, so they never fail.
                field = text;
                return true;
            } else {
                // The integer kinds are qint32 and qint16, each bounded by its own range in
                // storeInteger.
                return storeInteger(field, text);
            }
        },
        key.field);
}

bool settingBool(const QString& text) { return parseSettingBool(text).value_or(false); }

double settingNumber(const QString& text) { return parseNumber(text).value_or(0.0); }

// Text above qint32's maximum, such as "4294967295", reads as 0 and is not wrapped.
qint32 settingColor(const QString& text)
{
    return qint32(parseSettingInteger(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())
                      .value_or(0));
}

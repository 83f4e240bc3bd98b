#include "core/Settings.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <limits>

namespace {

using R = SettingsRecord;

constexpr std::array<SettingKey, 58> Keys{{
    {"Color1", &R::Color1},
    {"Color2", &R::Color2},
    {"Color3", &R::Color3},
    {"Color4", &R::Color4},
    {"Color5", &R::Color5},
    {"Color6", &R::Color6},
    {"mfSpeed", &R::mfSpeed},
    {"mfHeight", &R::mfHeight},
    {"mfNewstop", &R::mfNewstop},
    {"mfNewsZytop", &R::mfNewsZytop},
    {"mfYinying", &R::mfYinying},
    {"mfTimeAround", &R::mfTimeAround},
    {"mfRtimes", &R::mfRtimes},
    {"mfRtime", &R::mfRtime},
    {"mfTimeDisp", &R::mfTimeDisp},
    {"mfTimeClose", &R::mfTimeClose},
    {"mfMousestop", &R::mfMousestop},
    {"mfMouseDisp", &R::mfMouseDisp},
    {"mfRorT", &R::mfRorT},
    {"mfOntop", &R::mfOntop},
    {"mfHourDisp", &R::mfHourDisp},
    {"mfUrl", &R::mfUrl},
    {"mfIfBackpic", &R::mfIfBackpic},
    {"mfBackpic", &R::mfBackpic},
    {"mfPsfangan", &R::mfPsfangan},
    {"mfAbd", &R::mfAbd},
    {"mfTop", &R::mfTop},
    {"mfLogo", &R::mfLogo},
    {"mfnewsZT", &R::mfnewsZT},
    {"Dtra", &R::Dtra},
    {"Dtra2", &R::Dtra2},
    {"Itra", &R::Itra},
    {"Itra2", &R::Itra2},
    {"mfPicLogo", &R::mfPicLogo},
    {"mfZdy", &R::mfZdy},
    {"mfTime", &R::mfTime},
    {"mfNews", &R::mfNews},
    {"NewsFontName", &R::NewsFontName},
    {"NewsFontSize", &R::NewsFontSize},
    {"NewsFontBold", &R::NewsFontBold},
    {"NewsFontItalic", &R::NewsFontItalic},
    {"NewsFontStrikethru", &R::NewsFontStrikethru},
    {"NewsFontUnderline", &R::NewsFontUnderline},
    {"NewsForeColor", &R::NewsForeColor},
    {"DesFontName", &R::DesFontName},
    {"DesFontSize", &R::DesFontSize},
    {"DesFontBold", &R::DesFontBold},
    {"DesFontItalic", &R::DesFontItalic},
    {"DesFontStrikethru", &R::DesFontStrikethru},
    {"DesFontUnderline", &R::DesFontUnderline},
    {"DesForeColor", &R::DesForeColor},
    {"mfMonitor", &R::mfMonitor, true},
    {"mfHideWords", &R::mfHideWords, true},
    {"mfOnlyWords", &R::mfOnlyWords, true},
    {"mfOneStream", &R::mfOneStream, true},
    {"mfShowTimes", &R::mfShowTimes, true},
    {"mfNewMark", &R::mfNewMark, true},
    {"mfCalm", &R::mfCalm, true},
}};

std::optional<double> parseNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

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
    static SettingsRecord record;
    return record;
}

void resetSettings() { settings() = SettingsRecord{}; }

std::span<const SettingKey> settingKeys() { return Keys; }

const SettingKey* findSettingKey(const QString& name)
{
    for (const SettingKey& key : Keys) {
        if (name == QLatin1String(key.name))
            return &key;
    }
    return nullptr;
}

std::optional<qint64> parseSettingInteger(const QString& text, qint64 min, qint64 max)
{
    bool ok = false;
    qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok) {
        const auto number = parseNumber(text);
        if (!number || *number < double(min) - 0.5 || *number > double(max) + 0.5)
            return std::nullopt;
        value = qint64(std::nearbyint(*number)); // the default rounding mode rounds halves to even
    }
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<bool> parseSettingBool(const QString& text)
{
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const auto number = parseNumber(word);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

QString settingText(const SettingsRecord& record, const SettingKey& key)
{
    return std::visit(
        [&record](auto member) -> QString {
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

bool setSettingFromText(SettingsRecord& record, const SettingKey& key, const QString& text)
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
                field = text;
                return true;
            } else {
                return storeInteger(field, text);
            }
        },
        key.field);
}

bool settingBool(const QString& text) { return parseSettingBool(text).value_or(false); }

double settingNumber(const QString& text) { return parseNumber(text).value_or(0.0); }

qint32 settingColor(const QString& text)
{
    return qint32(parseSettingInteger(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())
                      .value_or(0));
}

#include "core/Settings.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <limits>

namespace {

using R = SettingsRecord;

// A row names its key once: the enumerator, the name in the file and the field are one word.
// clang-format off
#define KEY(name) SettingKeyInfo{SettingKey::name, #name, &R::name}
#define OPTIONAL_KEY(name) SettingKeyInfo{SettingKey::name, #name, &R::name, true}
// clang-format on

constexpr std::array<SettingKeyInfo, SettingKeyCount> Keys{{
    KEY(Color1),
    KEY(Color2),
    KEY(Color3),
    KEY(Color4),
    KEY(Color5),
    KEY(Color6),
    KEY(mfSpeed),
    KEY(mfHeight),
    KEY(mfNewstop),
    KEY(mfNewsZytop),
    KEY(mfYinying),
    KEY(mfTimeAround),
    KEY(mfRtimes),
    KEY(mfRtime),
    KEY(mfTimeDisp),
    KEY(mfTimeClose),
    KEY(mfMousestop),
    KEY(mfMouseDisp),
    KEY(mfRorT),
    KEY(mfOntop),
    KEY(mfHourDisp),
    KEY(mfUrl),
    KEY(mfIfBackpic),
    KEY(mfBackpic),
    KEY(mfPsfangan),
    KEY(mfAbd),
    KEY(mfTop),
    KEY(mfLogo),
    KEY(mfnewsZT),
    KEY(Dtra),
    KEY(Dtra2),
    KEY(Itra),
    KEY(Itra2),
    KEY(mfPicLogo),
    KEY(mfZdy),
    KEY(mfTime),
    KEY(mfNews),
    KEY(NewsFontName),
    KEY(NewsFontSize),
    KEY(NewsFontBold),
    KEY(NewsFontItalic),
    KEY(NewsFontStrikethru),
    KEY(NewsFontUnderline),
    KEY(NewsForeColor),
    KEY(DesFontName),
    KEY(DesFontSize),
    KEY(DesFontBold),
    KEY(DesFontItalic),
    KEY(DesFontStrikethru),
    KEY(DesFontUnderline),
    KEY(DesForeColor),
    OPTIONAL_KEY(mfMonitor),
    OPTIONAL_KEY(mfHideWords),
    OPTIONAL_KEY(mfOnlyWords),
    OPTIONAL_KEY(mfOneStream),
    OPTIONAL_KEY(mfShowTimes),
    OPTIONAL_KEY(mfNewMark),
    OPTIONAL_KEY(mfCalm),
}};

#undef KEY
#undef OPTIONAL_KEY

// Every key has its row, at the key's place: settingKeyInfo() looks a key up by its number.
constexpr bool rowsInKeyOrder()
{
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

std::span<const SettingKeyInfo> settingKeys() { return Keys; }

const SettingKeyInfo& settingKeyInfo(SettingKey key) { return Keys[std::size_t(key)]; }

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

QString settingText(const SettingsRecord& record, const SettingKeyInfo& key)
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

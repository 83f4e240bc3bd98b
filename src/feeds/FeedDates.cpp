/*
 * Turns feed date text into a UTC QDateTime. feedDate trims the text, tries ISO 8601 first and
 * falls back to an RFC 822 pattern, giving an invalid value when both fail.
 */
#include "feeds/FeedDates.h"

#include <QRegularExpression>
#include <array>
#include <utility>

namespace {

// The month by its English name or abbreviation; 0 for none.
int monthOf(const QString& name)
{
    static const std::array<const char*, 12> months{"jan", "feb", "mar", "apr", "may", "jun",
                                                    "jul", "aug", "sep", "oct", "nov", "dec"};
    const QString lower = name.toLower();
    for (size_t i = 0; i < months.size(); ++i)
        if (lower.startsWith(QLatin1String(months[i])))
            return int(i) + 1;
    return 0;
}

// Seconds east of UTC of an RFC 822 zone: "+0800", "GMT", "EST" ...; unknown names count as UTC,
// as RFC 822 asks of its military letters.
int zoneOffset(const QString& zone)
{
    if (zone.size() == 5 && (zone[0] == u'+' || zone[0] == u'-')) {
        const int hhmm = zone.sliced(1).toInt();
        // For "+0800", hhmm is 800, giving 8*3600 = 28800 seconds; "-0530" gives -(5*3600+30*60) =
        // -19800.
        const int seconds = (hhmm / 100) * 3600 + (hhmm % 100) * 60;
        return zone[0] == u'-' ? -seconds : seconds;
    }
    static const std::pair<const char*, int> named[] = {{"EST", -5}, {"EDT", -4}, {"CST", -6}, {"CDT", -5},
                                                       {"MST", -7}, {"MDT", -6}, {"PST", -8}, {"PDT", -7}};
    for (const auto& [name, hours] : named)
        if (zone.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return hours * 3600;
    // Unknown names and an absent zone, which captures as empty, both land here as UTC.
    return 0;
}

QDateTime rfc822Date(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(?:[A-Za-z]+,?\s*)?(\d{1,2})[\s-]+([A-Za-z]+)\.?[\s-]+(\d{2,4})\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([+-]\d{4}|[A-Za-z]+)?)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return QDateTime();
    int year = match.captured(3).toInt();
    if (match.capturedLength(3) == 2)
        year += year < 50 ? 2000 : 1900;
    const QDate day(year, monthOf(match.captured(2)), match.captured(1).toInt());
    // Missing seconds capture as empty, which toInt reads as 0.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    // An unknown month gives 0 from monthOf, which makes the date invalid and so the result too.
    if (!day.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(day, time, Qt::OffsetFromUTC, zoneOffset(match.captured(7))).toUTC();
}

QDateTime isoDate(QString text)
{
    // A space between date and time, as in "2026-12-13 08:00:00", becomes the T the ISO parser
    // needs.
    if (text.size() > 10 && text[10] == u' ')
        text[10] = u'T';
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        return date;
    if (date.timeSpec() == Qt::LocalTime)
        date.setTimeSpec(Qt::UTC); // no zone given
    return date.toUTC();
}

} // namespace

QDateTime feedDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QDateTime();
    const QDateTime iso = isoDate(trimmed);
    return iso.isValid() ? iso : rfc822Date(trimmed);
}

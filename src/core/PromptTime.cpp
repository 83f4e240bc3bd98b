/*
 * Reads a time of day from free text. It tries a bare time first, then a full date and time whose
 * date is dropped.
 */
#include "core/PromptTime.h"

#include <QDateTime>

std::optional<QTime> promptTimeOfDay(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The first format that parses wins. For "7:05", the formats HH:mm:ss, H:mm:ss and HH:mm all
    // fail, and H:mm matches.
    for (const char* format : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime time = QTime::fromString(trimmed, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-M-d H:mm:ss", "yyyy/M/d H:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime dateTime = QDateTime::fromString(trimmed, QLatin1String(format));
        if (dateTime.isValid())
            return dateTime.time();
    }
    return std::nullopt;
}

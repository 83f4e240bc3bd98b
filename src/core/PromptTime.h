#pragma once

#include <QString>
#include <QTime>
#include <optional>

// The time of day of the custom prompt, from the date-and-time text the settings keep in customPromptTime (only
// the time counts); nullopt for text that is no time, which then never fires.
std::optional<QTime> promptTimeOfDay(const QString& text);

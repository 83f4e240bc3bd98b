#pragma once

#include "core/Version.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// Asks the maker's update server whether a newer version than ours is offered.
namespace versioncheck {

// The version this program compares with the offered ones.
inline constexpr double OwnVersion = ProgramVersionNumber;
inline constexpr int DeadlineMs = 10000;

// The version document on the update server (seams::updateServer).
QUrl documentUrl();

// The messages for a fetched version document, in order: one per NODE element with a version
// attribute, ended by the failure message at the first version that is no number. A document that
// cannot be parsed, or holds no such element, gives none.
QStringList messagesFor(const QByteArray& document, const QString& charset = QString());

} // namespace versioncheck

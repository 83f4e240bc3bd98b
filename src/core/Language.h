#pragma once

#include <QString>
#include <QStringList>

// The language the program speaks. Its texts are written in Chinese, the source language; a
// translation (translations/quorvalen_<language>.ts, built into the program's resources) speaks
// another, and Qt's own catalogue (qtbase_<language>.qm) gives Qt's buttons and dialogs the same.
namespace language {

// The source language: what the program speaks without a translation.
QString source();

// The languages the program carries a translation for ("en").
QStringList translated();

// The language for the user's languages in their order of preference, as QLocale::uiLanguages()
// gives them ("en-US", "en"): the first that is Chinese or has a translation. The C locale states no
// language and gets the source; a list of only other languages gets English.
QString choose(const QStringList& preferred);

// Makes the application speak language: its translators replace those installed before. The source
// language needs none of the program's own; Qt's catalogue is loaded where the system has it.
void install(const QString& language);

// Removes the translators install() made: the program speaks its source language, Qt its own English.
void remove();

// Makes the application speak the user's language: choose() for the system's locale.
void installForUser();

} // namespace language

#pragma once

#include <QStringView>

// The character of an HTML 4 named character reference ("eacute" -> U+00E9), or 0 for an unknown
// name. Old feeds use these names without declaring them, counting on a DTD we never read.
char32_t htmlEntity(QStringView name);

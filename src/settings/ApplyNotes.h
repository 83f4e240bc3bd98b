#pragma once

#include "core/Settings.h"

#include <QString>

// What a setting just changed to 0 will do, where that is easily taken for a fault: speed 0 (the bar
// stands still and shows no headline) and bar height 0 (the bar cannot be seen), a sentence each.
// Empty when neither changed to 0.
QString explainZeroValues(const SettingsRecord& before, const SettingsRecord& edited);

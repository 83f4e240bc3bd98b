#pragma once

#include <vector>

class QWidget;

// Keyboard and screen-reader access for dialogs whose controls stand at fixed places.
namespace dialogaccess {

// The controls inside container that Tab stops at, in reading order: row by row from the top (controls
// whose tops lie within a few pixels of each other share a row), left to right within a row. The parts
// of a compound control (a spin box's line edit) are left to it.
std::vector<QWidget*> tabStops(QWidget* container);
// Tab goes from each widget to the next, in the order given.
void chainTabs(const std::vector<QWidget*>& widgets);
// Gives every field inside container (an edit, slider, spin box, list ...) that has no name of its own
// the caption that stands before it: a label on its row just left of it, or just above it, becomes
// its buddy; a check box or option button before it lends its text as the field's name.
void labelFields(QWidget* container);

} // namespace dialogaccess

#pragma once

#include <QString>

// The popup shows opaque with magenta see-through (its tails and spacer shaped) exactly when it does
// not fade and its opacity is full; otherwise it is a plain translucent rectangle.
bool colourKeyMode();
// The same rule for a fade switch (summaryFades) and an opacity (summaryOpacity) not yet in the settings.
bool colourKeyMode(bool fades, qint16 opacity);
// The numbered background picture n in the program's BackPic folder, in the format the popup's mode
// wants (.png drawn against magenta in colour-key mode, .jpg otherwise).
QString numberedBackPicture(int n);

#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// The part of a summary that a word-wrapped text box of the given size (pixels) shows in whole lines:
// the lines that fit its height, the last of them ending in an ellipsis when text is left out. A
// summary that fits is returned as it is.
QString wholeLinesThatFit(const QString& text, const QFont& font, QSize box);

#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QWidget;

// The one place where the settings dialog asks the user for a colour, a font or a file. Each call
// shows a modal dialog and returns nothing when the user cancels. Tests put a double with preset
// answers in its place, so that no real dialog opens.
class CommonDialog {
public:
    // A font together with its text colour: the font dialog offers both.
    struct FontChoice {
        QFont font;
        QColor color;
    };

    virtual ~CommonDialog() = default;

    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial);
    // Face, size, bold, italic, strikethrough, underline and colour.
    virtual std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& initial);
    // An existing file to open; empty when cancelled. filter is in QFileDialog's form.
    virtual QString openFile(QWidget* parent, const QString& folder, const QString& title, const QString& filter);
};

#include "settings/CommonDialog.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<QColor> CommonDialog::chooseColor(QWidget* parent, const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(initial, parent);
    return chosen.isValid() ? std::optional(chosen) : std::nullopt;
}

// QFontDialog offers face, size, style, strikethrough and underline; the text colour gets a button of
// its own beside OK and Cancel.
std::optional<CommonDialog::FontChoice> CommonDialog::chooseFont(QWidget* parent, const FontChoice& initial)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QFontDialog::tr("Select Font"));
    auto* fonts = new QFontDialog(initial.font, &dialog);
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOption(QFontDialog::NoButtons);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* colorButton = buttons->addButton(QCoreApplication::translate("CommonDialog", "颜色..."),
                                                   QDialogButtonBox::ActionRole);
    QColor color = initial.color;
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
        if (const std::optional<QColor> chosen = chooseColor(&dialog, color))
            color = *chosen;
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addWidget(buttons);
    // A font whose face lacks a style it asks for (bold in a face without a Bold style) is shown as
    // the nearest style the face has: OK without a change keeps the font as it came.
    const QFont shown = fonts->currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = fonts->currentFont();
    return FontChoice{chosen == shown ? initial.font : chosen, color};
}

QString CommonDialog::openFile(QWidget* parent, const QString& folder, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

#pragma once

#include "core/KeywordLists.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QDialogButtonBox;
class QPlainTextEdit;

// Gives one feed keyword lists of its own, which replace the global ones of the settings dialog for
// that feed (one phrase a line), or leaves it to the global ones.
class FeedKeywordsDialog : public QDialog {
    Q_OBJECT
public:
    FeedKeywordsDialog(const QString& feedName, const std::optional<KeywordLists>& own, QWidget* parent);

    QCheckBox* chkOwn;
    QPlainTextEdit* txtHide;
    QPlainTextEdit* txtOnly;
    QDialogButtonBox* buttons;

    // The lists as edited; nullopt while the feed follows the global lists.
    std::optional<KeywordLists> keywords() const;
};

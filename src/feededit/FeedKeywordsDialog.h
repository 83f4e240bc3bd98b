#pragma once

#include "core/KeywordLists.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QPlainTextEdit;

// Gives one feed keyword lists of its own, which replace the global ones of the settings dialog for
// that feed (one phrase a line), or leaves it to the global ones. Its controls, by object name: the
// check box "ownKeywordsCheck", the lists "hideEdit" and "onlyEdit" and the "buttonBox".
class FeedKeywordsDialog : public QDialog {
    Q_OBJECT
public:
    FeedKeywordsDialog(const QString& feedName, const std::optional<KeywordLists>& own, QWidget* parent);

    // The lists as edited; nullopt while the feed follows the global lists.
    std::optional<KeywordLists> keywords() const;

private:
    QCheckBox* m_ownCheck;
    QPlainTextEdit* m_hideEdit;
    QPlainTextEdit* m_onlyEdit;
};

/*
 * Lays the summary out as a word-wrapped label would and walks its lines from top to bottom. It
 * returns the text up to the last line whose bottom fits the box height, that line trimmed, given
 * an ellipsis and elided to the box width. Text whose lines all fit comes back unchanged.
 */
#include "ticker/SummaryLines.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <optional>

namespace {

// A text line of the laid-out document: where it starts and ends in the text.
struct LineSpan {
    int start = 0;
    int end = 0;
};

} // namespace

QString wholeLinesThatFit(const QString& text, const QFont& font, QSize box)
{
    // Laid out as a word-wrapped plain-text label lays it out: no margin, wrapped at word boundaries.
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
    document.setPlainText(text);
    document.setTextWidth(box.width());

    std::optional<LineSpan> lastWhole;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A line's y is relative to its block, so the block's top in the document is added to get
        // the line's bottom.
        const qreal blockTop = document.documentLayout()->blockBoundingRect(block).top();
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (blockTop + line.y() + line.height() > box.height()) {
                // When even the first line is taller than the box, nothing is shown.
                if (!lastWhole)
                    return {};
                const QString plain = document.toPlainText();
                const QString lastLine = plain.mid(lastWhole->start, lastWhole->end - lastWhole->start).trimmed();
                const QFontMetrics metrics(font);
                return plain.left(lastWhole->start)
                    + metrics.elidedText(lastLine + QChar(0x2026), Qt::ElideRight, box.width());
            }
            // Line positions are relative to their block; adding the block's position makes them
            // index the whole plain text.
            const int start = block.position() + line.textStart();
            lastWhole = LineSpan{start, start + line.textLength()};
        }
    }
    return text;
}

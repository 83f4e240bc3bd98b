#pragma once

#include <QWidget>
#include <array>
#include <optional>

class QLabel;
struct BarState;

// Where the bar stands, for hanging the popup from it: its top and height and the width of its
// feed-name panel, in twips.
struct BarAnchor {
    qint32 top = 0;
    qint32 height = 0;
    qint32 panelWidth = 0;
};

// The summary popup: the summary of the title under the pointer over a background picture, hung from
// the bar by a callout tail at the pointer. Its parts keep their places in twips and are put on
// screen in pixels. It is loaded on the first hover (Ticker::loadPopup) and shown, faded and
// hidden by Ticker::onPopupFadeTick. Its clicks open the links the bar's state keeps.
class SummaryPopup : public QWidget {
    Q_OBJECT
public:
    // The popup's parts, back to front as stacked: the background picture, the summary text over it,
    // the magenta spacer that keys out over the bar, and the four callout tails.
    enum class Part { Picture, Summary, Spacer, TailDownLeft, TailDownRight, TailUpRight, TailUpLeft };
    // A place in twips: the popup's on the screen, a part's within the popup.
    struct Place {
        qint32 left = 0;
        qint32 top = 0;
        qint32 width = 0;
        qint32 height = 0;
    };

    explicit SummaryPopup(BarState& state);

    // Background colour and the summary font from the settings.
    void applySettings();

    // The pointer moves over title index of the bar at pointerXTwips (screen x in twips). Unless the
    // popup is off (summaryOnHover), the title has no summary or the popup already holds that title, it
    // takes the title's picture and summary, places itself by the bar's dock side and the pointer, and
    // returns true: it is ready to be shown.
    bool prepare(const BarAnchor& bar, int index, const QString& summary, qint32 pointerXTwips);

    // Loads a picture file as the background at its own size; a file that cannot be read leaves the
    // previous picture and returns false. The picture is read for this popup alone, never kept in a
    // cache of the process.
    bool loadBackground(const QString& path);
    // Loads the background picture and shows it.
    void showBackground(const QString& path);
    // Frees the background picture while the popup is hidden: the next title brings its own.
    void releaseBackground();
    // Moves the four tails out of sight.
    void parkTails();
    // Empties the summary text and forgets its title (the popup no longer stands for a title).
    void clearSummary();

    // The tails' click opens the link of the title last prepared, the text's click that of the title
    // whose summary it shows (nothing while the text is emptied).
    void onTailClicked();
    void onSummaryClicked();

    Place place() const { return m_place; }
    Place partPlace(Part part) const { return m_parts[size_t(part)]; }
    // Index of the title last prepared, as decimal text; never cleared.
    QString preparedTitle() const { return m_preparedTitle; }
    // Index of the title whose summary the text shows; empty once dismissed or hidden.
    QString summaryTitle() const { return m_summaryTitle; }
    QFont summaryFont() const;
    QColor summaryColor() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr size_t PartCount = size_t(Part::TailUpLeft) + 1;

    void createParts();
    void applyFonts();
    void placeBelowBar(const BarAnchor& bar, qint32 x);
    void placeAboveBar(const BarAnchor& bar, qint32 x);
    // Puts the popup left of or under the pointer; returns the tail that was placed, if any.
    std::optional<Part> placeHorizontally(const BarAnchor& bar, qint32 x, Part leftTipped, Part rightTipped);
    void applyGeometry();
    // Puts a part on screen at its place.
    void applyPlace(Part part);
    Place& placeOf(Part part) { return m_parts[size_t(part)]; }
    QLabel& label(Part part) const { return *m_labels[size_t(part)]; }

    BarState& m_state;
    Place m_place{0, 0, 8505, 2730};
    std::array<Place, PartCount> m_parts;
    std::array<QLabel*, PartCount> m_labels{};
    QString m_preparedTitle;
    QString m_summaryTitle;
};

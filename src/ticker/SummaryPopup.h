#pragma once

#include <QWidget>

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
// the bar by a callout tail at the pointer. Its controls keep their places in twips and are put on
// screen in pixels. It is loaded on the first hover (Ticker::loadPopup) and shown, faded and
// hidden by Ticker::onPopupFadeTick. Its clicks open the links the bar's state keeps.
class SummaryPopup : public QWidget {
    Q_OBJECT
public:
    // A control of the popup and its place in twips within the popup.
    struct Control {
        QLabel* widget = nullptr;
        qint32 Left = 0;
        qint32 Top = 0;
        qint32 Width = 0;
        qint32 Height = 0;
    };

    explicit SummaryPopup(BarState& state);

    // Background colour and the summary font from the settings.
    void Load();

    // The pointer moves over title index of the bar at pointerXTwips (screen x in twips). Unless the
    // popup is off (mfMouseDisp), the title has no summary or the popup already holds that title, it
    // takes the title's picture and summary, places itself by the bar's dock side and the pointer, and
    // returns true: it is ready to be shown.
    bool Prepare(const BarAnchor& bar, int index, const QString& summary, qint32 pointerXTwips);

    // Loads a picture file into Image1 at its own size; a file that cannot be read leaves the
    // previous picture and returns false. The picture is read for this popup alone, never kept in a
    // cache of the process.
    bool LoadBackground(const QString& path);
    // Frees the background picture while the popup is hidden: the next title brings its own.
    void ReleaseBackground();
    // Moves the four tails out of sight.
    void ParkTails();
    // Empties the summary text and the label's tag (the popup no longer stands for a title).
    void ClearSummary();

    // The tails' click opens the link of the title in the window's Tag, the text's click that of
    // the title in Label1Tag (nothing while the text is emptied).
    void onTailClicked();
    void onSummaryClicked();

    // The popup's place on the screen in twips.
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Width = 8505;
    qint32 Height = 2730;

    // Index of the title last prepared, as decimal text; never cleared.
    QString Tag;
    // Index of the title whose summary the text shows; empty once dismissed or hidden.
    QString Label1Tag;

    // Controls, front to back as stacked: tails, spacer, text, picture.
    Control Image6;
    Control Image5;
    Control Image4;
    Control Image2;
    Control Image3;
    Control Label1;
    Control Image1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void applyFonts();
    void placeBelowBar(const BarAnchor& bar, qint32 x);
    void placeAboveBar(const BarAnchor& bar, qint32 x);
    // Puts the popup left of or under the pointer; returns the tail that was placed, if any.
    Control* placeHorizontally(const BarAnchor& bar, qint32 x, Control& leftTipped, Control& rightTipped);
    void applyGeometry();

    BarState& m_state;
};

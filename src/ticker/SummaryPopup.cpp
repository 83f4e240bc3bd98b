#include "ticker/SummaryPopup.h"

#include "core/PopupPicture.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "platform/Platform.h"
#include "ticker/BarAccessibility.h"
#include "ticker/BarScreen.h"
#include "ticker/BarState.h"
#include "ticker/SummaryLines.h"
#include "ticker/TickerResources.h"
#include "ui/SettingFonts.h"

#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Tails park this far down, below any popup height, out of sight.
constexpr qint32 ParkedTop = 5000;
constexpr qint32 PopupWidth = 8505;

// Read straight from the file: QPixmap(path) would also keep each picture in Qt's pixmap cache, which
// the many background pictures of the popup fill up to its limit and never give back.
QPixmap readPicture(const QString& path) { return QPixmap::fromImage(QImageReader(path).read()); }

bool parseIndex(const QString& tag, int& index)
{
    bool ok = false;
    index = tag.toInt(&ok);
    return ok;
}

} // namespace

SummaryPopup::SummaryPopup(BarState& state) : m_state(state)
{
    initTickerResources(); // the popup may be loaded before any bar
    setObjectName(QStringLiteral("SummaryPopup"));
    installBarAccessibility();
    setAccessibleName(tr("新闻摘要")); // its text label reads the summary it shows
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Like the bar it hangs from: no taskbar entry, on every desktop, stacked with the bar.
    platform::prepareDockWindow(this);
    createParts();
    applyGeometry();
}

void SummaryPopup::createParts()
{
    struct Design {
        Part part;
        const char* name;
        const char* picture;
        Place place;
    };
    // Back to front: a later child is stacked above the earlier ones. A picture shows at its own size
    // from the top-left corner.
    const Design parts[] = {
        {Part::Picture, "picture", nullptr, {0, 0, PopupWidth, 2400}},
        {Part::Summary, "summary", nullptr, {120, 150, 8280, 1470}},
        {Part::Spacer, "spacer", ":/ticker/spacer.png", {0, 1500, PopupWidth, 720}},
        {Part::TailDownLeft, "tailDownLeft", ":/ticker/tail_down_left.png", {1365, 660, 315, 330}},
        {Part::TailDownRight, "tailDownRight", ":/ticker/tail_down_right.png", {2010, 750, 315, 330}},
        {Part::TailUpRight, "tailUpRight", ":/ticker/tail_up_right.png", {2850, 780, 315, 330}},
        {Part::TailUpLeft, "tailUpLeft", ":/ticker/tail_up_left.png", {3330, 810, 315, 330}},
    };
    for (const Design& design : parts) {
        auto* part = new QLabel(this);
        part->setObjectName(QLatin1String(design.name));
        part->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (design.picture)
            part->setPixmap(readPicture(QLatin1String(design.picture)));
        m_labels[size_t(design.part)] = part;
        placeOf(design.part) = design.place;
    }
    label(Part::Summary).setTextFormat(Qt::PlainText);
    label(Part::Summary).setWordWrap(true);
    // The tails and the text open the item's link.
    for (Part clickable :
         {Part::TailDownLeft, Part::TailDownRight, Part::TailUpRight, Part::TailUpLeft, Part::Summary}) {
        label(clickable).setCursor(handCursor());
        label(clickable).installEventFilter(this);
    }
}

void SummaryPopup::applySettings()
{
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, colorFromBgr(settings().summaryBackColor));
    setPalette(background);
    applyFonts();
}

void SummaryPopup::applyFonts()
{
    label(Part::Summary).setFont(descriptionFont());
    QPalette text = label(Part::Summary).palette();
    text.setColor(QPalette::WindowText, descriptionColor());
    label(Part::Summary).setPalette(text);
}

bool SummaryPopup::prepare(const BarAnchor& bar, int index, const QString& summary, qint32 pointerXTwips)
{
    const SettingsRecord& s = settings();
    const auto& pictures = m_state.itemPictureNumbers;
    if (index < 0 || size_t(index) >= pictures.size())
        return false;
    if (!s.summaryOnHover || summary.isEmpty() || m_summaryTitle == QString::number(index))
        return false;

    loadBackground(s.randomSummaryPicture ? numberedBackPicture(pictures[size_t(index)])
                                          : seams::picturePath(s.summaryPicture));
    parkTails();
    m_preparedTitle = QString::number(index);
    if (s.dockAtTop)
        placeBelowBar(bar, pointerXTwips);
    else
        placeAboveBar(bar, pointerXTwips);
    // Tails and spacer only make sense where magenta is cut out; the plain rectangle is the picture.
    const bool keyed = colourKeyMode();
    for (Part shaped : {Part::TailDownLeft, Part::Spacer, Part::TailDownRight, Part::TailUpRight, Part::TailUpLeft})
        label(shaped).setVisible(keyed);
    if (!keyed) {
        m_place.height = placeOf(Part::Picture).height;
        clearMask();
    }
    applyGeometry();
    if (s.alwaysOnTop)
        platform::setStaysOnTop(this, true);
    applyFonts(); // changed settings show at the next hover
    m_summaryTitle = m_preparedTitle;
    QLabel& text = label(Part::Summary);
    text.setText(wholeLinesThatFit(summary, text.font(), text.size()));
    return true;
}

// The bar is at the top: the popup hangs below it, its spacer over the bar's lower part.
void SummaryPopup::placeBelowBar(const BarAnchor& bar, qint32 x)
{
    const qint32 pictureHeight = settings().summaryTextHeight;
    // Nothing below the picture: the tail points up, and a strip there would show the background
    // colour, as no magenta keys it out.
    m_place.height = pictureHeight + placeOf(Part::Spacer).height;
    m_place.width = PopupWidth;
    placeOf(Part::Picture).height = pictureHeight;
    m_place.top = bar.top + bar.height - placeOf(Part::Spacer).height;
    placeOf(Part::Picture).top = placeOf(Part::Spacer).height;
    placeOf(Part::Spacer).top = 0;
    placeOf(Part::Summary).top = placeOf(Part::Spacer).height + 200;
    // The tail overlaps the picture and points up into the bar.
    if (const std::optional<Part> tail = placeHorizontally(bar, x, Part::TailUpLeft, Part::TailUpRight))
        placeOf(*tail).top = placeOf(Part::Picture).top - placeOf(Part::TailDownLeft).height + 48;
}

// The bar is at the bottom: the popup stands on it, its tail over the bar's upper part.
void SummaryPopup::placeAboveBar(const BarAnchor& bar, qint32 x)
{
    const qint32 pictureHeight = settings().summaryTextHeight;
    m_place.height = pictureHeight + placeOf(Part::TailDownLeft).height;
    m_place.width = PopupWidth;
    placeOf(Part::Picture).height = pictureHeight;
    m_place.top = bar.top - m_place.height + placeOf(Part::TailDownLeft).height;
    placeOf(Part::Spacer).top = placeOf(Part::Picture).top + placeOf(Part::Picture).height;
    if (const std::optional<Part> tail = placeHorizontally(bar, x, Part::TailDownLeft, Part::TailDownRight))
        placeOf(*tail).top = placeOf(Part::Picture).top + placeOf(Part::Picture).height - 48;
}

// Near the left the popup starts at the screen edge and the tail sits under the pointer; in the
// middle the popup moves with the pointer, keeping the tail one feed panel in; near the right the
// popup sticks to the screen edge and a right-tipped tail moves instead.
std::optional<SummaryPopup::Part> SummaryPopup::placeHorizontally(const BarAnchor& bar, qint32 x, Part leftTipped,
                                                                  Part rightTipped)
{
    const qint32 screen = screenWidthTwips();
    const qint32 panel = bar.panelWidth;
    const qint32 rightZone = screen - 8005;
    if (0 <= x && x <= panel) {
        m_place.left = 0;
        placeOf(leftTipped).left = x;
        return leftTipped;
    }
    if (panel <= x && x <= rightZone) {
        m_place.left = x - panel;
        placeOf(leftTipped).left = panel;
        return leftTipped;
    }
    if (rightZone <= x && x <= screen) {
        m_place.left = screen - PopupWidth;
        placeOf(rightTipped).left = x - m_place.left - 320; // the tip 5 twips left of the pointer
        return rightTipped;
    }
    return std::nullopt; // the pointer is off the screen's width: stay where it was
}

void SummaryPopup::applyGeometry()
{
    const QPoint origin = barScreenGeometry().topLeft();
    setGeometry(origin.x() + twipsToPixels(m_place.left), origin.y() + twipsToPixels(m_place.top),
                twipsToPixels(m_place.width), twipsToPixels(m_place.height));
    for (size_t part = 0; part < PartCount; ++part)
        applyPlace(Part(part));
}

void SummaryPopup::applyPlace(Part part)
{
    const Place& at = placeOf(part);
    label(part).setGeometry(twipsToPixels(at.left), twipsToPixels(at.top), twipsToPixels(at.width),
                            twipsToPixels(at.height));
}

bool SummaryPopup::loadBackground(const QString& path)
{
    const QPixmap picture = readPicture(path);
    if (picture.isNull())
        return false;
    label(Part::Picture).setPixmap(picture);
    placeOf(Part::Picture).width = picture.width() * TwipsPerPixel;
    placeOf(Part::Picture).height = picture.height() * TwipsPerPixel;
    applyPlace(Part::Picture);
    return true;
}

void SummaryPopup::showBackground(const QString& path)
{
    loadBackground(path);
    label(Part::Picture).setVisible(true);
}

void SummaryPopup::releaseBackground() { label(Part::Picture).clear(); }

void SummaryPopup::parkTails()
{
    for (Part tail : {Part::TailDownLeft, Part::TailDownRight, Part::TailUpRight, Part::TailUpLeft}) {
        placeOf(tail).top = ParkedTop;
        applyPlace(tail);
    }
}

void SummaryPopup::clearSummary()
{
    label(Part::Summary).clear();
    m_summaryTitle.clear();
}

QFont SummaryPopup::summaryFont() const { return label(Part::Summary).font(); }

QColor SummaryPopup::summaryColor() const { return label(Part::Summary).palette().color(QPalette::WindowText); }

void SummaryPopup::onTailClicked()
{
    int index = 0;
    if (parseIndex(m_preparedTitle, index))
        openItemLink(m_state, index);
}

void SummaryPopup::onSummaryClicked()
{
    int index = 0;
    if (parseIndex(m_summaryTitle, index)) // empty while the popup fades out after a dismissal
        openItemLink(m_state, index);
}

bool SummaryPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* release = static_cast<QMouseEvent*>(event);
    const auto* part = static_cast<QWidget*>(watched);
    if (release->button() != Qt::LeftButton || !part->rect().contains(release->position().toPoint()))
        return false;
    if (part == &label(Part::Summary))
        onSummaryClicked();
    else
        onTailClicked();
    return true;
}

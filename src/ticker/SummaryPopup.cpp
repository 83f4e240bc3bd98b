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

void place(const SummaryPopup::Control& control)
{
    control.widget->setGeometry(twipsToPixels(control.Left), twipsToPixels(control.Top),
                                twipsToPixels(control.Width), twipsToPixels(control.Height));
}

// A control at its design place; a picture shows at its own size from the top-left corner.
SummaryPopup::Control makeControl(QWidget* popup, const char* name, const char* picture, qint32 left, qint32 top,
                                qint32 width, qint32 height)
{
    auto* label = new QLabel(popup);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (picture)
        label->setPixmap(readPicture(QLatin1String(picture)));
    return {label, left, top, width, height};
}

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
    createControls();
    applyGeometry();
}

void SummaryPopup::createControls()
{
    // Created back to front: a later child is stacked above the earlier ones.
    Image1 = makeControl(this, "Image1", nullptr, 0, 0, PopupWidth, 2400);
    Label1 = makeControl(this, "Label1", nullptr, 120, 150, 8280, 1470);
    Label1.widget->setTextFormat(Qt::PlainText);
    Label1.widget->setWordWrap(true);
    Image3 = makeControl(this, "Image3", ":/ticker/spacer.png", 0, 1500, PopupWidth, 720);
    Image2 = makeControl(this, "Image2", ":/ticker/tail_down_left.png", 1365, 660, 315, 330);
    Image4 = makeControl(this, "Image4", ":/ticker/tail_down_right.png", 2010, 750, 315, 330);
    Image5 = makeControl(this, "Image5", ":/ticker/tail_up_right.png", 2850, 780, 315, 330);
    Image6 = makeControl(this, "Image6", ":/ticker/tail_up_left.png", 3330, 810, 315, 330);
    // The tails and the text open the item's link.
    for (Control* clickable : {&Image2, &Image4, &Image5, &Image6, &Label1}) {
        clickable->widget->setCursor(handCursor());
        clickable->widget->installEventFilter(this);
    }
}

void SummaryPopup::Load()
{
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, colorFromBgr(settings().Color4));
    setPalette(background);
    applyFonts();
}

void SummaryPopup::applyFonts()
{
    Label1.widget->setFont(descriptionFont());
    QPalette text = Label1.widget->palette();
    text.setColor(QPalette::WindowText, descriptionColor());
    Label1.widget->setPalette(text);
}

bool SummaryPopup::Prepare(const BarAnchor& bar, int index, const QString& summary, qint32 pointerXTwips)
{
    const SettingsRecord& s = settings();
    const auto& pictures = m_state.ItemPictureNumbers;
    if (index < 0 || size_t(index) >= pictures.size())
        return false;
    if (!s.mfMouseDisp || summary.isEmpty() || Label1Tag == QString::number(index))
        return false;

    LoadBackground(s.mfIfBackpic ? numberedBackPicture(pictures[size_t(index)]) : seams::picturePath(s.mfBackpic));
    ParkTails();
    Tag = QString::number(index);
    if (s.mfTop)
        placeBelowBar(bar, pointerXTwips);
    else
        placeAboveBar(bar, pointerXTwips);
    // Tails and spacer only make sense where magenta is cut out; the plain rectangle is the picture.
    const bool keyed = ColourKeyMode();
    for (const Control* shaped : {&Image2, &Image3, &Image4, &Image5, &Image6})
        shaped->widget->setVisible(keyed);
    if (!keyed) {
        Height = Image1.Height;
        clearMask();
    }
    applyGeometry();
    if (s.mfOntop)
        platform::setStaysOnTop(this, true);
    applyFonts(); // changed settings show at the next hover
    Label1Tag = Tag;
    Label1.widget->setText(wholeLinesThatFit(summary, Label1.widget->font(), Label1.widget->size()));
    return true;
}

// The bar is at the top: the popup hangs below it, its spacer over the bar's lower part.
void SummaryPopup::placeBelowBar(const BarAnchor& bar, qint32 x)
{
    const qint32 pictureHeight = settings().mfNewsZytop;
    // Nothing below the picture: the tail points up, and a strip there would show the background
    // colour, as no magenta keys it out.
    Height = pictureHeight + Image3.Height;
    Width = PopupWidth;
    Image1.Height = pictureHeight;
    Top = bar.top + bar.height - Image3.Height;
    Image1.Top = Image3.Height;
    Image3.Top = 0;
    Label1.Top = Image3.Height + 200;
    if (Control* tail = placeHorizontally(bar, x, Image6, Image5))
        tail->Top = Image1.Top - Image2.Height + 48; // overlaps the picture, points up into the bar
}

// The bar is at the bottom: the popup stands on it, its tail over the bar's upper part.
void SummaryPopup::placeAboveBar(const BarAnchor& bar, qint32 x)
{
    const qint32 pictureHeight = settings().mfNewsZytop;
    Height = pictureHeight + Image2.Height;
    Width = PopupWidth;
    Image1.Height = pictureHeight;
    Top = bar.top - Height + Image2.Height;
    Image3.Top = Image1.Top + Image1.Height;
    if (Control* tail = placeHorizontally(bar, x, Image2, Image4))
        tail->Top = Image1.Top + Image1.Height - 48;
}

// Near the left the popup starts at the screen edge and the tail sits under the pointer; in the
// middle the popup moves with the pointer, keeping the tail one feed panel in; near the right the
// popup sticks to the screen edge and a right-tipped tail moves instead.
SummaryPopup::Control* SummaryPopup::placeHorizontally(const BarAnchor& bar, qint32 x, Control& leftTipped,
                                                   Control& rightTipped)
{
    const qint32 screen = screenWidthTwips();
    const qint32 panel = bar.panelWidth;
    const qint32 rightZone = screen - 8005;
    if (0 <= x && x <= panel) {
        Left = 0;
        leftTipped.Left = x;
        return &leftTipped;
    }
    if (panel <= x && x <= rightZone) {
        Left = x - panel;
        leftTipped.Left = panel;
        return &leftTipped;
    }
    if (rightZone <= x && x <= screen) {
        Left = screen - PopupWidth;
        rightTipped.Left = x - Left - 320; // the tip 5 twips left of the pointer
        return &rightTipped;
    }
    return nullptr; // the pointer is off the screen's width: stay where it was
}

void SummaryPopup::applyGeometry()
{
    const QPoint origin = barScreenGeometry().topLeft();
    setGeometry(origin.x() + twipsToPixels(Left), origin.y() + twipsToPixels(Top), twipsToPixels(Width),
                twipsToPixels(Height));
    for (const Control* control : {&Image1, &Label1, &Image3, &Image2, &Image4, &Image5, &Image6})
        place(*control);
}

bool SummaryPopup::LoadBackground(const QString& path)
{
    const QPixmap picture = readPicture(path);
    if (picture.isNull())
        return false;
    Image1.widget->setPixmap(picture);
    Image1.Width = picture.width() * TwipsPerPixel;
    Image1.Height = picture.height() * TwipsPerPixel;
    place(Image1);
    return true;
}

void SummaryPopup::ReleaseBackground() { Image1.widget->clear(); }

void SummaryPopup::ParkTails()
{
    for (Control* tail : {&Image2, &Image4, &Image5, &Image6}) {
        tail->Top = ParkedTop;
        place(*tail);
    }
}

void SummaryPopup::ClearSummary()
{
    Label1.widget->clear();
    Label1Tag.clear();
}

void SummaryPopup::onTailClicked()
{
    int index = 0;
    if (parseIndex(Tag, index))
        OpenItemLink(m_state, index);
}

void SummaryPopup::onSummaryClicked()
{
    int index = 0;
    if (parseIndex(Label1Tag, index)) // empty while the popup fades out after a dismissal
        OpenItemLink(m_state, index);
}

bool SummaryPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* release = static_cast<QMouseEvent*>(event);
    const auto* control = static_cast<QWidget*>(watched);
    if (release->button() != Qt::LeftButton || !control->rect().contains(release->position().toPoint()))
        return false;
    if (control == Label1.widget)
        onSummaryClicked();
    else
        onTailClicked();
    return true;
}

/*
 * Builds the ticker bar window and docks it at an edge of its screen: a title strip covering the
 * whole bar, a thin top line, a feed-name panel at the left and a control panel at the right, each
 * with small picture buttons. The constructor and createControls make the widgets once; load must
 * then run before showing, and sets height, dock place, fonts, background and logo from the
 * settings. redock and layoutFeedNamePanel redo the geometry later. Fade ticks are only relayed as
 * signals for the Ticker to handle, and popupAnchor and titleSummary hand it what the summary
 * popup needs.
 */
#include "ticker/TickerBar.h"

#include "core/RuntimeState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "ticker/BarAccessibility.h"
#include "ticker/BarButton.h"
#include "ticker/BarScreen.h"
#include "ticker/BarScroller.h"
#include "ticker/BarState.h"
#include "ticker/GradientPanel.h"
#include "ticker/SummaryPopup.h"
#include "ticker/TickerResources.h"
#include "ticker/TitleStrip.h"
#include "ui/SettingFonts.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>

namespace {

// Size and place in twips for the panel labels, which are real widgets.
qint32 widthOf(const QWidget* w) { return w->width() * TwipsPerPixel; }
qint32 heightOf(const QWidget* w) { return w->height() * TwipsPerPixel; }
void place(QWidget* w, qint32 left, qint32 top) { w->move(twipsToPixels(left), twipsToPixels(top)); }

// A 240 x 240 twips panel button with its picture and tooltip, hidden until the pointer comes near.
} // namespace

TickerBar::TickerBar(BarState& state) : m_state(state)
{
    initTickerResources();
    setObjectName(QStringLiteral("TickerBar"));
    setWindowTitle(QStringLiteral("Ondravi"));
    installBarAccessibility();
    setAccessibleName(tr("quorvalen 新闻滚动条"));
    // The bar never takes keyboard focus or activation from the window system; it stays a passive
    // dock window.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt shows tooltips only in the active window, and the bar never becomes one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    // Starting size only; load and dock set the real width and height from the screen and the
    // settings.
    resize(twipsToPixels(8925), twipsToPixels(945));
    createControls();
    // Made last, after createControls, since the scroller is given the bar itself and its strip
    // must already exist.
    m_scroller = std::make_unique<BarScroller>(static_cast<ScrolledBar&>(*this), m_state, this);
}

TickerBar::~TickerBar() = default;

void TickerBar::createControls()
{
    m_strip = new TitleStrip(this);
    m_strip->setToolTip(tr("按住鼠标中键可以加快滚动速度"));
    m_strip->setAccessibleName(tr("新闻标题"));
    // Leaves room at the strip's left before the first title.
    m_strip->titles[0].left = 2055;

    m_topLine = new QWidget(this);
    m_topLine->setObjectName(QStringLiteral("topLine"));
    m_topLine->setAutoFillBackground(true);

    m_feedNamePanel = new GradientPanel(QStringLiteral("feedNamePanel"), this);
    m_feedNamePanel->hide(); // laid out and shown at the end of the first pass
    m_feedGroupLabel = new QLabel(m_feedNamePanel);
    m_feedNameLabel = new QLabel(m_feedNamePanel);
    for (QLabel* label : {m_feedGroupLabel, m_feedNameLabel}) {
        QFont font = label->font();
        font.setPointSizeF(10.5);
        font.setBold(true);
        label->setFont(font);
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TranslucentBackground);
    }
    m_feedGroupLabel->setObjectName(QStringLiteral("feedGroupLabel"));
    m_feedNameLabel->setObjectName(QStringLiteral("feedNameLabel"));
    addButton(Button::FeedEditor, m_feedNamePanel, "feedEditorButton", ":/ticker/feeds.png", tr("更改新闻地址"), 30,
              35);
    addButton(Button::Settings, m_feedNamePanel, "settingsButton", ":/ticker/settings.png", tr("选项设定"), 30, 300);
    addButton(Button::PreviousFeed, m_feedNamePanel, "previousFeedButton", ":/ticker/prevfeed.png",
              tr("上一个新闻地址"), 0, 45);
    addButton(Button::NextFeed, m_feedNamePanel, "nextFeedButton", ":/ticker/nextfeed.png", tr("下一个新闻地址"), 0,
              330);

    m_controlPanel = new GradientPanel(QStringLiteral("controlPanel"), this);
    // Only the width is set here; layoutFeedNamePanel sets the height from the bar's height.
    m_controlPanel->resize(twipsToPixels(510), m_controlPanel->height());
    addButton(Button::Play, m_controlPanel, "playButton", ":/ticker/play.png", tr("播放"), 30, 45);
    addButton(Button::Pause, m_controlPanel, "pauseButton", ":/ticker/pause.png", tr("暂停"), 0, 60);
    addButton(Button::Minimize, m_controlPanel, "minimizeButton", ":/ticker/minimize.png", tr("最小化"), 255, 45);
    addButton(Button::PreviousPage, m_controlPanel, "previousPageButton", ":/ticker/prevpage.png", tr("前一页"), 0,
              345);
    addButton(Button::NextPage, m_controlPanel, "nextPageButton", ":/ticker/nextpage.png", tr("后一页"), 270, 345);
    // The timers only raise signals; the Ticker connects them to onBarFadeTick and
    // onPopupFadeTick, which step the alpha values and stop the timers.
    connect(&m_fadeTimer, &TickTimer::tick, this, &TickerBar::fadeTick);
    connect(&m_popupFadeTimer, &TickTimer::tick, this, &TickerBar::popupFadeTick);
}

void TickerBar::load()
{
    const SettingsRecord& s = settings();
    RuntimeState& st = state();

    hide();
    platform::prepareDockWindow(this);
    // When fading, the bar starts invisible and the bar's fade raises it by 10 a tick up to
    // barOpacity; otherwise the fade timer is stopped and the full opacity applies at once.
    if (s.barFades) {
        platform::setWindowOpacity(this, 0);
    } else {
        m_fadeTimer.setEnabled(false);
        platform::setWindowOpacity(this, s.barOpacity);
    }

    // Set before dock(), which uses m_height to find the bar's top.
    m_height = s.barHeight;
    dock();
    m_strip->titles[0].top = s.titleTop;
    // The strip is twice the screen's width, so titles can run on beyond the visible part while
    // scrolling.
    m_strip->setStripWidth(2 * screenWidthTwips());
    paintBackground();
    applyTitleFonts();
    st.RoundCount = 0;
    st.SecondCount = 0;
    st.MinuteCount = 0;
    platform::setDockStaysOnTop(this, s.alwaysOnTop);

    paintTopLine(m_state.colours().gradient1);
    m_topLine->setGeometry(0, 0, width(), twipsToPixels(8));
    // Titles begin below the top line and at the left edge; the feed-name panel is still hidden
    // and layoutFeedNamePanel moves the view past it later.
    m_strip->setView(0, m_topLine->height());
    // Centres the logo vertically: for a height of 945 twips the logo's top is 472 - 130 = 342.
    m_strip->logos[0].top = m_height / 2 - 130;
    loadLogo();
    m_state.fastScroll = false;
    m_state.nextFeedIndex = 0;
    m_controlPanel->hide();
}

// At the chosen edge of the bar's screen, above the panels at its bottom, as wide as the screen.
void TickerBar::dock()
{
    // The panel height comes in pixels and is turned into twips; a screen with no bottom panel
    // counts as 0.
    const qint32 panel = platform::bottomPanelHeight(this, barScreen()).value_or(0) * TwipsPerPixel;
    // For example, a 16200-twip-high screen with a 600-twip panel and a 945-twip bar puts the top
    // at 16200 - 600 - 945 = 14655.
    m_top = settings().dockAtTop ? 0 : screenHeightTwips() - panel - m_height;
    placeWindow();
    if (settings().reserveScreenEdge)
        reserveScreenEdge(true);
}

// The whole bar is painted again for its new width: the strip's view, its background canvas and the
// picture the server scrolls from all follow the new size at once, not at the next pass.
void TickerBar::redock()
{
    dock();
    m_topLine->resize(width(), m_topLine->height());
    m_controlPanel->move(width() - m_controlPanel->width(), m_controlPanel->y());
    m_strip->setView(m_feedNamePanel->isHidden() ? 0 : m_feedNamePanel->width(), m_topLine->height());
    paintBackground();
}

void TickerBar::setBarTop(qint32 twips)
{
    m_top = twips;
    const QRect screen = barScreenGeometry();
    // Moves the window only, keeping its width and height.
    move(screen.x(), screen.y() + twipsToPixels(m_top));
}

void TickerBar::placeWindow()
{
    const QRect screen = barScreenGeometry();
    setGeometry(screen.x(), screen.y() + twipsToPixels(m_top), screen.width(), twipsToPixels(m_height));
    // The strip fills the whole bar; the panels and top line are its siblings on top of it.
    m_strip->setGeometry(0, 0, width(), height());
}

void TickerBar::applyTitleFonts()
{
    const BarColours colours = m_state.colours();
    m_strip->setTitleFont(newsFont(), colorFromBgr(colours.text), colorFromBgr(colours.shadow));
}

void TickerBar::loadLogo()
{
    if (!settings().showLogo)
        return;
    const QString chosen = seams::picturePath(settings().logoPicture);
    // Falls back to the bundled logo when no picture is chosen or the chosen path is not a file.
    const QString path = !chosen.isEmpty() && QFileInfo(chosen).isFile()
        ? chosen
        : seams::dataFile(QStringLiteral("logo/VOXA-NEWS.gif"));
    m_strip->setLogo(QPixmap(path));
}

void TickerBar::paintBackground()
{
    GradientPainter& painter = m_state.painter();
    const BarColours colours = m_state.colours();
    // The painter is shared through the bar state, so its start and end colours are set to the
    // strip's gradient before each paint.
    painter.setStartColor(colours.gradient1);
    painter.setEndColor(colours.gradient2);
    for (QImage* canvas : {&m_strip->backgroundCanvas(), &m_controlPanel->canvas()})
        painter.paint(*canvas);
    m_strip->update();
    m_controlPanel->update();
}

void TickerBar::reserveScreenEdge(bool on)
{
    if (!on) {
        platform::releaseScreenEdge(this);
        return;
    }
    const platform::ScreenEdge edge = settings().dockAtTop ? platform::ScreenEdge::Top : platform::ScreenEdge::Bottom;
    // The reserved area is the bar's current geometry, so dock must have placed the window first.
    platform::reserveScreenEdge(this, edge, geometry());
    // Reserving the top edge can shift the desktop's work area, so the bar is put back at the very
    // top afterwards.
    if (settings().dockAtTop)
        setBarTop(0);
}

// The Play button is visible exactly while scrolling is paused; its visibility is the paused
// state.
bool TickerBar::isPaused() const { return !buttonAt(Button::Play)->isHidden(); }

void TickerBar::play()
{
    buttonAt(Button::Play)->hide();
    buttonAt(Button::Pause)->show();
    setScrollInterval(ScrollTickMs);
}

void TickerBar::pause()
{
    buttonAt(Button::Pause)->hide();
    buttonAt(Button::Play)->show();
    // An interval of 0 stops the scroll ticks.
    setScrollInterval(0);
}

void TickerBar::resumeUnlessPaused()
{
    if (!isPaused())
        setScrollInterval(ScrollTickMs);
}

// The popup is not hidden here: the popup fade timer's next tick, handled by the Ticker, fades it
// out or hides it at once.
void TickerBar::dismissPopup()
{
    m_state.summaryActive = false;
    m_popupFadeTimer.setEnabled(true);
}

BarAnchor TickerBar::popupAnchor() const { return {m_top, m_height, feedNamePanelWidth()}; }

std::optional<QString> TickerBar::titleSummary(int index) const
{
    const std::vector<StripLabel>& titles = m_strip->titles;
    // An index outside the strip's titles gives no summary rather than an error; a present but
    // empty summary is still returned.
    if (index < 0 || size_t(index) >= titles.size())
        return std::nullopt;
    return titles[size_t(index)].summary;
}

// --- what the pointer and the keyboard work on ---

BarButton& TickerBar::button(Button which) { return *buttonAt(which); }

void TickerBar::addButton(Button role, QWidget* panel, const char* name, const char* picture, const QString& tip,
                          int left, int top)
{
    auto* button = new BarButton(panel);
    button->setObjectName(QLatin1String(name));
    button->setPixmap(QPixmap(QLatin1String(picture)));
    button->setToolTip(tip);
    // Place is in twips, but the size is a fixed 16 x 16 pixels.
    button->setGeometry(twipsToPixels(left), twipsToPixels(top), 16, 16);
    button->hide();
    m_buttons[size_t(role)] = button;
}

void TickerBar::watchPointer(QObject* filter)
{
    for (QWidget* area :
         std::initializer_list<QWidget*>{m_strip, m_feedNamePanel, m_feedGroupLabel, m_feedNameLabel, m_controlPanel}) {
        // Mouse tracking makes pointer moves arrive without a button held, which the hover logic
        // needs; the buttons get the filter without tracking.
        area->setMouseTracking(true);
        area->installEventFilter(filter);
    }
    for (QWidget* button : m_buttons)
        button->installEventFilter(filter);
}

PointedBar::Area TickerBar::areaOf(const QObject* watched) const
{
    if (watched == m_strip)
        return Area::Strip;
    // The two labels lie inside the feed-name panel, so the pointer over them counts as the panel.
    if (watched == m_feedNamePanel || watched == m_feedGroupLabel || watched == m_feedNameLabel)
        return Area::FeedNamePanel;
    return watched == m_controlPanel ? Area::ControlPanel : Area::Other;
}

qint32 TickerBar::feedNamePanelWidth() const { return m_feedNamePanel->width() * TwipsPerPixel; }

qint32 TickerBar::controlPanelLeft() const { return m_controlPanel->x() * TwipsPerPixel; }

void TickerBar::showControlPanel(bool shown)
{
    if (shown) {
        buttonAt(Button::PreviousPage)->show();
        buttonAt(Button::NextPage)->show();
        // Pause shows only while not paused; Play is left as it is, since it records the paused
        // state.
        buttonAt(Button::Pause)->setVisible(!isPaused());
        buttonAt(Button::Minimize)->show();
    }
    m_controlPanel->setVisible(shown);
}

void TickerBar::showFeedNameButtons(bool shown)
{
    for (Button role : {Button::Settings, Button::FeedEditor, Button::PreviousFeed, Button::NextFeed})
        buttonAt(role)->setVisible(shown);
}

void TickerBar::hidePanelButtons()
{
    // Play is kept because hiding it would make isPaused report scrolling while the scroll is
    // stopped.
    for (QWidget* button : m_buttons) {
        if (button != buttonAt(Button::Play))
            button->hide();
    }
    m_controlPanel->hide();
}

void TickerBar::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open; the Ticker decides whether to fade out or unload.
    event->ignore();
    Q_EMIT closeRequested(); // the window system's close goes the same way as every other close
}

void TickerBar::showFeedName(const QString& group, const QString& name)
{
    m_feedGroupLabel->setText(group);
    m_feedNameLabel->setText(name);
    // Group and name are joined by a space and trimmed, so an empty group leaves no stray space.
    m_feedNamePanel->setAccessibleName(tr("新闻源：%1").arg(QStringList{group, name}.join(QLatin1Char(' ')).trimmed()));
    layoutFeedNamePanel();
    paintFeedNamePanel();
}

// Sizes the feed-name panel to its two labels and places both panels at the ends of the bar.
void TickerBar::layoutFeedNamePanel()
{
    m_feedGroupLabel->adjustSize();
    m_feedNameLabel->adjustSize();
    // Wide enough for the longer label plus 600 twips of margin: labels of 1200 and 900 twips make
    // a 1800-twip panel.
    const qint32 panelWidth = std::max(widthOf(m_feedGroupLabel), widthOf(m_feedNameLabel)) + 600;
    const qint32 stripHeight = m_height;
    m_controlPanel->hide();
    m_feedNamePanel->setGeometry(0, 0, twipsToPixels(panelWidth), twipsToPixels(stripHeight));
    // The control panel is pinned to the bar's right end, 10 twips below the top so the top line
    // stays visible.
    m_controlPanel->setGeometry(width() - m_controlPanel->width(), twipsToPixels(10), m_controlPanel->width(),
                                twipsToPixels(stripHeight - 10));

    const qint32 panelHeight = heightOf(m_feedNamePanel);
    // The group label is centred across the panel at a quarter of its height, the name label below
    // at three quarters.
    place(m_feedGroupLabel, widthOf(m_feedNamePanel) / 2 - widthOf(m_feedGroupLabel) / 2,
          panelHeight / 4 - heightOf(m_feedGroupLabel) / 2);
    place(m_feedNameLabel, widthOf(m_feedNamePanel) / 2 - widthOf(m_feedNameLabel) / 2,
          panelHeight * 3 / 4 - heightOf(m_feedNameLabel) / 2);
    // The feed navigation buttons sit 250 twips in from the panel's right edge, so they follow its
    // width.
    place(buttonAt(Button::PreviousFeed), widthOf(m_feedNamePanel) - 250, 45);
    place(buttonAt(Button::NextFeed), widthOf(m_feedNamePanel) - 250, 330);
    m_feedGroupLabel->show();
    m_feedNameLabel->show();
    m_feedNamePanel->setVisible(settings().showFeedPanel);
    // With the panel hidden, titles scroll from the left edge; otherwise they start after the
    // panel.
    m_strip->setView(settings().showFeedPanel ? m_feedNamePanel->width() : 0, m_topLine->height());
}

// The panel has colours of its own; they go to the painter as arguments, so the strip's stay as
// they are.
void TickerBar::paintFeedNamePanel()
{
    const BarColours colours = m_state.colours();
    GradientPainter::paint(m_feedNamePanel->canvas(), colours.panel1, colours.panel2, m_state.painter().angle());
    m_feedNamePanel->update();
}

void TickerBar::paintTopLine(qint32 bgr)
{
    QPalette line;
    // The colour is kept in 0x00BBGGRR order and converted here.
    line.setColor(QPalette::Window, colorFromBgr(bgr));
    m_topLine->setPalette(line);
    m_topLine->update();
}

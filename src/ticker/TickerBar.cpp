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
QLabel* makeButton(QWidget* panel, const char* name, const char* picture, const QString& tip, int left, int top)
{
    auto* button = new BarButton(panel);
    button->setObjectName(QLatin1String(name));
    button->setPixmap(QPixmap(QLatin1String(picture)));
    button->setToolTip(tip);
    button->setGeometry(twipsToPixels(left), twipsToPixels(top), 16, 16);
    button->hide();
    return button;
}

} // namespace

TickerBar::TickerBar(BarState& state) : m_state(state)
{
    initTickerResources();
    setObjectName(QStringLiteral("TickerBar"));
    setWindowTitle(QStringLiteral("Ondravi"));
    installBarAccessibility();
    setAccessibleName(tr("quorvalen 新闻滚动条"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt shows tooltips only in the active window, and the bar never becomes one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    resize(twipsToPixels(8925), twipsToPixels(945));
    createControls();
    m_scroller = std::make_unique<BarScroller>(static_cast<ScrolledBar&>(*this), m_state, this);
}

TickerBar::~TickerBar() = default;

void TickerBar::createControls()
{
    picDraw = new TitleStrip(this);
    picDraw->setToolTip(tr("按住鼠标中键可以加快滚动速度"));
    picDraw->setAccessibleName(tr("新闻标题"));
    picDraw->Label1[0].Left = 2055;

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);

    Pict1 = new GradientPanel(QStringLiteral("Pict1"), this);
    Pict1->hide(); // laid out and shown at the end of the first pass
    Lab1 = new QLabel(Pict1);
    Lab2 = new QLabel(Pict1);
    for (QLabel* label : {Lab1, Lab2}) {
        QFont font = label->font();
        font.setPointSizeF(10.5);
        font.setBold(true);
        label->setFont(font);
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TranslucentBackground);
    }
    Lab1->setObjectName(QStringLiteral("Lab1"));
    Lab2->setObjectName(QStringLiteral("Lab2"));
    ImgL = makeButton(Pict1, "ImgL", ":/ticker/feeds.png", tr("更改新闻地址"), 30, 35);
    ImgC = makeButton(Pict1, "ImgC", ":/ticker/settings.png", tr("选项设定"), 30, 300);
    ImgS = makeButton(Pict1, "ImgS", ":/ticker/prevfeed.png", tr("上一个新闻地址"), 0, 45);
    ImgX = makeButton(Pict1, "ImgX", ":/ticker/nextfeed.png", tr("下一个新闻地址"), 0, 330);

    Pict2 = new GradientPanel(QStringLiteral("Pict2"), this);
    Pict2->resize(twipsToPixels(510), Pict2->height());
    ImgB = makeButton(Pict2, "ImgB", ":/ticker/play.png", tr("播放"), 30, 45);
    ImgZ = makeButton(Pict2, "ImgZ", ":/ticker/pause.png", tr("暂停"), 0, 60);
    ImgM = makeButton(Pict2, "ImgM", ":/ticker/minimize.png", tr("最小化"), 255, 45);
    ImgQ = makeButton(Pict2, "ImgQ", ":/ticker/prevpage.png", tr("前一页"), 0, 345);
    ImgH = makeButton(Pict2, "ImgH", ":/ticker/nextpage.png", tr("后一页"), 270, 345);
}

void TickerBar::Load()
{
    const SettingsRecord& s = settings();
    RuntimeState& st = state();

    hide();
    platform::prepareDockWindow(this);
    if (s.Itra) {
        platform::SetWindowOpacity(this, 0);
    } else {
        Timer4.setEnabled(false);
        platform::SetWindowOpacity(this, s.Dtra);
    }

    m_height = s.mfHeight;
    dock();
    picDraw->Label1[0].Top = s.mfNewstop;
    picDraw->setStripWidth(2 * screenWidthTwips());
    PaintBackground();
    applyTitleFonts();
    st.RoundCount = 0;
    st.SecondCount = 0;
    st.MinuteCount = 0;
    platform::setDockStaysOnTop(this, s.mfOntop);

    paintTopLine(m_state.colours().gradient1);
    Picture1->setGeometry(0, 0, width(), twipsToPixels(8));
    picDraw->setView(0, Picture1->height());
    picDraw->imglogo[0].Top = m_height / 2 - 130;
    loadLogo();
    m_state.FastScroll = false;
    m_state.NextFeedIndex = 0;
    Pict2->hide();
}

// At the chosen edge of the bar's screen, above the panels at its bottom, as wide as the screen.
void TickerBar::dock()
{
    const qint32 panel = platform::bottomPanelHeight(this, barScreen()).value_or(0) * TwipsPerPixel;
    m_top = settings().mfTop ? 0 : screenHeightTwips() - panel - m_height;
    placeWindow();
    if (settings().mfAbd)
        SetAppBar(true);
}

// The whole bar is painted again for its new width: the strip's view, its background canvas and the
// picture the server scrolls from all follow the new size at once, not at the next pass.
void TickerBar::redock()
{
    dock();
    Picture1->resize(width(), Picture1->height());
    Pict2->move(width() - Pict2->width(), Pict2->y());
    picDraw->setView(Pict1->isHidden() ? 0 : Pict1->width(), Picture1->height());
    PaintBackground();
}

void TickerBar::setBarTop(qint32 twips)
{
    m_top = twips;
    const QRect screen = barScreenGeometry();
    move(screen.x(), screen.y() + twipsToPixels(m_top));
}

void TickerBar::placeWindow()
{
    const QRect screen = barScreenGeometry();
    setGeometry(screen.x(), screen.y() + twipsToPixels(m_top), screen.width(), twipsToPixels(m_height));
    picDraw->setGeometry(0, 0, width(), height());
}

void TickerBar::applyTitleFonts()
{
    const BarColours colours = m_state.colours();
    picDraw->setTitleFont(newsFont(), colorFromBgr(colours.text), colorFromBgr(colours.shadow));
}

void TickerBar::loadLogo()
{
    if (!settings().mfLogo)
        return;
    const QString chosen = seams::picturePath(settings().mfPicLogo);
    const QString path = !chosen.isEmpty() && QFileInfo(chosen).isFile()
        ? chosen
        : seams::dataFile(QStringLiteral("logo/VOXA-NEWS.gif"));
    picDraw->setLogo(QPixmap(path));
}

void TickerBar::PaintBackground()
{
    GradientPainter& painter = m_state.painter();
    const BarColours colours = m_state.colours();
    painter.setColor1(colours.gradient1);
    painter.setColor2(colours.gradient2);
    for (QImage* canvas : {&picDraw->backgroundCanvas(), &Pict2->canvas()})
        painter.Draw(*canvas);
    picDraw->update();
    Pict2->update();
}

void TickerBar::SetAppBar(bool on)
{
    if (!on) {
        platform::releaseScreenEdge(this);
        return;
    }
    const platform::ScreenEdge edge = settings().mfTop ? platform::ScreenEdge::Top : platform::ScreenEdge::Bottom;
    platform::reserveScreenEdge(this, edge, geometry());
    if (settings().mfTop)
        setBarTop(0);
}

bool TickerBar::isPaused() const { return !ImgB->isHidden(); }

void TickerBar::resumeUnlessPaused()
{
    if (!isPaused())
        setScrollInterval(10);
}

void TickerBar::dismissPopup()
{
    m_state.SummaryActive = false;
    Timer5.setEnabled(true);
}

void TickerBar::closeEvent(QCloseEvent* event)
{
    event->ignore();
    Q_EMIT closeRequested(); // the window system's close goes the same way as every other close
}

void TickerBar::showFeedName(const QString& group, const QString& name)
{
    Lab1->setText(group);
    Lab2->setText(name);
    Pict1->setAccessibleName(tr("新闻源：%1").arg(QStringList{group, name}.join(QLatin1Char(' ')).trimmed()));
    layoutFeedPanel();
    paintFeedPanel();
}

// Sizes the feed-name panel to its two labels and places both panels at the ends of the bar.
void TickerBar::layoutFeedPanel()
{
    Lab1->adjustSize();
    Lab2->adjustSize();
    const qint32 panelWidth = std::max(widthOf(Lab1), widthOf(Lab2)) + 600;
    const qint32 stripHeight = m_height;
    Pict2->hide();
    Pict1->setGeometry(0, 0, twipsToPixels(panelWidth), twipsToPixels(stripHeight));
    Pict2->setGeometry(width() - Pict2->width(), twipsToPixels(10), Pict2->width(), twipsToPixels(stripHeight - 10));

    const qint32 panelHeight = heightOf(Pict1);
    place(Lab1, widthOf(Pict1) / 2 - widthOf(Lab1) / 2, panelHeight / 4 - heightOf(Lab1) / 2);
    place(Lab2, widthOf(Pict1) / 2 - widthOf(Lab2) / 2, panelHeight * 3 / 4 - heightOf(Lab2) / 2);
    place(ImgS, widthOf(Pict1) - 250, 45);
    place(ImgX, widthOf(Pict1) - 250, 330);
    Lab1->show();
    Lab2->show();
    Pict1->setVisible(settings().mfnewsZT);
    picDraw->setView(settings().mfnewsZT ? Pict1->width() : 0, Picture1->height());
}

// The panel has colours of its own; they go to the painter as arguments, so the strip's stay as
// they are.
void TickerBar::paintFeedPanel()
{
    const BarColours colours = m_state.colours();
    GradientPainter::Draw(Pict1->canvas(), colours.panel1, colours.panel2, m_state.painter().Angle());
    Pict1->update();
}

void TickerBar::paintTopLine(qint32 bgr)
{
    QPalette line;
    line.setColor(QPalette::Window, colorFromBgr(bgr));
    Picture1->setPalette(line);
    Picture1->update();
}

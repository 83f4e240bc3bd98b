// Everything the pointer does on the bar: pausing, fast scrolling, dragging, opening links, paging,
// switching feeds, the two button panels, and the watcher that tidies up when the pointer leaves.
#include "ticker/frmmain.h"

#include "core/FeedList.h"
#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "ticker/Ticker.h"
#include "ticker/GradientPanel.h"
#include "ticker/TickerResources.h"
#include "ticker/TitleStrip.h"
#include "ticker/frmDescrip.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

qint32 widthOf(const QWidget* w) { return w->width() * TwipsPerPixel; }
qint32 leftOf(const QWidget* w) { return w->x() * TwipsPerPixel; }

} // namespace

// --- event routing ---

void frmmain::watchPointer()
{
    for (QWidget* w : std::initializer_list<QWidget*>{picDraw, Pict1, Lab1, Lab2, Pict2}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    for (QLabel* button : {ImgB, ImgZ, ImgM, ImgQ, ImgH, ImgL, ImgC, ImgS, ImgX})
        button->installEventFilter(this);
    connect(&Timer3, &TickTimer::tick, this, &frmmain::Timer3_Timer);
    connect(&Timer5, &TickTimer::tick, this, &frmmain::Timer5_Timer);
}

bool frmmain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picDraw)
        return stripEvent(event);
    if (event->type() == QEvent::MouseMove) {
        if (watched == Pict1 || watched == Lab1 || watched == Lab2)
            Pict1_MouseMove();
        else if (watched == Pict2)
            UpdateHoverPanels();
        return false;
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    auto* button = qobject_cast<QLabel*>(watched);
    if (!button || mouse->button() != Qt::LeftButton || !button->rect().contains(mouse->position().toPoint()))
        return false;
    const std::pair<QLabel*, void (frmmain::*)()> clicks[] = {
        {ImgB, &frmmain::ImgB_Click}, {ImgZ, &frmmain::ImgZ_Click}, {ImgM, &frmmain::ImgM_Click},
        {ImgQ, &frmmain::ImgQ_Click}, {ImgH, &frmmain::ImgH_Click}, {ImgL, &frmmain::ImgL_Click},
        {ImgC, &frmmain::ImgC_Click}, {ImgS, &frmmain::ImgS_Click}, {ImgX, &frmmain::ImgX_Click},
    };
    for (const auto& [control, click] : clicks) {
        if (control == button)
            (this->*click)();
    }
    return true;
}

// The strip paints its titles and logos itself, so it tells here which of them the pointer is on.
// Like a control that captures the pointer, the title, logo or bare strip that got a press also gets
// the moves and the release that follow, wherever the pointer goes, until every button is up.
bool frmmain::stripEvent(QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const TitleStrip::Hit hit = m_pressed.value_or(picDraw->hitTest(mouse->position().toPoint()));
    if (type == QEvent::MouseButtonPress)
        m_pressed = hit;
    else if (type == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
        m_pressed.reset();
    stripEventOn(hit, type, mouse->button());
    return true;
}

void frmmain::stripEventOn(const TitleStrip::Hit& hit, QEvent::Type type, Qt::MouseButton button)
{
    using Kind = TitleStrip::Hit::Kind;
    switch (type) {
    case QEvent::MouseButtonPress:
        if (hit.kind == Kind::Title)
            Label1_MouseDown(hit.index, button);
        else if (hit.kind == Kind::Logo)
            imglogo_MouseDown(button);
        else
            picDraw_MouseDown(button);
        break;
    case QEvent::MouseMove:
        picDraw->setCursor(DragActive ? Qt::SizeAllCursor : hit.kind == Kind::Title ? handCursor() : Qt::ArrowCursor);
        if (hit.kind == Kind::Title)
            Label1_MouseMove(hit.index);
        else if (hit.kind == Kind::Logo)
            imglogo_MouseMove();
        else
            picDraw_MouseMove();
        break;
    case QEvent::MouseButtonRelease:
        if (hit.kind == Kind::Strip)
            picDraw_MouseUp();
        else
            Label_MouseUp();
        break;
    default: // a double click; on a title its first press has already opened the link
        if (hit.kind != Kind::Title)
            picDraw_DblClick();
        break;
    }
}

// --- strip, titles and logos ---

// x from the bar's left edge, y from the screen's top, like the bar's own top.
QPoint frmmain::pointerTwips() const
{
    return (platform::cursorPos() - geometry().topLeft()) * TwipsPerPixel + QPoint(0, m_top);
}

void frmmain::resumeUnlessPaused()
{
    if (!isPaused())
        setScrollInterval(10);
}

void frmmain::dismissPopup()
{
    state().SummaryActive = false;
    Timer5.setEnabled(true);
}

void frmmain::picDraw_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton)
        m_ticker.barState().FastScroll = true;
    else if (button == Qt::LeftButton)
        DragActive = true;
    DragOffset = pointerTwips().y() - m_top;
}

void frmmain::picDraw_MouseMove()
{
    if (TitleHovered) {
        resumeUnlessPaused();
        dismissPopup();
    }
    if (DragActive)
        setBarTop(qint32(pointerTwips().y() - DragOffset));
    UpdateHoverPanels();
}

void frmmain::picDraw_MouseUp()
{
    m_ticker.barState().FastScroll = false;
    DragActive = false;
    picDraw->setCursor(Qt::ArrowCursor);
}

void frmmain::picDraw_DblClick() { m_ticker.unloadBar(); }

void frmmain::imglogo_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton)
        m_ticker.barState().FastScroll = true;
}

void frmmain::imglogo_MouseMove() { resumeUnlessPaused(); }

// Any release ends fast scrolling and a drag, whatever control got the press.
void frmmain::Label_MouseUp()
{
    m_ticker.barState().FastScroll = false;
    DragActive = false;
}

void frmmain::Label1_MouseDown(int index, Qt::MouseButton button)
{
    if (button == Qt::MiddleButton) {
        m_ticker.barState().FastScroll = true;
        return;
    }
    // The fetch messages and the custom prompt carry no link of their own.
    if (m_content == StripContent::Items)
        OpenItemLink(index);
}

void frmmain::Label1_MouseMove(int index)
{
    TitleHovered = true;
    UpdateHoverPanels();
    if (settings().mfMousestop)
        setScrollInterval(0);
    if (m_content == StripContent::Items && settings().mfMouseDisp)
        m_ticker.loadPopup().Prepare(*this, index, pointerTwips().x());
}

// --- panels ---

void frmmain::Pict1_MouseMove()
{
    for (QLabel* button : {ImgC, ImgL, ImgS, ImgX})
        button->show();
}

void frmmain::UpdateHoverPanels()
{
    const QPoint pointer = pointerTwips();
    if (pointer.x() - leftOf(Pict2) > 0) {
        ImgQ->show();
        ImgH->show();
        ImgZ->setVisible(!isPaused());
        ImgM->show();
        Pict2->show();
    } else {
        Pict2->hide();
    }
    if (pointer.x() > widthOf(Pict1)) {
        for (QLabel* button : {ImgC, ImgL, ImgS, ImgX})
            button->hide();
    }
}

void frmmain::LeaveBar()
{
    if (TitleHovered) {
        resumeUnlessPaused();
        dismissPopup();
        if (frmDescrip* popup = m_ticker.loadedPopup()) {
            popup->ClearSummary();
            popup->ParkTails();
        }
        TitleHovered = false;
    }
    for (QLabel* button : {ImgQ, ImgH, ImgZ, ImgC, ImgM, ImgS, ImgX, ImgL})
        button->hide();
    Pict2->hide();
}

// Tidies up once the pointer has left the bar (an edge counts as inside), and in click-through mode
// takes the pointer only near the two panels, letting it through to the windows below elsewhere.
void frmmain::Timer3_Timer()
{
    const QPoint pointer = pointerTwips();
    if (pointer.y() < m_top || pointer.y() > m_top + m_height)
        LeaveBar();
    if (!m_ticker.clickThroughChecked())
        return;
    if (pointer.y() > m_top && (pointer.x() > leftOf(Pict2) + 100 || pointer.x() < widthOf(Pict1) - 100)) {
        m_ticker.SetClickThrough(1);
    } else {
        m_ticker.SetClickThrough(0);
        LeaveBar();
    }
}

void frmmain::Timer5_Timer() { m_ticker.SummaryFade(*this); }

// --- buttons ---

void frmmain::ImgB_Click()
{
    ImgB->hide();
    ImgZ->show();
    setScrollInterval(10);
}

void frmmain::ImgZ_Click()
{
    ImgZ->hide();
    ImgB->show();
    setScrollInterval(0);
}

void frmmain::ImgM_Click() { m_ticker.unloadBar(); }

void frmmain::ImgQ_Click()
{
    if (picDraw->stripLeft() + picDraw->Label1[0].Left >= 0)
        return;
    const qint32 page = screenWidth() - widthOf(Pict1);
    for (size_t i = 0; i < picDraw->Label1.size(); ++i) {
        picDraw->Label1[i].Left += page;
        if (i < picDraw->Label2.size())
            picDraw->Label2[i].Left += page;
        if (i < picDraw->imglogo.size())
            picDraw->imglogo[i].Left += page;
    }
    picDraw->update();
    dismissPopup();
}

void frmmain::ImgH_Click()
{
    picDraw->setStripLeft(picDraw->stripLeft() - (screenWidth() - widthOf(Pict1)));
    picDraw->update();
    dismissPopup();
    Timer1_Timer(); // a jump past the last title ends the pass at once
}

void frmmain::ImgL_Click() { Q_EMIT m_ticker.feedEditorRequested(); }

void frmmain::ImgC_Click() { Q_EMIT m_ticker.settingsRequested(); }

// The last title is put just off the left edge, so that the next scroll tick ends the pass and loads
// the feed NextFeedIndex designates (or, while paused, as soon as play is pressed). A feed still
// loading is given up: the user asked for another one.
void frmmain::endCurrentPass()
{
    m_reader.abort();
    StripLabel& title = picDraw->Label1.back();
    title.Left = -title.Width;
    StripLabel& shadow = picDraw->Label2.back();
    shadow.Left = -shadow.Width;
    picDraw->update();
}

void frmmain::ImgS_Click()
{
    BarState& bar = m_ticker.barState();
    if (bar.NextFeedIndex <= 1)
        return;
    bar.NextFeedIndex = qint16(bar.NextFeedIndex - 2);
    endCurrentPass();
    dismissPopup();
}

void frmmain::ImgX_Click()
{
    BarState& bar = m_ticker.barState();
    if (bar.NextFeedIndex > feedLists().FeedUrls.size() - 1)
        bar.NextFeedIndex = 0;
    endCurrentPass();
    dismissPopup();
}

// Pausing, fast scrolling, dragging, opening links, paging, switching feeds, the two button panels,
// and the watcher that tidies up when the pointer leaves.
#include "ticker/BarPointer.h"

#include "core/FeedList.h"
#include "core/SettingBounds.h"
#include "core/Settings.h"
#include "core/Seams.h"
#include "core/SettingsChanges.h"
#include "platform/Platform.h"
#include "ticker/BarButton.h"
#include "ticker/BarScreen.h"
#include "ticker/BarScroller.h"
#include "ticker/BarState.h"
#include "ticker/GradientPanel.h"
#include "ticker/TickerResources.h"
#include "ticker/TitleStrip.h"
#include "ticker/TickerBar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>
#include <utility>

namespace {

qint32 widthOf(const QWidget* w) { return w->width() * TwipsPerPixel; }
qint32 leftOf(const QWidget* w) { return w->x() * TwipsPerPixel; }

} // namespace

// --- event routing ---

BarPointer::BarPointer(TickerBar& bar, BarState& state, std::function<bool()> clickThrough, QObject* parent)
    : QObject(parent), m_bar(bar), m_state(state), m_clickThrough(std::move(clickThrough))
{
    watch();
}

void BarPointer::watch()
{
    const TickerBar& f = m_bar;
    for (QWidget* w : std::initializer_list<QWidget*>{f.picDraw, f.Pict1, f.Lab1, f.Lab2, f.Pict2}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    const std::pair<QLabel*, void (BarPointer::*)()> clicks[] = {
        {f.ImgB, &BarPointer::onPlayClicked},         {f.ImgZ, &BarPointer::onPauseClicked},
        {f.ImgM, &BarPointer::onMinimizeClicked},     {f.ImgQ, &BarPointer::onPreviousPageClicked},
        {f.ImgH, &BarPointer::onNextPageClicked},     {f.ImgL, &BarPointer::onFeedEditorClicked},
        {f.ImgC, &BarPointer::onSettingsClicked},     {f.ImgS, &BarPointer::onPreviousFeedClicked},
        {f.ImgX, &BarPointer::onNextFeedClicked},
    };
    for (const auto& [control, click] : clicks) {
        control->installEventFilter(this);
        connect(static_cast<BarButton*>(control), &BarButton::clicked, this, click);
    }
    // The keyboard and assistive technologies open a title as a left press on it does.
    connect(f.picDraw, &TitleStrip::titleActivated, this,
            [this](int index) { onTitlePressed(index, Qt::LeftButton); });
    m_bar.installEventFilter(this); // the pointer entering the bar wakes the watcher
    connect(&m_bar.Timer3, &TickTimer::tick, this, &BarPointer::onPointerTick);
}

void BarPointer::wakeWatcher() { m_bar.Timer3.setEnabled(true); }

bool BarPointer::eventFilter(QObject* watched, QEvent* event)
{
    // On any of the bar's controls, none of which scrolls, or on the bar itself.
    if (event->type() == QEvent::Wheel) {
        wheelTurned(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    if (watched == &m_bar) {
        if (event->type() == QEvent::Enter)
            wakeWatcher();
        return false;
    }
    if (watched == m_bar.picDraw)
        return stripEvent(event);
    if (event->type() == QEvent::MouseMove) {
        if (watched == m_bar.Pict1 || watched == m_bar.Lab1 || watched == m_bar.Lab2)
            onLeftPanelHovered();
        else if (watched == m_bar.Pict2)
            UpdateHoverPanels();
        return false;
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    auto* button = qobject_cast<BarButton*>(watched);
    if (!button || mouse->button() != Qt::LeftButton || !button->rect().contains(mouse->position().toPoint()))
        return false;
    button->click();
    return true;
}

// The strip paints its titles and logos itself, so it tells here which of them the pointer is on.
// Like a control that captures the pointer, the title, logo or bare strip that got a press also gets
// the moves and the release that follow, wherever the pointer goes, until every button is up.
bool BarPointer::stripEvent(QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const TitleStrip::Hit hit = m_pressed.value_or(m_bar.picDraw->hitTest(mouse->position().toPoint()));
    if (type == QEvent::MouseButtonPress)
        m_pressed = hit;
    else if (type == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
        m_pressed.reset();
    stripEventOn(hit, type, mouse->button());
    return true;
}

void BarPointer::stripEventOn(const TitleStrip::Hit& hit, QEvent::Type type, Qt::MouseButton button)
{
    using Kind = TitleStrip::Hit::Kind;
    switch (type) {
    case QEvent::MouseButtonPress:
        if (hit.kind == Kind::Title)
            onTitlePressed(hit.index, button);
        else if (hit.kind == Kind::Logo)
            onLogoPressed(button);
        else
            onStripPressed(button);
        break;
    case QEvent::MouseMove:
        m_bar.picDraw->setCursor(m_bar.DragActive           ? Qt::SizeAllCursor
                                 : hit.kind == Kind::Title ? handCursor()
                                                           : Qt::ArrowCursor);
        if (hit.kind == Kind::Title)
            onTitleHovered(hit.index);
        else if (hit.kind == Kind::Logo)
            onLogoHovered();
        else
            onStripHovered();
        break;
    case QEvent::MouseButtonRelease:
        if (hit.kind == Kind::Strip)
            onStripReleased();
        else
            onTitleOrLogoReleased();
        break;
    default: // a double click; on a title its first press has already opened the link
        if (hit.kind != Kind::Title)
            onStripDoubleClicked();
        break;
    }
}

// --- strip, titles and logos ---

// x from the bar's left edge, y from the screen's top, like the bar's own top.
QPoint BarPointer::pointerTwips() const
{
    return (platform::cursorPos() - m_bar.geometry().topLeft()) * TwipsPerPixel + QPoint(0, m_bar.barTop());
}

void BarPointer::wheelTurned(int angleDelta)
{
    constexpr int Notch = 120;
    m_wheelDelta += angleDelta;
    const int notches = m_wheelDelta / Notch;
    m_wheelDelta -= notches * Notch;
    const SettingSteps& speed = settingsteps::Speed;
    SettingsRecord edited = settings();
    edited.mfSpeed = speed.value(speed.step(edited.mfSpeed) + notches);
    if (edited.mfSpeed == settings().mfSpeed)
        return;
    if (settingsChanges().saveOrKeep(edited, {SettingKey::mfSpeed}) != SettingsWrite::SaveFailed
        || std::exchange(m_speedUnsavedSaid, true))
        return;
    seams::showMessage(saveFailedMessage() + QStringLiteral("\n\n")
                           + QCoreApplication::translate("BarPointer", "新的滚动速度在程序退出之前有效。"),
                       MessageIcon::Exclamation, QString(), &m_bar);
}

void BarPointer::onStripPressed(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton)
        m_state.FastScroll = true;
    else if (button == Qt::LeftButton)
        m_bar.DragActive = true;
    m_bar.DragOffset = pointerTwips().y() - m_bar.barTop();
}

void BarPointer::onStripHovered()
{
    if (m_bar.TitleHovered) {
        m_bar.resumeUnlessPaused();
        m_bar.dismissPopup();
    }
    if (m_bar.DragActive)
        m_bar.setBarTop(qint32(pointerTwips().y() - m_bar.DragOffset));
    UpdateHoverPanels();
}

void BarPointer::onStripReleased()
{
    m_state.FastScroll = false;
    m_bar.DragActive = false;
    m_bar.picDraw->setCursor(Qt::ArrowCursor);
}

void BarPointer::onStripDoubleClicked() { Q_EMIT closeRequested(); }

void BarPointer::onLogoPressed(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton)
        m_state.FastScroll = true;
}

void BarPointer::onLogoHovered() { m_bar.resumeUnlessPaused(); }

// Any release ends fast scrolling and a drag, whatever control got the press.
void BarPointer::onTitleOrLogoReleased()
{
    m_state.FastScroll = false;
    m_bar.DragActive = false;
}

void BarPointer::onTitlePressed(int index, Qt::MouseButton button)
{
    if (button == Qt::MiddleButton) {
        m_state.FastScroll = true;
        return;
    }
    // The fetch messages and the custom prompt carry no link of their own.
    if (m_bar.scroller().stripContent() == BarScroller::StripContent::Items)
        OpenItemLink(m_state, index);
}

void BarPointer::onTitleHovered(int index)
{
    m_bar.TitleHovered = true;
    UpdateHoverPanels();
    if (settings().mfMousestop)
        m_bar.setScrollInterval(0);
    // A fetch message's summary says why it is shown; the custom prompt has none.
    if (m_bar.scroller().stripContent() != BarScroller::StripContent::Prompt && settings().mfMouseDisp)
        Q_EMIT titleHovered(index, pointerTwips().x());
}

// --- panels ---

void BarPointer::onLeftPanelHovered()
{
    wakeWatcher();
    for (QLabel* button : {m_bar.ImgC, m_bar.ImgL, m_bar.ImgS, m_bar.ImgX})
        button->show();
}

void BarPointer::UpdateHoverPanels()
{
    wakeWatcher();
    const QPoint pointer = pointerTwips();
    if (pointer.x() - leftOf(m_bar.Pict2) > 0) {
        m_bar.ImgQ->show();
        m_bar.ImgH->show();
        m_bar.ImgZ->setVisible(!m_bar.isPaused());
        m_bar.ImgM->show();
        m_bar.Pict2->show();
    } else {
        m_bar.Pict2->hide();
    }
    if (pointer.x() > widthOf(m_bar.Pict1)) {
        for (QLabel* button : {m_bar.ImgC, m_bar.ImgL, m_bar.ImgS, m_bar.ImgX})
            button->hide();
    }
}

void BarPointer::LeaveBar()
{
    if (m_bar.TitleHovered) {
        m_bar.resumeUnlessPaused();
        m_bar.dismissPopup();
        Q_EMIT titlesLeft();
        m_bar.TitleHovered = false;
    }
    const TickerBar& f = m_bar;
    for (QLabel* button : {f.ImgQ, f.ImgH, f.ImgZ, f.ImgC, f.ImgM, f.ImgS, f.ImgX, f.ImgL})
        button->hide();
    m_bar.Pict2->hide();
}

// Tidies up once the pointer has left the bar (an edge counts as inside), and in click-through mode
// takes the pointer only near the two panels, letting it through to the windows below elsewhere.
// Outside click-through mode, once the pointer is away and all is tidied, the watcher sleeps until
// the pointer comes back: polling would only find the same again.
void BarPointer::onPointerTick()
{
    const QPoint pointer = pointerTwips();
    const bool away = pointer.y() < m_bar.barTop() || pointer.y() > m_bar.barTop() + m_bar.barHeight();
    if (away)
        LeaveBar();
    if (!m_clickThrough()) {
        if (away)
            m_bar.Timer3.setEnabled(false);
        return;
    }
    const bool onPanel = pointer.x() > leftOf(m_bar.Pict2) + 100 || pointer.x() < widthOf(m_bar.Pict1) - 100;
    if (pointer.y() > m_bar.barTop() && onPanel) {
        Q_EMIT clickThroughWanted(1);
    } else {
        Q_EMIT clickThroughWanted(0);
        LeaveBar();
    }
}

// --- buttons ---

void BarPointer::onPlayClicked()
{
    m_bar.ImgB->hide();
    m_bar.ImgZ->show();
    m_bar.setScrollInterval(10);
}

void BarPointer::onPauseClicked()
{
    m_bar.ImgZ->hide();
    m_bar.ImgB->show();
    m_bar.setScrollInterval(0);
}

void BarPointer::onMinimizeClicked() { Q_EMIT closeRequested(); }

void BarPointer::onPreviousPageClicked()
{
    if (BarScroller::calm()) {
        m_bar.scroller().stepCalmTitle(-1);
        m_bar.dismissPopup();
        return;
    }
    TitleStrip* picDraw = m_bar.picDraw;
    if (picDraw->stripLeft() + picDraw->Label1[0].Left >= 0)
        return;
    const qint32 page = screenWidthTwips() - widthOf(m_bar.Pict1);
    for (size_t i = 0; i < picDraw->Label1.size(); ++i) {
        picDraw->Label1[i].Left += page;
        if (i < picDraw->Label2.size())
            picDraw->Label2[i].Left += page;
        if (i < picDraw->imglogo.size())
            picDraw->imglogo[i].Left += page;
    }
    picDraw->update();
    m_bar.dismissPopup();
}

void BarPointer::onNextPageClicked()
{
    if (BarScroller::calm()) {
        m_bar.scroller().stepCalmTitle(1);
        m_bar.dismissPopup();
        return;
    }
    m_bar.picDraw->setStripLeft(m_bar.picDraw->stripLeft() - (screenWidthTwips() - widthOf(m_bar.Pict1)));
    m_bar.picDraw->update();
    m_bar.dismissPopup();
    m_bar.scroller().onScrollTick(); // a jump past the last title ends the pass at once
}

void BarPointer::onFeedEditorClicked() { Q_EMIT feedEditorRequested(); }

void BarPointer::onSettingsClicked() { Q_EMIT settingsRequested(); }

void BarPointer::onPreviousFeedClicked()
{
    BarState& bar = m_state;
    if (bar.NextFeedIndex <= 1)
        return;
    bar.NextFeedIndex = qint16(bar.NextFeedIndex - 2);
    m_bar.scroller().endCurrentPass();
    m_bar.dismissPopup();
}

void BarPointer::onNextFeedClicked()
{
    BarState& bar = m_state;
    if (bar.NextFeedIndex > feedLists().FeedUrls.size() - 1)
        bar.NextFeedIndex = 0;
    m_bar.scroller().endCurrentPass();
    m_bar.dismissPopup();
}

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
#include "core/TickTimer.h"
#include "ticker/TickerResources.h"
#include "ticker/TitleStrip.h"
#include "ticker/PointedBar.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <utility>

// --- event routing ---

BarPointer::BarPointer(PointedBar& bar, BarState& state, std::function<bool()> clickThrough, QObject* parent)
    : QObject(parent), m_bar(bar), m_state(state), m_clickThrough(std::move(clickThrough))
{
    watch();
}

void BarPointer::watch()
{
    using Button = PointedBar::Button;
    m_bar.watchPointer(this);
    const std::pair<Button, void (BarPointer::*)()> clicks[] = {
        {Button::Play, &BarPointer::onPlayClicked},         {Button::Pause, &BarPointer::onPauseClicked},
        {Button::Minimize, &BarPointer::onMinimizeClicked}, {Button::PreviousPage, &BarPointer::onPreviousPageClicked},
        {Button::NextPage, &BarPointer::onNextPageClicked}, {Button::FeedEditor, &BarPointer::onFeedEditorClicked},
        {Button::Settings, &BarPointer::onSettingsClicked}, {Button::PreviousFeed, &BarPointer::onPreviousFeedClicked},
        {Button::NextFeed, &BarPointer::onNextFeedClicked},
    };
    for (const auto& [button, click] : clicks)
        connect(&m_bar.button(button), &BarButton::clicked, this, click);
    // The keyboard and assistive technologies open a title as a left press on it does.
    connect(&m_bar.strip(), &TitleStrip::titleActivated, this,
            [this](int index) { onTitlePressed(index, Qt::LeftButton); });
    m_bar.barWindow().installEventFilter(this); // the pointer entering the bar wakes the watcher
    connect(&m_bar.pointerTimer(), &TickTimer::tick, this, &BarPointer::onPointerTick);
}

void BarPointer::wakeWatcher() { m_bar.pointerTimer().setEnabled(true); }

bool BarPointer::isWatching() const { return m_bar.pointerTimer().isEnabled(); }

bool BarPointer::eventFilter(QObject* watched, QEvent* event)
{
    // On any of the bar's controls, none of which scrolls, or on the bar itself.
    if (event->type() == QEvent::Wheel) {
        wheelTurned(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    if (watched == &m_bar.barWindow()) {
        if (event->type() == QEvent::Enter)
            wakeWatcher();
        return false;
    }
    const PointedBar::Area area = m_bar.areaOf(watched);
    if (area == PointedBar::Area::Strip)
        return stripEvent(event);
    if (event->type() == QEvent::MouseMove) {
        if (area == PointedBar::Area::FeedNamePanel)
            onLeftPanelHovered();
        else if (area == PointedBar::Area::ControlPanel)
            showPanelsNearPointer();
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
    const TitleStrip::Hit hit = m_pressed.value_or(m_bar.strip().hitTest(mouse->position().toPoint()));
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
        m_bar.strip().setCursor(m_dragging                    ? Qt::SizeAllCursor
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
    return (platform::cursorPos() - m_bar.barWindow().geometry().topLeft()) * TwipsPerPixel + QPoint(0, m_bar.barTop());
}

void BarPointer::wheelTurned(int angleDelta)
{
    constexpr int Notch = 120;
    m_wheelDelta += angleDelta;
    const int notches = m_wheelDelta / Notch;
    m_wheelDelta -= notches * Notch;
    const SettingSteps& speed = settingsteps::Speed;
    SettingsRecord edited = settings();
    edited.scrollSpeed = speed.value(speed.step(edited.scrollSpeed) + notches);
    if (edited.scrollSpeed == settings().scrollSpeed)
        return;
    if (settingsChanges().saveOrKeep(edited, {SettingKey::ScrollSpeed}) != SettingsWrite::SaveFailed
        || std::exchange(m_speedUnsavedSaid, true))
        return;
    seams::showMessage(saveFailedMessage() + QStringLiteral("\n\n")
                           + QCoreApplication::translate("BarPointer", "新的滚动速度在程序退出之前有效。"),
                       MessageIcon::Exclamation, QString(), &m_bar.barWindow());
}

void BarPointer::onStripPressed(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton)
        m_state.fastScroll = true;
    else if (button == Qt::LeftButton)
        m_dragging = true;
    m_dragOffset = pointerTwips().y() - m_bar.barTop();
}

void BarPointer::onStripHovered()
{
    if (m_bar.isTitleHovered()) {
        m_bar.resumeUnlessPaused();
        m_bar.dismissPopup();
    }
    if (m_dragging)
        m_bar.setBarTop(qint32(pointerTwips().y() - m_dragOffset));
    showPanelsNearPointer();
}

void BarPointer::onStripReleased()
{
    m_state.fastScroll = false;
    m_dragging = false;
    m_bar.strip().setCursor(Qt::ArrowCursor);
}

void BarPointer::onStripDoubleClicked() { Q_EMIT closeRequested(); }

void BarPointer::onLogoPressed(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton)
        m_state.fastScroll = true;
}

void BarPointer::onLogoHovered() { m_bar.resumeUnlessPaused(); }

// Any release ends fast scrolling and a drag, whatever control got the press.
void BarPointer::onTitleOrLogoReleased()
{
    m_state.fastScroll = false;
    m_dragging = false;
}

void BarPointer::onTitlePressed(int index, Qt::MouseButton button)
{
    if (button == Qt::MiddleButton) {
        m_state.fastScroll = true;
        return;
    }
    // The fetch messages and the custom prompt carry no link of their own.
    if (m_bar.scroller().stripContent() == BarScroller::StripContent::Items)
        openItemLink(m_state, index);
}

void BarPointer::onTitleHovered(int index)
{
    m_bar.setTitleHovered(true);
    showPanelsNearPointer();
    if (settings().pauseOnHover)
        m_bar.setScrollInterval(0);
    // A fetch message's summary says why it is shown; the custom prompt has none.
    if (m_bar.scroller().stripContent() != BarScroller::StripContent::Prompt && settings().summaryOnHover)
        Q_EMIT titleHovered(index, pointerTwips().x());
}

// --- panels ---

void BarPointer::onLeftPanelHovered()
{
    wakeWatcher();
    m_bar.showFeedNameButtons(true);
}

void BarPointer::showPanelsNearPointer()
{
    wakeWatcher();
    const QPoint pointer = pointerTwips();
    m_bar.showControlPanel(pointer.x() - m_bar.controlPanelLeft() > 0);
    if (pointer.x() > m_bar.feedNamePanelWidth())
        m_bar.showFeedNameButtons(false);
}

void BarPointer::onPointerLeft()
{
    if (m_bar.isTitleHovered()) {
        m_bar.resumeUnlessPaused();
        m_bar.dismissPopup();
        Q_EMIT titlesLeft();
        m_bar.setTitleHovered(false);
    }
    m_bar.hidePanelButtons();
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
        onPointerLeft();
    if (!m_clickThrough()) {
        if (away)
            m_bar.pointerTimer().setEnabled(false);
        return;
    }
    const bool onPanel = pointer.x() > m_bar.controlPanelLeft() + 100 || pointer.x() < m_bar.feedNamePanelWidth() - 100;
    if (pointer.y() > m_bar.barTop() && onPanel) {
        Q_EMIT clickThroughWanted(1);
    } else {
        Q_EMIT clickThroughWanted(0);
        onPointerLeft();
    }
}

// --- buttons ---

void BarPointer::onPlayClicked() { m_bar.play(); }

void BarPointer::onPauseClicked() { m_bar.pause(); }

void BarPointer::onMinimizeClicked() { Q_EMIT closeRequested(); }

void BarPointer::onPreviousPageClicked()
{
    if (BarScroller::calm()) {
        m_bar.scroller().stepCalmTitle(-1);
        m_bar.dismissPopup();
        return;
    }
    TitleStrip& strip = m_bar.strip();
    if (strip.stripLeft() + strip.titles[0].left >= 0)
        return;
    const qint32 page = screenWidthTwips() - m_bar.feedNamePanelWidth();
    for (size_t i = 0; i < strip.titles.size(); ++i) {
        strip.titles[i].left += page;
        if (i < strip.shadows.size())
            strip.shadows[i].left += page;
        if (i < strip.logos.size())
            strip.logos[i].left += page;
    }
    strip.update();
    m_bar.dismissPopup();
}

void BarPointer::onNextPageClicked()
{
    if (BarScroller::calm()) {
        m_bar.scroller().stepCalmTitle(1);
        m_bar.dismissPopup();
        return;
    }
    TitleStrip& strip = m_bar.strip();
    strip.setStripLeft(strip.stripLeft() - (screenWidthTwips() - m_bar.feedNamePanelWidth()));
    strip.update();
    m_bar.dismissPopup();
    m_bar.scroller().onScrollTick(); // a jump past the last title ends the pass at once
}

void BarPointer::onFeedEditorClicked() { Q_EMIT feedEditorRequested(); }

void BarPointer::onSettingsClicked() { Q_EMIT settingsRequested(); }

void BarPointer::onPreviousFeedClicked()
{
    if (m_state.nextFeedIndex <= 1)
        return;
    m_state.nextFeedIndex = qint16(m_state.nextFeedIndex - 2);
    m_bar.scroller().endCurrentPass();
    m_bar.dismissPopup();
}

void BarPointer::onNextFeedClicked()
{
    if (m_state.nextFeedIndex > feedLists().FeedUrls.size() - 1)
        m_state.nextFeedIndex = 0;
    m_bar.scroller().endCurrentPass();
    m_bar.dismissPopup();
}

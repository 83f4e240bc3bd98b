#include "ticker/BarKeyboard.h"

#include "platform/Platform.h"
#include "ticker/BarButton.h"
#include "ticker/TitleStrip.h"
#include "ticker/PointedBar.h"

#include <QFocusEvent>
#include <QKeyEvent>

BarKeyboard::BarKeyboard(PointedBar& bar, QObject* parent) : QObject(parent), m_bar(bar)
{
    m_bar.strip().setFocusPolicy(Qt::StrongFocus);
    m_bar.strip().installEventFilter(this);
    // A new pass keeps a framed title only while there is one at its place.
    connect(&m_bar.strip(), &TitleStrip::titlesChanged, this, [this] {
        const int framed = m_bar.strip().focusedTitle();
        if (framed >= m_bar.strip().titleCount())
            focusTitle(framed);
    });
}

void BarKeyboard::focusBar()
{
    platform::takeKeyboardFocus(&m_bar.barWindow());
    m_bar.strip().setFocus(Qt::OtherFocusReason);
    // The first title not yet past the bar's left edge, or the last one.
    const TitleStrip& strip = m_bar.strip();
    int first = 0;
    while (first + 1 < strip.titleCount() && strip.titleArea(size_t(first)).right() < 0)
        ++first;
    focusTitle(first);
}

void BarKeyboard::giveBack()
{
    leaveTitles();
    m_bar.strip().clearFocus();
    platform::returnKeyboardFocus(&m_bar.barWindow());
}

void BarKeyboard::focusTitle(int index)
{
    TitleStrip& strip = m_bar.strip();
    const int count = strip.titleCount();
    if (count == 0) {
        leaveTitles();
        return;
    }
    index = std::clamp(index, 0, count - 1);
    m_bar.setScrollInterval(0); // a title that moved away while it is read is no use
    if (strip.calmTitle() >= 0)
        strip.showCalmTitle(index, 1); // calm mode shows the framed title alone
    else
        bringIntoView(index);
    strip.setFocusedTitle(index);
    const QRect area = strip.titleArea(size_t(index));
    Q_EMIT titleFocused(index,
                        (strip.mapTo(&m_bar.barWindow(), area.topLeft()).x() + area.width() / 4) * TwipsPerPixel);
}

// A title not wholly in view is moved to a quarter of the strip's width from its left edge.
void BarKeyboard::bringIntoView(int index)
{
    TitleStrip& strip = m_bar.strip();
    const QRect area = strip.titleArea(size_t(index));
    if (area.left() >= 0 && area.right() < strip.width())
        return;
    strip.setStripLeft(strip.stripLeft() + (strip.width() / 4 - area.left()) * TwipsPerPixel);
    strip.update();
}

void BarKeyboard::leaveTitles()
{
    if (m_bar.strip().focusedTitle() < 0)
        return;
    m_bar.strip().setFocusedTitle(-1);
    m_bar.resumeUnlessPaused();
    m_bar.dismissPopup();
    Q_EMIT titlesLeft();
}

void BarKeyboard::togglePause()
{
    if (m_bar.isPaused())
        m_bar.button(PointedBar::Button::Play).click();
    else if (m_bar.scrollInterval() == 0) // standing still only for the framed title
        m_bar.resumeUnlessPaused();
    else
        m_bar.button(PointedBar::Button::Pause).click();
}

bool BarKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_bar.strip())
        return false;
    if (event->type() == QEvent::KeyPress)
        return keyPressed(static_cast<QKeyEvent*>(event)->key());
    // Another window took the keyboard: the titles let go, and the bar is keyboard-shy again.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
        giveBack();
    return false;
}

bool BarKeyboard::keyPressed(int key)
{
    const int framed = m_bar.strip().focusedTitle();
    switch (key) {
    case Qt::Key_Left:
        focusTitle(framed - 1);
        return true;
    case Qt::Key_Right:
        focusTitle(framed + 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (framed >= 0)
            m_bar.strip().activateTitle(framed);
        return true;
    case Qt::Key_Space:
        togglePause();
        return true;
    case Qt::Key_Escape:
        giveBack();
        return true;
    default:
        return false;
    }
}

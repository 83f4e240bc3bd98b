#include "ticker/Ticker.h"

#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "core/SettingsChanges.h"
#include "platform/Platform.h"
#include "ticker/BarKeyboard.h"
#include "ticker/BarPointer.h"
#include "ticker/BarScroller.h"
#include "ticker/SummaryPopup.h"
#include "ticker/TickerBar.h"
#include "ui/SettingFonts.h"

Ticker::Ticker()
{
    connect(&m_reloadTimer, &TickTimer::tick, this, [this] { onReloadFadeTick(m_reloadTimer); });
    connect(&m_hideTimer, &TickTimer::tick, this, &Ticker::onShowHideFadeTick);
    connect(&m_promptTimer, &TickTimer::tick, this, &Ticker::onCustomPromptTick);
    connect(&m_screens, &ScreenWatch::changed, this, &Ticker::redockBar);
    connect(&settingsChanges(), &SettingsChanges::changed, this, [this](SettingKey key) {
        if (key == SettingKey::ScreenName)
            redockBar();
    });
    // Ctrl+Alt+N gives the bar the keyboard from anywhere, as the tray's entry does.
    platform::watchGlobalKey(this, 'N', [this] { focusBar(); });
}

void Ticker::redockBar()
{
    if (!m_bar)
        return;
    m_state.summaryActive = false;
    endPopupHidden(*m_bar, true);
    unloadPopup();
    m_bar->redock();
}

Ticker::~Ticker()
{
    delete m_popup.data();
    delete m_pointer.data(); // before the bar it watches
    delete m_keyboard.data();
    delete m_bar.data();
}

// --- windows ---

TickerBar* Ticker::loadedBar() const { return m_bar; }

// A freshly loaded bar is meant to be visible, whether it fades in or not; the tray's show/hide
// and its caption read this.
TickerBar& Ticker::loadBar()
{
    if (!m_bar) {
        m_bar = new TickerBar(m_state);
        m_pointer = new BarPointer(*m_bar, m_state, [this] { return clickThroughChecked(); }, this);
        m_keyboard = new BarKeyboard(*m_bar, this);
        connectBar(*m_bar);
        m_bar->load();
        setTickerShown(true);
        Q_EMIT trayHostRequested();
    }
    return *m_bar;
}

// What the bar, its scroller and its pointer ask of the windows around them.
void Ticker::connectBar(TickerBar& bar)
{
    connect(&bar, &TickerBar::closeRequested, this, &Ticker::unloadBar);
    connect(&bar, &TickerBar::fadeTick, this, [this, &bar] { onBarFadeTick(bar); });
    connect(&bar, &TickerBar::popupFadeTick, this, [this, &bar] { onPopupFadeTick(bar); });
    connect(&bar.scroller(), &BarScroller::closeRequested, this, [this] {
        unloadBar(); // a close by round or time count takes the popup along, fading out or not
        unloadPopup();
    });
    connect(m_pointer, &BarPointer::closeRequested, this, &Ticker::unloadBar);
    connect(m_pointer, &BarPointer::titleHovered, this, &Ticker::hoverTitle);
    connect(m_pointer, &BarPointer::titlesLeft, this, &Ticker::clearPopup);
    connect(m_pointer, &BarPointer::clickThroughWanted, this, &Ticker::setClickThrough);
    connect(m_pointer, &BarPointer::feedEditorRequested, this, &Ticker::feedEditorRequested);
    connect(m_pointer, &BarPointer::settingsRequested, this, &Ticker::settingsRequested);
    connect(m_keyboard, &BarKeyboard::titleFocused, this, &Ticker::hoverTitle);
    connect(m_keyboard, &BarKeyboard::titlesLeft, this, &Ticker::clearPopup);
}

void Ticker::loadBarHidden()
{
    loadBar();
    setTickerShown(false);
}

void Ticker::showBar()
{
    loadBar().show();
    setTickerShown(true);
}

void Ticker::setTickerShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged(shown);
}

void Ticker::unloadBar()
{
    if (!m_bar)
        return;
    m_bar->reserveScreenEdge(false);
    state().CustomPromptActive = false;
    setTickerShown(false);
    if (settings().barFades && !m_state.tickerFadedOut) {
        m_bar->setFading(true);
        return;
    }
    m_bar->scroller().abortFetch();
    TickerBar* closing = m_bar;
    m_bar = nullptr;
    m_pointer->deleteLater(); // deleted before the bar, whose deletion is posted after it
    m_keyboard->deleteLater();
    closing->hide();
    closing->deleteLater();
}

BarPointer* Ticker::loadedPointer() const { return m_bar ? m_pointer.data() : nullptr; }

BarKeyboard* Ticker::loadedKeyboard() const { return m_bar ? m_keyboard.data() : nullptr; }

void Ticker::focusBar()
{
    if (!m_bar || !m_shown)
        showBar();
    m_keyboard->focusBar();
}

SummaryPopup* Ticker::loadedPopup() const { return m_popup; }

SummaryPopup& Ticker::loadPopup()
{
    if (!m_popup) {
        m_popup = new SummaryPopup(m_state);
        m_popup->applySettings();
    }
    return *m_popup;
}

void Ticker::unloadPopup()
{
    if (!m_popup)
        return;
    SummaryPopup* closing = m_popup;
    m_popup = nullptr;
    closing->hide();
    closing->deleteLater();
}

// --- click-through ---

void Ticker::setClickThroughSource(std::function<bool()> source) { m_clickThroughSource = std::move(source); }

bool Ticker::clickThroughChecked() const { return m_clickThroughSource && m_clickThroughSource(); }

void Ticker::setClickThrough(qint16 mode)
{
    if (!m_bar || (mode != 0 && mode != 1))
        return;
    platform::setInputTransparent(m_bar, mode == 0);
    if (mode == 0)
        m_pointer->wakeWatcher(); // the bar gets no pointer events now; the watcher must look
}

// --- the bar's fades ---

void Ticker::onBarFadeTick(TickerBar& bar)
{
    const qint16 full = settings().barOpacity;
    if (m_shown) {
        m_state.tickerAlpha = qint16(m_state.tickerAlpha + 10);
        if (m_state.tickerAlpha >= full) {
            m_state.tickerAlpha = full;
            m_state.tickerFadedOut = false;
            bar.setFading(false);
        }
        platform::setWindowOpacity(&bar, m_state.tickerAlpha);
        return;
    }
    m_state.tickerAlpha = qint16(m_state.tickerAlpha - 10);
    if (m_state.tickerAlpha > 0) {
        platform::setWindowOpacity(&bar, m_state.tickerAlpha);
        return;
    }
    m_state.tickerAlpha = 0;
    m_state.tickerFadedOut = true;
    unloadPopup();
    unloadBar();
    platform::trimWorkingSet();
}

// Applies tickerAlpha to the bar, if it is loaded.
void Ticker::applyBarAlpha()
{
    if (m_bar)
        platform::setWindowOpacity(m_bar, m_state.tickerAlpha);
}

// The end of a fade-out: the popup and the bar go.
void Ticker::unloadFadedBar()
{
    m_state.tickerAlpha = 0;
    m_state.tickerFadedOut = true;
    unloadPopup();
    unloadBar();
}

void Ticker::onShowHideFadeTick()
{
    if (m_shown) {
        showBar();
        m_hideTimer.setEnabled(false);
        return;
    }
    m_state.tickerAlpha = qint16(m_state.tickerAlpha - 10);
    if (m_state.tickerAlpha > 0) {
        applyBarAlpha();
        return;
    }
    unloadFadedBar();
    m_hideTimer.setEnabled(false);
}

void Ticker::onReloadFadeTick(TickTimer& timer)
{
    if (!settings().barFades) {
        timer.setEnabled(false);
        unloadPopup(); // it comes back at the next hover in the new colours and fonts, as after a fade
        unloadBar();
        showBar();
        return;
    }
    if (m_state.tickerAlpha <= 0) {
        showBar();
        timer.setEnabled(false);
        return;
    }
    m_state.tickerAlpha = qint16(m_state.tickerAlpha - 10);
    if (m_bar)
        m_bar->setFading(false); // a fade-in still running must not work against this one
    if (m_state.tickerAlpha <= 0)
        unloadFadedBar();
    else
        applyBarAlpha();
}

void Ticker::onCustomPromptTick()
{
    state().CustomPromptActive = true;
    onReloadFadeTick(m_promptTimer);
    // The reload's own close of the bar ends the prompt mode, as every close does; the fresh bar must
    // show the prompt all the same.
    state().CustomPromptActive = true;
}

// --- the summary popup's fade ---

void Ticker::onPopupFadeTick(TickerBar& bar)
{
    if (settings().summaryFades)
        popupFadeStep(bar);
    else
        switchPopupAtOnce(bar);
}

// The popup has gone: its text emptied, the bar back on top of it, the titles free to be hovered.
void Ticker::endPopupHidden(TickerBar& bar, bool parkTails)
{
    if (m_popup) {
        m_popup->hide();
        m_popup->clearSummary();
        m_popup->releaseBackground();
        if (parkTails)
            m_popup->parkTails();
    }
    if (settings().alwaysOnTop)
        platform::setDockStaysOnTop(&bar, true);
    bar.setTitleHovered(false);
    bar.setPopupFading(false);
}

void Ticker::popupFadeStep(TickerBar& bar)
{
    const qint16 full = settings().summaryOpacity;
    if (m_state.summaryActive) {
        SummaryPopup& popup = loadPopup();
        m_state.summaryAlpha = qint16(m_state.summaryAlpha + 30);
        if (m_state.summaryAlpha >= full) {
            m_state.summaryAlpha = full;
            bar.setPopupFading(false);
        }
        // The opacity goes first, so that the popup never shows at the one it had before.
        platform::setWindowOpacity(&popup, m_state.summaryAlpha);
        popup.show();
        return;
    }
    m_state.summaryAlpha = qint16(m_state.summaryAlpha - 30);
    if (m_state.summaryAlpha > 0) {
        platform::setWindowOpacity(m_popup, m_state.summaryAlpha);
        return;
    }
    m_state.summaryAlpha = 0;
    endPopupHidden(bar, false);
}

void Ticker::switchPopupAtOnce(TickerBar& bar)
{
    if (!m_state.summaryActive) {
        endPopupHidden(bar, true);
        return;
    }
    bar.setPopupFading(false);
    SummaryPopup& popup = loadPopup();
    const qint16 full = settings().summaryOpacity;
    if (full == 255) {
        popup.show(); // the colour key is cut from what the shown popup renders
        applyPopupColorKey();
        return;
    }
    platform::setWindowOpacity(&popup, full);
    popup.show();
}

void Ticker::applyPopupColorKey()
{
    if (!m_popup)
        return;
    // A colour key leaves no room for translucency: whatever opacity a fade left goes.
    platform::setWindowOpacity(m_popup, 255);
    platform::applyMagentaColorKey(m_popup);
}

void Ticker::hoverTitle(int index, qint32 pointerX)
{
    if (!m_bar)
        return;
    const std::optional<QString> summary = m_bar->titleSummary(index);
    if (!summary || !loadPopup().prepare(m_bar->popupAnchor(), index, *summary, pointerX))
        return;
    m_state.summaryActive = true;
    m_bar->setPopupFading(true);
}

void Ticker::clearPopup()
{
    if (!m_popup)
        return;
    m_popup->clearSummary();
    m_popup->parkTails();
}

SettingsWrite Ticker::setAlwaysOnTop(bool on)
{
    SettingsRecord edited = settings();
    edited.alwaysOnTop = on;
    const SettingsWrite written = settingsChanges().saveOrKeep(edited, {SettingKey::AlwaysOnTop});
    if (!on)
        unloadBar(); // it comes back without the topmost placement
    else if (m_bar)
        platform::setDockStaysOnTop(m_bar, true);
    return written;
}

void Ticker::previewColours(const BarColours& colours)
{
    m_state.preview = colours;
    m_reloadTimer.setEnabled(true); // the bar is the preview
}

void Ticker::endPreview()
{
    if (!m_state.preview)
        return;
    m_state.preview.reset();
    m_reloadTimer.setEnabled(true);
}

void Ticker::restartWithSettings()
{
    m_state.preview.reset();
    m_state.tickerAlpha = settings().barOpacity;
    m_reloadTimer.setEnabled(true);
    if (m_bar)
        m_bar->paintTopLine(settings().barGradientStart);
}

void Ticker::changePopupPicture(const QString& path)
{
    SummaryPopup& popup = loadPopup();
    popup.showBackground(path);
}

QFont Ticker::summaryFont() const { return m_popup ? m_popup->summaryFont() : descriptionFont(); }

qint32 Ticker::summaryColor() const
{
    if (!m_popup)
        return settingColor(settings().summaryTextColor);
    return bgrFromColor(m_popup->summaryColor());
}

#pragma once

#include "core/SettingsFile.h"
#include "core/TickTimer.h"
#include "ticker/BarState.h"
#include "ticker/ScreenWatch.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QtGlobal>
#include <functional>

class BarKeyboard;
class BarPointer;
class SummaryPopup;
class TickerBar;

// The one owner of the ticker: it loads, shows and unloads the bar and its summary popup, keeps what
// the bar remembers across its unloads, watches the bar's pointer and runs the fades on its windows'
// timers. The application owns it and hands it by reference to the tray, the settings dialog and the
// feed editor, so every part of the program sees the same bar. Nothing else writes the bar's state.
class Ticker : public QObject {
    Q_OBJECT
public:
    Ticker();
    // Frees the windows still loaded.
    ~Ticker() override;

    // --- windows ---
    // The loaded bar, or nullptr.
    TickerBar* loadedBar() const;
    // The bar, loading it (its load step runs) when it is not loaded.
    TickerBar& loadBar();
    // Loads the bar without showing it: the bar is not meant to be visible.
    void loadBarHidden();
    // Loads the bar when needed and shows it.
    void showBar();
    // A close request for the bar. It gives the screen edge back and, when the bar fades, turns into
    // a fade-out that unloads the bar when it ends; otherwise the bar is unloaded now (and deleted
    // once control returns to the event loop). Either way the custom prompt mode ends, so that the
    // prompt shows once per prompt time.
    void unloadBar();
    // What watches the loaded bar's pointer, or nullptr.
    BarPointer* loadedPointer() const;
    // What takes the loaded bar's keys, or nullptr.
    BarKeyboard* loadedKeyboard() const;
    // Shows the bar when it is hidden and gives it the keyboard (BarKeyboard).
    void focusBar();

    // The bar is meant to be visible: the direction of its fades and the tray's show/hide caption.
    bool tickerShown() const { return m_shown; }
    void setTickerShown(bool shown);
    // The tray's show/hide: the bar is meant to be visible when it was not and the other way round;
    // the show/hide fade (onShowHideFadeTick) takes it there.
    void toggleShown()
    {
        setTickerShown(!m_shown);
        m_hideTimer.setEnabled(true);
    }
    // The schedule's custom prompt: the bar is reloaded to scroll it (onCustomPromptTick).
    void showCustomPrompt() { m_promptTimer.setEnabled(true); }
    // The summary popup, loaded on the first hover and unloaded with the bar.
    SummaryPopup* loadedPopup() const;
    SummaryPopup& loadPopup();
    // Hides the popup and frees it once control returns to the event loop; nothing when it is not loaded.
    void unloadPopup();

    // What the bar keeps across its unloads and reloads.
    BarState& barState() { return m_state; }

    // --- the summary popup ---
    // The pointer rests on title index of the loaded bar at pointerX (screen twips): the popup takes
    // its summary and is faded in.
    void hoverTitle(int index, qint32 pointerX);
    // The pointer left the titles: the popup gives up its summary and parks its tails.
    void clearPopup();

    // --- always on top ---
    // Stores the setting (alwaysOnTop) and puts the loaded bar on top at once; turned off, the bar is
    // closed and comes back without the topmost placement. Whether config.xml keeps it: when not,
    // it holds for this run only.
    SettingsWrite setAlwaysOnTop(bool on);

    // --- click-through ---
    // Its only record is the check mark of the tray menu's entry, which installs the source; until
    // then the mode is off.
    void setClickThroughSource(std::function<bool()> source);
    bool clickThroughChecked() const;
    // On the loaded bar: mode 0 lets every pointer action through to the windows below, mode 1 takes
    // the pointer again; other modes, or no loaded bar, do nothing.
    void setClickThrough(qint16 mode);

    // --- fades (they step tickerAlpha and summaryAlpha and stop by disabling their own timer) ---
    // One tick of the bar's own fade (TickerBar::fadeTick): towards barOpacity while shown, towards 0
    // otherwise; at 0 the bar is unloaded and freed memory is given back to the system.
    void onBarFadeTick(TickerBar& bar);
    // One tick of the summary popup's fade (TickerBar::popupFadeTick): shows the popup while summaryActive,
    // hides it otherwise, stepping summaryAlpha by 30 when the popup fades (summaryFades), at once when not.
    void onPopupFadeTick(TickerBar& bar);
    // One tick of the show/hide fade (hideTimer): shows the bar while shown, otherwise fades it out
    // by 10 a tick and unloads it at 0.
    void onShowHideFadeTick();
    // The restart of the bar (reloadTimer): fades the bar out from tickerAlpha, holding off the bar's
    // own fade, unloads it at 0 and shows it afresh on the next tick; without fading it reloads the
    // bar at once. It always ends with the bar shown.
    void onReloadFadeTick(TickTimer& timer);
    // One tick of the custom prompt's reload (promptTimer): onReloadFadeTick with CustomPromptActive set,
    // so the fresh bar scrolls the prompt.
    void onCustomPromptTick();
    // Shows the loaded popup fully opaque with its magenta pixels cut out; nothing when it is not loaded.
    void applyPopupColorKey();

    // The timer of onReloadFadeTick; it outlives the settings dialog, since a restart started by Save runs
    // on after the dialog closed.
    TickTimer& reloadTimer() { return m_reloadTimer; }
    // The timers of onShowHideFadeTick and onCustomPromptTick: running while their fade is.
    const TickTimer& hideTimer() const { return m_hideTimer; }
    const TickTimer& promptTimer() const { return m_promptTimer; }

    // --- what the settings dialog asks ---
    // Restarts the bar in a colour scheme that is not applied yet; the settings keep theirs.
    void previewColours(const BarColours& colours);
    // Drops a preview and, if there was one, restarts the bar in the settings' colours.
    void endPreview();
    // Restarts the bar after Apply or Save, fading out from the new opacity barOpacity; the loaded bar's
    // top line takes barGradientStart at once. A preview ends: the settings hold the colours now.
    void restartWithSettings();
    // Loads the popup when needed and shows the picture file behind its text.
    void changePopupPicture(const QString& path);
    // What the summary is shown in: the loaded popup's font and colour (0x00BBGGRR), otherwise the
    // settings'.
    QFont summaryFont() const;
    qint32 summaryColor() const;

Q_SIGNALS:
    void shownChanged(bool shown);
    // What the bar asks of the windows above it, which live in libraries that build on this one.
    void feedEditorRequested();
    void settingsRequested();
    // The bar's load step loads the tray host (once; later loads find it there).
    void trayHostRequested();

private:
    void connectBar(TickerBar& bar);
    // The desktop's screens changed, or the monitor chosen for the bar: the loaded bar re-docks and
    // a summary popup goes (the next hover places it on the bar's screen as it is now).
    void redockBar();
    void applyBarAlpha();
    void unloadFadedBar();
    void popupFadeStep(TickerBar& bar);
    void switchPopupAtOnce(TickerBar& bar);
    void endPopupHidden(TickerBar& bar, bool parkTails);

    QPointer<TickerBar> m_bar;
    QPointer<BarPointer> m_pointer;
    QPointer<BarKeyboard> m_keyboard;
    QPointer<SummaryPopup> m_popup;
    BarState m_state;
    bool m_shown = false;
    std::function<bool()> m_clickThroughSource;
    TickTimer m_reloadTimer{10, false};
    TickTimer m_hideTimer{10, false};
    TickTimer m_promptTimer{10, false};
    ScreenWatch m_screens;
};

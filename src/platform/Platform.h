#pragma once

#include "platform/NativeInterface.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class QImage;
class QObject;
class QRegion;
class QScreen;
class QWidget;

// The thin layer between the program and the desktop: the window effects and docking of the
// NativeInterface in use (X11, or the Wayland layer shell), the desktop's link handler, the XDG
// autostart list, message boxes and the process. Nothing else includes X11 or Wayland.
namespace platform {

// --- window effects (on a top-level widget; the flags leave a widget without a native window alone,
// its opacity is kept for when it gets one) ---

// Whole-window opacity, 0 (invisible) to 255 (opaque); values outside are clamped.
void setWindowOpacity(QWidget* window, int alpha);
// Makes every magenta (255, 0, 255) pixel of the window's current rendering transparent to both
// sight and pointer, by shaping the window; the rest stays opaque.
void applyMagentaColorKey(QWidget* window);
// The part of image that the colour key keeps: every pixel that is not magenta.
QRegion magentaKeyRegion(const QImage& image);
// Lets pointer input pass through the window to the windows below it (on), or takes it again (off).
void setInputTransparent(QWidget* window, bool on);
// Keeps the window above all others (on), or lets it be stacked normally (off).
void setStaysOnTop(QWidget* window, bool on);
// A window that never takes the keyboard on its own (a dock) takes it now, on the user's word, and
// remembers which window had it; returnKeyboardFocus makes the window keyboard-shy again and, while
// it still holds the keyboard, gives it back to that window if it is still there.
void takeKeyboardFocus(QWidget* window);
void returnKeyboardFocus(QWidget* window);
// Runs action whenever Ctrl+Alt+letter is pressed, wherever the keyboard is, while owner lives. False
// where the desktop offers no such chord (not X11) or another program holds it.
bool watchGlobalKey(QObject* owner, char letter, std::function<void()> action);

// --- docking at a screen edge (on X11: EWMH dock windows and struts; on the layer shell: a layer
// surface with an exclusive zone; elsewhere only Qt flags) ---

// Makes a frameless top-level a dock: no taskbar or pager entry, on every desktop, never takes the
// keyboard focus, left undecorated and where Qt puts it. Call before the window is first shown.
// Window managers keep docks above ordinary windows unless setDockStaysOnTop turns that off.
void prepareDockWindow(QWidget* window);
// Keeps a dock above every ordinary window (on), or lets a raised ordinary window cover it (off); either
// way it keeps its reservation, its place on every desktop and its absence from the taskbar. A dock is
// kept below only when marked so (_NET_WM_STATE_BELOW): openbox then stacks it with ordinary windows.
void setDockStaysOnTop(QWidget* dock, bool on);

// Keeps other windows out of the strip between the bar and the given edge of the screen, as wide as
// the bar; barGeometryPx is the bar's geometry in logical pixels. On a dock window that is not shown
// yet the reservation is written when it is shown; on a shown one at once. Rewriting it replaces the
// earlier one.
// A strut counts from the edge of the whole X screen (EWMH), not of a monitor: where another monitor
// lies between the bar's monitor and that edge (monitors stacked one above the other), the strip would
// cover that monitor too, so nothing is reserved there; the bar stays docked above other windows.
void reserveScreenEdge(QWidget* window, ScreenEdge edge, QRect barGeometryPx);
// Gives the reserved strip back at once.
void releaseScreenEdge(QWidget* window);
// The height in logical pixels of the panels reserved at the bottom of screen (by default the screen
// of excluding, or the primary one), excluding's own reservation not counted; nullopt when it cannot
// be known.
std::optional<int> bottomPanelHeight(const QWidget* excluding, const QScreen* screen = nullptr);

// --- keyboard ---

// Returns keyAscii when it is one of the allowed characters (compared without regard to case) or a
// backspace (8) while allowBackspace is set; otherwise sounds the beep and returns 0.
int FilterKeyAscii(int keyAscii, const QString& allowedCharacters, bool allowBackspace);

// --- the autostart list: one XDG autostart entry per value name, its Exec line being the data ---

// Reads the data of the entry valueName into text. False and empty text when there is none (an entry
// the desktop marked Hidden counts as none).
bool ReadRegistryString(const QString& valueName, QString& text);
// Creates or replaces the entry (and the autostart folder when it is missing). False on failure.
bool WriteRegistryString(const QString& valueName, const QString& text);
// Removes the entry; a missing entry is not an error. False when it is there and stays.
bool DeleteRegistryValue(const QString& valueName);
// The autostart folder: $XDG_CONFIG_HOME/autostart, or ~/.config/autostart.
QString autostartFolder();
// An Exec command line that starts program with arguments: the path is quoted and escaped as desktop
// entries want it (it may hold spaces, quotes, '$', '%' ...).
QString autostartCommand(const QString& program, const QString& arguments);

// --- links ---

// Hands an absolute http or https link to the desktop's browser. Anything else (other schemes,
// local paths, empty or malformed text) is ignored and false is returned. Under a test's
// seams::setLinkOpener the link goes to the recorder instead.
bool openLink(const QString& link);

// Shows a local folder in the desktop's file manager (a test's seams::setLinkOpener gets its file:
// URL instead).
void openFolder(const QString& path);

// --- pointer ---

// The pointer position in logical screen pixels, or where a test's seams::setCursorSource puts it.
QPoint cursorPos();

// --- process ---

// Chooses how the bar docks and how Qt talks to the display; call before the QApplication exists.
// On a Wayland compositor that offers the layer shell, the bar and its popup are layer surfaces
// (nativeInterface() becomes the Wayland one) and Qt runs on its wayland platform (xcb where that is
// missing). Otherwise the bar docks through X11 (EWMH struts, also under XWayland) when an X server
// is reachable; with neither, Qt's wayland platform shows the bar as an ordinary window and
// reportDisplayChoice says so. QUORVALEN_DOCK=x11 or QUORVALEN_DOCK=layer-shell forces a path; a
// QT_QPA_PLATFORM the user set is kept, and one other than wayland (xcb) means the X11 path too. Qt's repaints go to the X server without shared memory: where
// the strip scrolls by repaints (under the control panel, or where the server keeps no picture of it)
// it repaints a one-pixel column some fifty times a second, and waiting for each shared-memory
// completion cost more than twice the CPU (program and X server together) of sending the column
// itself. The strip's picture, uploaded seldom and in bulk, does go through shared memory
// (ServerPicture).
void configureDisplayConnection();
// Tells the user, once the application exists, when the desktop offers no way to dock the bar.
void reportDisplayChoice();

// Installs the desktop's message boxes and questions (QMessageBox) and process end into the core seams.
void installDesktopServices();
// True when this is the only running instance for key (the settings folder) for this user; the
// lock is held until the process ends, and only while it runs.
bool acquireSingleInstanceLock(const QString& key);
// The file that lock is taken on.
QString singleInstanceLockPath(const QString& key);
// The instance holding the lock for key hears of every later launch (see tellRunningInstance): it
// calls launched, for as long as owner lives.
void listenForLaunches(const QString& key, QObject* owner, std::function<void()> launched);
// Tells the instance holding the lock for key that the program was launched again; false when none
// listens.
bool tellRunningInstance(const QString& key);
// Gives freed heap memory back to the system (after the bar has faded out).
void trimWorkingSet();
// Has every large buffer (128 KiB and more) taken from the system and given back the moment it is
// freed. Qt's network thread grows one buffer a byte at a time to tens of MiB while a server streams
// headers that never end; by default the allocator then keeps such buffers in its heap after their
// first release, and the program's memory stays that much larger after every fetch cut at its header
// deadline. Call first thing in main.
void returnLargeBuffersAtOnce();

} // namespace platform

#pragma once

#include <QDateTime>
#include <QPoint>
#include <QString>
#include <functional>

class QObject;

// Services that reach outside the program: message boxes and questions, ending the process, the
// program's folders, the clock, the random source, the browser, the pointer and the update server.
// Every seam of the program is here, so that one reset returns them all to the real services. The
// desktop build installs the real handlers at start-up
// (platform::installDesktopServices); tests install recorders and fixed values instead.

enum class MessageIcon { Information, Exclamation, Stop, Question };

namespace seams {

// The program's title, used when a message box is shown without a title of its own.
inline const QString ProgramTitle = QStringLiteral("quorvalen");

// owner is the window that raises the box (null: whichever window is active), so that the box stays
// above it, also when that window is kept on top.
using MessageBoxHandler =
    std::function<void(const QString& text, MessageIcon icon, const QString& title, QObject* owner)>;
void setMessageBoxHandler(MessageBoxHandler handler);
// Shows a modal message box; an empty title stands for ProgramTitle.
void showMessage(const QString& text, MessageIcon icon, const QString& title = QString(), QObject* owner = nullptr);
// Shows a warning in a message box, and writes it to standard error as well.
void showWarning(const QString& text);
// Shows a message in a box that waits for nobody: the program goes on meanwhile. Without a handler
// of its own it goes where showMessage goes.
void setNoticeHandler(MessageBoxHandler handler);
void showNotice(const QString& text, MessageIcon icon);

using QuestionHandler = std::function<bool(const QString& text, const QString& title, QObject* owner)>;
void setQuestionHandler(QuestionHandler handler);
// Asks a yes/no question in a modal box raised by owner, as showMessage does; true for yes.
bool askYesNo(const QString& text, const QString& title, QObject* owner = nullptr);

using ProcessEndHandler = std::function<void(int exitCode)>;
void setProcessEndHandler(ProcessEndHandler handler);
// Ends the process. Under a test recorder it returns, so callers stop their own work after it.
void endProcess(int exitCode);

// Where the program's files live. The settings folder holds the user's config.xml and rss.xml; the
// data folder the shipped files (logo/, BackPic/, the first config.xml and rss.xml). The executable
// is what autostart starts.
struct Folders {
    QString settings;
    QString data;
    QString executable;
};
void setFolders(const Folders& folders);
// Portable layout: everything in one program folder, the executable "quorvalen" included.
void setProgramFolder(const QString& folder);
QString settingsFolder();
QString dataFolder();
QString executablePath();
// The folders joined with a relative path such as "config.xml" or "BackPic/BackPic 0.jpg".
QString settingsFile(const QString& relativePath);
QString dataFile(const QString& relativePath);
// A picture path from the settings: an absolute path as it is; a relative one in the settings folder
// when the user put a picture there, otherwise in the data folder. The shipped "BackPic 0.jpg" is the
// first picture of the BackPic folder; a BackPic "….bmp" that is not there is read as the "….png".
QString picturePath(const QString& path);
// The inverse, for storing a picture the user chose: a picture inside the settings or the data folder
// becomes relative to it, so that the program's folder can move; any other path stays as it is.
QString storedPicturePath(const QString& path);

using Clock = std::function<QDateTime()>;
void setClock(Clock clock);
QDateTime now();

// A number in [0, 1), like a BASIC Rnd.
using RandomSource = std::function<double()>;
void setRandomSource(RandomSource source);
double randomUnit();

// Tests record the links the program opens instead of starting a browser; empty: the desktop's
// browser (see platform::openLink).
using LinkOpener = std::function<void(const QString& url)>;
void setLinkOpener(LinkOpener opener);
const LinkOpener& linkOpener();

// Tests place the pointer; empty: where it really is (see platform::cursorPosition).
using CursorSource = std::function<QPoint()>;
void setCursorSource(CursorSource source);
const CursorSource& cursorSource();

// The base address of the maker's update server; tests point it at a local one. Empty restores ours.
void setUpdateServer(const QString& base);
QString updateServer();

// Tests drive the window timers by calling their tick handlers: the timers then never tick on their own.
void setManualTimers(bool manual);
bool manualTimers();

// Tests have the bar's picture go to the X server in plain requests, as where the server cannot share
// memory with the program (platform::ServerPicture).
void setSharedMemoryUploads(bool allowed);
bool sharedMemoryUploads();

// Whether the desktop shows a notification area for the tray icon; the platform layer installs the
// real check, and until then (tests) there is one.
using TrayCheck = std::function<bool()>;
void setTrayCheck(TrayCheck check);
bool trayAvailable();

// Back to the defaults: stderr messages, "no" to every question, std::exit, the executable's folder
// as the portable program folder, the system clock, a generator seeded from the clock, the desktop's
// browser, the real pointer, our update server, timers that tick, shared-memory uploads and a notification area.
void reset();

} // namespace seams

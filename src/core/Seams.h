#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class QObject;

// Services that reach outside the program: message boxes, ending the process, the program folder,
// the clock and the random source. The desktop build installs the real handlers at start-up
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

using ProcessEndHandler = std::function<void(int exitCode)>;
void setProcessEndHandler(ProcessEndHandler handler);
// Ends the process. Under a test recorder it returns, so callers stop their own work after it.
void endProcess(int exitCode);

// The folder of the running program, where config.xml, rss.xml, logo/ and BackPic/ live.
QString programFolder();
void setProgramFolder(const QString& folder);
// programFolder() joined with a relative path such as "config.xml" or "BackPic/BackPic 0.jpg".
QString programFile(const QString& relativePath);

using Clock = std::function<QDateTime()>;
void setClock(Clock clock);
QDateTime now();

// A number in [0, 1), like a BASIC Rnd.
using RandomSource = std::function<double()>;
void setRandomSource(RandomSource source);
double randomUnit();

// Back to the defaults: stderr messages, std::exit, the executable's folder, the system clock and
// a generator seeded from the clock.
void reset();

} // namespace seams

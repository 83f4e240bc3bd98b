/*
 * Keeps every service that reaches outside the program in one function-local Services object. Each
 * member is a std::function or a value whose default works without a desktop. Each setter replaces
 * one member and each accessor reads or calls it, so tests can swap any seam and reset restores
 * all of them in one assignment. The folder accessors fall back to the executable's folder while a
 * folder is empty. The picture helpers convert picture paths between stored and resolved form
 * against the settings and data folders.
 */
#include "core/Seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>

namespace seams {
namespace {

// The default handler writes "title: text" to standard error and ignores the icon and the owner.
void printMessage(const QString& text, MessageIcon, const QString& title, QObject*)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title), qUtf8Printable(text));
}

// The update server base used until one is set, and again whenever setUpdateServer receives an
// empty string.
const QString OurUpdateServer = QStringLiteral("http://update.quorvalen.invalid");

struct Services {
    MessageBoxHandler messageBox = printMessage;
    // Empty by default, so showNotice falls back to messageBox.
    MessageBoxHandler notice;
    // The default answer is no, after the question has been printed.
    QuestionHandler question = [](const QString& text, const QString& title, QObject*) {
        printMessage(text, MessageIcon::Question, title, nullptr);
        return false;
    };
    ProcessEndHandler processEnd = [](int code) { std::exit(code); };
    Folders folders;
    Clock clock = [] { return QDateTime::currentDateTime(); };
    RandomSource random = [] { return QRandomGenerator::global()->generateDouble(); };
    // linkOpener and cursorSource start empty. Callers read them through the accessors and treat
    // empty as the real desktop.
    LinkOpener linkOpener;
    CursorSource cursorSource;
    QString updateServer = OurUpdateServer;
    bool manualTimers = false;
    bool sharedMemoryUploads = true;
    TrayCheck trayCheck = [] { return true; };
};

Services& services()
{
    // Created on the first call to any seam.
    static Services s;
    return s;
}

} // namespace

void setMessageBoxHandler(MessageBoxHandler handler) { services().messageBox = std::move(handler); }

void showMessage(const QString& text, MessageIcon icon, const QString& title, QObject* owner)
{
    // An empty title is replaced here, so handlers always receive a title.
    services().messageBox(text, icon, title.isEmpty() ? ProgramTitle : title, owner);
}

void showWarning(const QString& text)
{
    // The text is written to standard error in the local encoding before the box is shown. It is
    // therefore there even while a modal box waits.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    showMessage(text, MessageIcon::Exclamation);
}

void setNoticeHandler(MessageBoxHandler handler) { services().notice = std::move(handler); }

void showNotice(const QString& text, MessageIcon icon)
{
    // The fallback handler receives ProgramTitle and a null owner, just as a notice handler would.
    const MessageBoxHandler& handler = services().notice ? services().notice : services().messageBox;
    handler(text, icon, ProgramTitle, nullptr);
}

void setQuestionHandler(QuestionHandler handler) { services().question = std::move(handler); }

bool askYesNo(const QString& text, const QString& title, QObject* owner) { return services().question(text, title, owner); }

void setProcessEndHandler(ProcessEndHandler handler) { services().processEnd = std::move(handler); }

// Under the default handler this call does not return.
void endProcess(int exitCode) { services().processEnd(exitCode); }

void setFolders(const Folders& folders) { services().folders = folders; }

void setProgramFolder(const QString& folder)
{
    // Settings and data share the folder, and the executable is "quorvalen" inside it.
    setFolders({folder, folder, QDir(folder).filePath(QStringLiteral("quorvalen"))});
}

// Until start-up decides otherwise, the program runs from its own folder.
QString settingsFolder()
{
    const QString& folder = services().folders.settings;
    // An empty folder means none has been set yet.
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

QString dataFolder()
{
    const QString& folder = services().folders.data;
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

QString executablePath()
{
    const QString& path = services().folders.executable;
    return path.isEmpty() ? QCoreApplication::applicationFilePath() : path;
}

QString settingsFile(const QString& relativePath) { return QDir(settingsFolder()).filePath(relativePath); }

QString dataFile(const QString& relativePath) { return QDir(dataFolder()).filePath(relativePath); }

namespace {

// The colour-keyed background pictures were BMP files and are PNG files now, under the same names
// otherwise: a stored path of the one finds the other.
QString keyedPicture(const QString& path)
{
    // Paths that exist, or that do not end in ".bmp", come back unchanged. If "X/BackPic 2.bmp" is
    // missing and "X/BackPic 2.png" exists, the .png is returned.
    if (!path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) || QFileInfo::exists(path))
        return path;
    const QString png = path.chopped(4) + QStringLiteral(".png");
    return QFileInfo::exists(png) ? png : path;
}

} // namespace

QString picturePath(const QString& path)
{
    // An empty path passes through keyedPicture unchanged, because it does not end in ".bmp".
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return keyedPicture(path);
    // The shipped config.xml names the first background picture by its file name alone.
    const QString relative =
        path == QLatin1String("BackPic 0.jpg") ? QStringLiteral("BackPic/BackPic 0.jpg") : path;
    const QString own = keyedPicture(settingsFile(relative));
    // The settings folder is used only when the file exists there. Otherwise the data-folder path
    // is returned even if it is missing too.
    return QFileInfo::exists(own) ? own : keyedPicture(dataFile(relative));
}

QString storedPicturePath(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return path;
    for (const QString& folder : {settingsFolder(), dataFolder()}) {
        // With the settings folder at "/home/u/q", "/home/u/q/BackPic/a.png" becomes
        // "BackPic/a.png". "/tmp/a.png" gives a path starting with "../" and is rejected. The
        // settings folder is tried before the data folder.
        const QString relative = QDir(folder).relativeFilePath(QDir::cleanPath(path));
        if (relative != QLatin1String("..") && !relative.startsWith(QLatin1String("../")) && !QDir::isAbsolutePath(relative))
            return relative;
    }
    return path;
}

void setClock(Clock clock) { services().clock = std::move(clock); }

QDateTime now() { return services().clock(); }

void setRandomSource(RandomSource source) { services().random = std::move(source); }

double randomUnit() { return services().random(); }

void setLinkOpener(LinkOpener opener) { services().linkOpener = std::move(opener); }

const LinkOpener& linkOpener() { return services().linkOpener; }

void setCursorSource(CursorSource source) { services().cursorSource = std::move(source); }

const CursorSource& cursorSource() { return services().cursorSource; }

// An empty base restores OurUpdateServer instead of storing an empty address.
void setUpdateServer(const QString& base) { services().updateServer = base.isEmpty() ? OurUpdateServer : base; }

QString updateServer() { return services().updateServer; }

void setManualTimers(bool manual) { services().manualTimers = manual; }

bool manualTimers() { return services().manualTimers; }

void setSharedMemoryUploads(bool allowed) { services().sharedMemoryUploads = allowed; }

bool sharedMemoryUploads() { return services().sharedMemoryUploads; }

void setTrayCheck(TrayCheck check) { services().trayCheck = std::move(check); }

bool trayAvailable() { return services().trayCheck(); }

// Assigning a fresh Services also empties the folders, so the accessors fall back to the
// executable's folder again.
void reset() { services() = Services{}; }

} // namespace seams

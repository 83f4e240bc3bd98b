#include "core/Seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>

namespace seams {
namespace {

void printMessage(const QString& text, MessageIcon, const QString& title, QObject*)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title), qUtf8Printable(text));
}

struct Services {
    MessageBoxHandler messageBox = printMessage;
    ProcessEndHandler processEnd = [](int code) { std::exit(code); };
    QString folder;
    Clock clock = [] { return QDateTime::currentDateTime(); };
    RandomSource random = [] { return QRandomGenerator::global()->generateDouble(); };
};

Services& services()
{
    static Services s;
    return s;
}

} // namespace

void setMessageBoxHandler(MessageBoxHandler handler) { services().messageBox = std::move(handler); }

void showMessage(const QString& text, MessageIcon icon, const QString& title, QObject* owner)
{
    services().messageBox(text, icon, title.isEmpty() ? ProgramTitle : title, owner);
}

void setProcessEndHandler(ProcessEndHandler handler) { services().processEnd = std::move(handler); }

void endProcess(int exitCode) { services().processEnd(exitCode); }

QString programFolder()
{
    const QString& folder = services().folder;
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void setProgramFolder(const QString& folder) { services().folder = folder; }

QString programFile(const QString& relativePath) { return QDir(programFolder()).filePath(relativePath); }

void setClock(Clock clock) { services().clock = std::move(clock); }

QDateTime now() { return services().clock(); }

void setRandomSource(RandomSource source) { services().random = std::move(source); }

double randomUnit() { return services().random(); }

void reset() { services() = Services{}; }

} // namespace seams

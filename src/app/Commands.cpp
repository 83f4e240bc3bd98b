#include "app/Commands.h"

#include "core/FileLocations.h"
#include "core/Language.h"
#include "app/OpmlCommands.h"
#include "core/Version.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

// The application a command runs in when main has made none, speaking the user's language: the OPML
// commands edit the feed list in the tree widget the editor uses, which on the offscreen platform
// needs no display; the others only print.
std::unique_ptr<QCoreApplication> commandApplication(Command command, int& argc, char** argv)
{
    if (QCoreApplication::instance())
        return nullptr;
    std::unique_ptr<QCoreApplication> app;
    if (command == Command::ExportOpml || command == Command::ImportOpml) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    language::installForUser();
    return app;
}

int runOpmlCommand(const CommandLine& line, QTextStream& out, QTextStream& err)
{
    seams::setFolders(filelocations::locate(QCoreApplication::applicationFilePath()));
    return line.command == Command::ExportOpml ? exportOpmlCommand(line.file, out, err)
                                               : importOpmlCommand(line.file, out, err);
}

} // namespace

int runCommand(CommandLine line, const QStringList& arguments, int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> app = commandApplication(line.command, argc, argv);
    if (app) // read again in the user's language, which a refusal is told in
        line = parseCommandLine(arguments);
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (line.command) {
    case Command::Help:
        out << usageText();
        return 0;
    case Command::Version:
        out << "quorvalen " << ProgramVersion << Qt::endl;
        return 0;
    case Command::ExportOpml:
    case Command::ImportOpml:
        return runOpmlCommand(line, out, err);
    case Command::BadUsage:
    case Command::Run:
        break;
    }
    err << line.error << "\n\n" << usageText();
    return 2;
}

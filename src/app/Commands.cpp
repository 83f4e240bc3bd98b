#include "app/Commands.h"

#include "core/FileLocations.h"
#include "app/OpmlCommands.h"
#include "core/Version.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <optional>

namespace {

// The feed list is edited in the same tree widget the editor uses; on the offscreen platform it
// needs no display. Given together with Qt's own options, the command finds the application made.
int runOpmlCommand(const CommandLine& line, int argc, char** argv, QTextStream& out, QTextStream& err)
{
    std::optional<QApplication> app;
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app.emplace(argc, argv);
    }
    seams::setFolders(filelocations::locate(QApplication::applicationFilePath()));
    return line.command == Command::ExportOpml ? exportOpmlCommand(line.file, out, err)
                                               : importOpmlCommand(line.file, out, err);
}

} // namespace

int runCommand(const CommandLine& line, int argc, char** argv)
{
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
        return runOpmlCommand(line, argc, argv, out, err);
    case Command::BadUsage:
    case Command::Run:
        break;
    }
    err << line.error << "\n\n" << usageText();
    return 2;
}

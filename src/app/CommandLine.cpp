#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>

namespace {

const QCommandLineOption HelpOption({QStringLiteral("h"), QStringLiteral("help")}, QString());
const QCommandLineOption VersionOption(QStringLiteral("version"), QString());
const QCommandLineOption ExportOption(QStringLiteral("export-opml"), QString(), QStringLiteral("FILE"));
const QCommandLineOption ImportOption(QStringLiteral("import-opml"), QString(), QStringLiteral("FILE"));

CommandLine badUsage(const QString& error) { return {Command::BadUsage, QString(), {}, error}; }

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({HelpOption, VersionOption, ExportOption, ImportOption});
    if (!parser.parse(QStringList{QStringLiteral("quorvalen")} + arguments))
        return badUsage(parser.errorText());
    const std::pair<const QCommandLineOption&, Command> commands[] = {
        {HelpOption, Command::Help},
        {VersionOption, Command::Version},
        {ExportOption, Command::ExportOpml},
        {ImportOption, Command::ImportOpml},
    };
    CommandLine line{Command::Run, QString(), parser.positionalArguments(), QString()};
    for (const auto& [option, command] : commands) {
        if (!parser.isSet(option))
            continue;
        if (line.command != Command::Run)
            return badUsage(QCoreApplication::translate(
                "CommandLine", "Give one of --help, --version, --export-opml, --import-opml."));
        line.command = command;
        if (!option.valueName().isEmpty())
            line.file = parser.value(option);
    }
    return line;
}

bool mayHoldQtOptions(const CommandLine& line, const QStringList& arguments)
{
    return line.command == Command::BadUsage && std::any_of(arguments.begin(), arguments.end(), [](const QString& a) {
        return a.size() > 2 && a.startsWith(u'-') && a.at(1) != u'-';
    });
}

QString usageText()
{
    return QCoreApplication::translate(
        "CommandLine",
        "Usage: quorvalen [/start]\n"
        "       quorvalen --export-opml FILE | --import-opml FILE | --help | --version\n"
        "\n"
        "A desktop news ticker: scrolls the headlines of RSS feeds across a bar at the edge of the screen.\n"
        "\n"
        "  /start               start with the bar hidden (the tray icon and the schedule show it)\n"
        "  --export-opml FILE   write the feed list to FILE as OPML 2.0 and exit\n"
        "  --import-opml FILE   merge the groups and feeds of an OPML file into the feed list and exit\n"
        "  -h, --help           show this help and exit\n"
        "  --version            show the version and exit\n"
        "\n"
        "The options every Qt program takes work too (-style, -stylesheet, -platform, -display ...).\n"
        "\n"
        "The OPML options work only while the program is not running, as the running program owns the\n"
        "feed list. Settings live in $XDG_CONFIG_HOME/quorvalen (~/.config/quorvalen), or beside the\n"
        "program when a config.xml is there.\n");
}

/*
 * Parses the program's arguments into a CommandLine holding a command, a file, the remaining
 * arguments and an error text. parseCommandLine returns Run unless one of the four exclusive
 * options is set. mayHoldQtOptions tells whether a failed parse may only have met Qt's own
 * single-dash options. usageText supplies the translatable help.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>

namespace {

const QCommandLineOption HelpOption({QStringLiteral("h"), QStringLiteral("help")}, QString());
const QCommandLineOption VersionOption(QStringLiteral("version"), QString());
// Only the OPML options take a value, and the loop below relies on that to fill the file.
const QCommandLineOption ExportOption(QStringLiteral("export-opml"), QString(), QStringLiteral("FILE"));
const QCommandLineOption ImportOption(QStringLiteral("import-opml"), QString(), QStringLiteral("FILE"));
// -start and --start, as a Linux user writes the start-hidden argument /start.
const QCommandLineOption StartOption(QStringLiteral("start"), QString());
const QString StartHidden = QStringLiteral("/start");

// Fields in order: command, file, arguments, error.
CommandLine badUsage(const QString& error) { return {Command::BadUsage, QString(), {}, error}; }

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // "-start" is one word, not the five options s, t, a, r and t.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({HelpOption, VersionOption, ExportOption, ImportOption, StartOption});
    // QCommandLineParser treats the first element as the program name, so one is put in front.
    if (!parser.parse(QStringList{QStringLiteral("quorvalen")} + arguments))
        return badUsage(parser.errorText());
    // The start option is missing here, so it can be combined with any of these commands.
    const std::pair<const QCommandLineOption&, Command> commands[] = {
        {HelpOption, Command::Help},
        {VersionOption, Command::Version},
        {ExportOption, Command::ExportOpml},
        {ImportOption, Command::ImportOpml},
    };
    CommandLine line{Command::Run, QString(), parser.positionalArguments(), QString()};
    // Either spelling ends up as the same "/start" word among the positional arguments.
    if (parser.isSet(StartOption))
        line.arguments << StartHidden;
    for (const auto& [option, command] : commands) {
        if (!parser.isSet(option))
            continue;
        // With "--help --version", Help is set first. Version then finds a command already chosen
        // and returns BadUsage.
        if (line.command != Command::Run)
            return badUsage(QCoreApplication::translate(
                "CommandLine", "--help、--version、--export-opml 和 --import-opml 只能给出一个。"));
        line.command = command;
        if (!option.valueName().isEmpty())
            line.file = parser.value(option);
    }
    return line;
}

bool mayHoldQtOptions(const CommandLine& line, const QStringList& arguments)
{
    return line.command == Command::BadUsage && std::any_of(arguments.begin(), arguments.end(), [](const QString& a) {
        // This matches words such as "-style" or "-display". "-h" (two characters) and anything
        // beginning with "--" are excluded.
        return a.size() > 2 && a.startsWith(u'-') && a.at(1) != u'-';
    });
}

QString usageText()
{
    return QCoreApplication::translate(
        "CommandLine",
        "用法:quorvalen [/start]\n"
        "     quorvalen --export-opml 文件 | --import-opml 文件 | --help | --version\n"
        "\n"
        "桌面新闻滚动条:在屏幕边缘的一条滚动条上滚动显示 RSS 新闻源的标题。\n"
        "\n"
        "  /start             启动时隐藏滚动条(托盘图标和定时显示会把它显示出来)\n"
        "  --export-opml 文件 把新闻地址以 OPML 2.0 格式写入文件,然后退出\n"
        "  --import-opml 文件 把 OPML 文件的分组和新闻地址合并到新闻地址中,然后退出\n"
        "  -h, --help         显示本帮助,然后退出\n"
        "  --version          显示版本,然后退出\n"
        "\n"
        "每个 Qt 程序都接受的选项也可以使用(-style、-stylesheet、-platform、-display ...)。\n"
        "\n"
        "OPML 选项只能在程序没有运行时使用,因为运行中的程序管理着新闻地址。设置保存在\n"
        "$XDG_CONFIG_HOME/quorvalen(~/.config/quorvalen)中;程序旁边有 config.xml 时,保存在程序旁边。\n");
}

// quorvalen-feedcheck [--verbose] [--hide WORD]... [--only WORD]... [--settings DIR] [--stream] ADDRESS...
// | --help | --version: fetches feeds with the bar's own reader and prints what the bar would show
// with those choices: one line per title (INDEX, caption, link, summary, separated by tabs), or the
// bar's message. --verbose also tells on standard error how the fetch went and why a message is shown.
#include "core/FeedList.h"
#include "core/Language.h"
#include "core/Settings.h"
#include "core/SettingsFile.h"
#include "core/Version.h"
#include "feeds/FeedReader.h"
#include "feeds/FeedStream.h"
#include "feeds/HeadlineChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace {

// One field on one line: backslash, tab and line ends written as escapes.
QByteArray field(const QString& text)
{
    // Works byte by byte on the UTF-8 form. Bytes of multi-byte characters never equal these ASCII
    // codes, so they pass unchanged. Escaping the backslash as well keeps the output reversible: a
    // tab becomes \t and a backslash becomes \\.
    QByteArray escaped;
    escaped.reserve(text.size());
    for (char c : text.toUtf8()) {
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\t': escaped += "\\t"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// One line per item, numbered from 0. Only the first LinkedItemCount items carry their link; later
// ones get an empty link field. An example line is "0<TAB>caption<TAB>link<TAB>summary".
QByteArray itemLines(const std::vector<FeedItem>& items)
{
    QByteArray out;
    for (size_t i = 0; i < items.size(); ++i) {
        const FeedItem& item = items[i];
        out += QByteArray::number(qulonglong(i)) + '\t' + field(item.title) + '\t'
            + field(i < LinkedItemCount ? item.link : QString()) + '\t' + field(item.description) + '\n';
    }
    return out;
}

void write(const QByteArray& text, FILE* stream)
{
    // Each write is flushed at once, so output on standard output and standard error appears in
    // call order.
    std::fwrite(text.constData(), 1, size_t(text.size()), stream);
    std::fflush(stream);
}

// Only marked for translation here; usage() translates it at run time in the installed language.
const char Usage[] = QT_TRANSLATE_NOOP("FeedCheck",
                                       "用法:quorvalen-feedcheck 地址\n"
                                       "     quorvalen-feedcheck [--verbose] [--hide 词]... [--only 词]... "
                                       "[--settings 文件夹] 地址\n"
                                       "     quorvalen-feedcheck [选项] --stream 地址...\n"
                                       "     quorvalen-feedcheck --help | --version\n"
                                       "像滚动条一样读取“地址”处的新闻源,每条新闻打印一行:\n"
                                       "序号<TAB>标题<TAB>链接<TAB>摘要;或者打印滚动条会显示的提示。\n"
                                       "--verbose   还在标准错误输出上写出每个请求、编码、格式和显示提示的原因。\n"
                                       "--hide 词   不显示含有这个词的新闻(可以重复)。\n"
                                       "--only 词   只显示含有这些词之一的新闻(可以重复)。\n"
                                       "--settings 文件夹\n"
                                       "            使用这个设置文件夹的关键词(config.xml,以及 rss.xml 中\n"
                                       "            每个新闻源自己的关键词);--hide 和 --only 加在它们之上。\n"
                                       "--stream    读取每个“地址”,合成一条新闻流,最新的在前,\n"
                                       "            每个标题以它的新闻源名称开头。\n");

QByteArray usage() { return QCoreApplication::translate("FeedCheck", Usage).toUtf8(); }

// An address typed without its scheme ("127.0.0.1:8080/rss") would read as a scheme of its own.
bool lacksScheme(const QString& address) { return !address.contains(QLatin1String("://")); }

struct Options {
    bool verbose = false;
    bool stream = false;
    KeywordLists words; // from --hide and --only
    QString settingsFolder;
    QStringList addresses;
};

// The options, or nullopt when they make no sense (the usage goes to standard error then).
std::optional<Options> parseOptions(QStringList arguments)
{
    Options options;
    // The first argument is the program's own path.
    arguments.removeFirst();
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        QStringList* valueList = argument == u"--hide" ? &options.words.hide
                                 : argument == u"--only" ? &options.words.only
                                                         : nullptr;
        if (argument == u"--verbose") {
            options.verbose = true;
        } else if (argument == u"--stream") {
            options.stream = true;
        } else if ((valueList || argument == u"--settings") && !arguments.isEmpty()) {
            const QString value = arguments.takeFirst();
            if (valueList)
                *valueList << value;
            else
                options.settingsFolder = value;
        } else if (argument.startsWith(u'-')) {
            return std::nullopt;
        } else {
            options.addresses << argument;
        }
    }
    // One address is needed; more than one only with --stream.
    if (options.addresses.isEmpty() || (options.addresses.size() > 1 && !options.stream))
        return std::nullopt;
    return options;
}

// Reads the settings folder's keyword lists into the settings and the feed lists; why it could not.
QString readSettingsFolder(const QString& folder)
{
    // ReadSettings returns an empty string on success, otherwise the reason, which becomes the
    // message. The feed list is loaded only after the config file was read.
    const QString failure = ReadSettings(QDir(folder).filePath(ConfigFileName));
    if (!failure.isEmpty())
        return QCoreApplication::translate("FeedCheck", "无法读取设置文件夹 %1:%2").arg(QDir::toNativeSeparators(folder), failure);
    LoadFeedList(QDir(folder).filePath(FeedListFileName));
    return QString();
}

// The feed's name in the settings folder's feed list, else its address.
QString feedName(const QString& address)
{
    const FeedLists& feeds = feedLists();
    const qsizetype index = feeds.FeedUrls.indexOf(address);
    // An address not in the list, or a list of names shorter than the addresses, makes value()
    // give an empty name, and the address is used instead.
    return index < 0 || feeds.FeedNames.value(index).isEmpty() ? address : feeds.FeedNames.value(index);
}

PassFeed passFeed(const QString& address, const KeywordLists& words, const FeedResult& result, const QString& reason, size_t place = 0)
{
    // The feed's own keywords from the settings come first; the command line's words are added on
    // top of them.
    KeywordLists keywords = keywordListsFor(address);
    keywords.hide << words.hide;
    keywords.only << words.only;
    return PassFeed{address, feedName(address), result, reason, keywords, place};
}

// Prints what the bar would show; the exit code: 0 for titles, 1 for a message.
int show(const std::vector<PassFeed>& feeds, bool stream)
{
    const ChosenPass pass = chooseHeadlines(feeds, HeadlineChoices{stream, 0, false, {}, {}});
    // Only an Items outcome prints titles. Every other outcome prints the single message line the
    // bar would show.
    if (pass.result.outcome == FeedResult::Outcome::Items) {
        write(itemLines(pass.result.items), stdout);
        return 0;
    }
    write(FeedReader::messageTitle(pass.result).toUtf8() + '\n', stdout);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    language::installForUser();
    const QStringList arguments = app.arguments();
    // --help, -h and --version count only as the sole argument. Together with anything else they
    // are unknown options, and the usage goes to standard error with exit code 2.
    if (arguments.size() == 2 && (arguments.at(1) == u"--help" || arguments.at(1) == u"-h")) {
        write(usage(), stdout);
        return 0;
    }
    if (arguments.size() == 2 && arguments.at(1) == u"--version") {
        write(QByteArray("quorvalen-feedcheck ") + ProgramVersion + '\n', stdout);
        return 0;
    }
    const std::optional<Options> options = parseOptions(arguments);
    if (!options) {
        write(usage(), stderr);
        return 2;
    }
    for (const QString& address : options->addresses) {
        // Every address is checked before anything is fetched; the first one without "://" ends
        // the run with code 2.
        if (lacksScheme(address)) {
            const QString message = QCoreApplication::translate(
                "FeedCheck", "“%1”不是完整的网址:缺少 http:// 或 https://。试试 http://%1").arg(address);
            write(message.toUtf8() + '\n', stderr);
            return 2;
        }
    }
    if (!options->settingsFolder.isEmpty()) {
        // The settings folder has to be read before any fetch, because passFeed takes each feed's
        // keywords and name from it.
        if (const QString failure = readSettingsFolder(options->settingsFolder); !failure.isEmpty()) {
            write(failure.toUtf8() + '\n', stderr);
            return 2;
        }
    }
    const auto note = [](const QString& line) { write(line.toUtf8() + '\n', stderr); };
    // Stays 1 unless a finished handler runs and sets the real code.
    int exitCode = 1;
    FeedReader reader;
    FeedStream stream;
    if (options->verbose) {
        // The notes reach standard error only with --verbose.
        QObject::connect(&reader, &FeedReader::noted, &app, note);
        QObject::connect(&stream, &FeedStream::noted, &app, note);
    }
    QObject::connect(&reader, &FeedReader::finished, &app, [&](const FeedResult& result) {
        // A single fetch always uses the first address.
        exitCode = show({passFeed(options->addresses.first(), options->words, result, reader.failureReason())}, false);
        app.quit();
    });
    QObject::connect(&stream, &FeedStream::finished, &app, [&](const std::vector<FeedStream::Fetched>& results) {
        std::vector<PassFeed> feeds;
        for (size_t i = 0; i < results.size(); ++i)
            feeds.push_back(passFeed(options->addresses.at(qsizetype(i)), options->words, results[i].result, results[i].reason, i));
        exitCode = show(feeds, true);
        app.quit();
    });
    if (options->stream)
        stream.fetch(options->addresses);
    else
        reader.fetch(options->addresses.first());
    // Returns once a finished handler calls quit; exit codes are 0 for titles, 1 for a message and
    // 2 for bad options or settings.
    app.exec();
    return exitCode;
}

// quorvalen-feedcheck [--verbose] ADDRESS | --help | --version: fetches a feed with the bar's own reader and prints what the
// bar would show: one line per item (INDEX, caption, link, summary, separated by tabs), or the bar's
// message. --verbose also tells on standard error how the fetch went and why a message is shown.
#include "feeds/FeedReader.h"
#include "core/Language.h"
#include "core/Version.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

// One field on one line: backslash, tab and line ends written as escapes.
QByteArray field(const QString& text)
{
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
    std::fwrite(text.constData(), 1, size_t(text.size()), stream);
    std::fflush(stream);
}

const char Usage[] = QT_TRANSLATE_NOOP("FeedCheck",
                                       "用法:quorvalen-feedcheck 地址\n"
                                       "     quorvalen-feedcheck --verbose 地址\n"
                                       "     quorvalen-feedcheck --help | --version\n"
                                       "像滚动条一样读取“地址”处的新闻源,每条新闻打印一行:\n"
                                       "序号<TAB>标题<TAB>链接<TAB>摘要;或者打印滚动条会显示的提示。\n"
                                       "--verbose 还在标准错误输出上写出每个请求、编码、格式和显示提示的原因。\n");

QByteArray usage() { return QCoreApplication::translate("FeedCheck", Usage).toUtf8(); }

// An address typed without its scheme ("127.0.0.1:8080/rss") would read as a scheme of its own.
bool lacksScheme(const QString& address) { return !address.contains(QLatin1String("://")); }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    language::installForUser();
    QStringList arguments = app.arguments();
    if (arguments.size() == 2 && (arguments.at(1) == u"--help" || arguments.at(1) == u"-h")) {
        write(usage(), stdout);
        return 0;
    }
    if (arguments.size() == 2 && arguments.at(1) == u"--version") {
        write(QByteArray("quorvalen-feedcheck ") + ProgramVersion + '\n', stdout);
        return 0;
    }
    const bool verbose = arguments.size() == 3 && arguments.at(1) == u"--verbose";
    if (verbose)
        arguments.removeAt(1);
    if (arguments.size() != 2 || arguments.at(1).startsWith(u'-')) {
        write(usage(), stderr);
        return 2;
    }
    const QString address = arguments.at(1);
    if (lacksScheme(address)) {
        const QString message = QCoreApplication::translate(
            "FeedCheck", "“%1”不是完整的网址:缺少 http:// 或 https://。试试 http://%1").arg(address);
        write(message.toUtf8() + '\n', stderr);
        return 2;
    }
    FeedReader reader;
    if (verbose)
        QObject::connect(&reader, &FeedReader::noted, &app, [](const QString& line) { write(line.toUtf8() + '\n', stderr); });
    int exitCode = 1;
    QObject::connect(&reader, &FeedReader::finished, &app, [&](const FeedResult& result) {
        if (result.outcome == FeedResult::Outcome::Items) {
            write(itemLines(result.items), stdout);
            exitCode = 0;
        } else {
            write(FeedReader::messageTitle(result).toUtf8() + '\n', stdout);
        }
        app.quit();
    });
    reader.fetch(address);
    app.exec();
    return exitCode;
}

/*
 * Tests command-line handling two ways: in process, through parseCommandLine and mayHoldQtOptions,
 * and end to end, by running a copy of the built program as a child process. ProgramCommandTest's
 * SetUp puts the executable, config.xml and rss.xml into the test folder, so each run reads and
 * writes only there. run() starts the program with a stripped environment and returns its exit
 * code and both output streams. The cases cover help, version and usage errors, the language
 * chosen by locale, Qt's options being taken before the program's own, OPML export and import, and
 * refusals that must leave rss.xml byte for byte as it was.
 */
#include "app/CommandLine.h"
#include "platform/Platform.h"
#include "support/TestEnvironment.h"
#include "core/Version.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

TEST(CommandLine, OptionsAndArguments)
{
    // One table row: the arguments given, the command expected, the file an OPML command should
    // pick up, and the arguments a Run passes on.
    struct Case {
        QStringList arguments;
        Command command;
        QString file;
        QStringList rest;
    };
    // Both "--export-opml out.opml" and "--import-opml=in.opml" yield the file. An OPML option
    // with no file, an unknown long or short option, or two commands on one line all give
    // BadUsage.
    const Case cases[] = {
        {{}, Command::Run, {}, {}},
        {{QStringLiteral("/start")}, Command::Run, {}, {QStringLiteral("/start")}},
        // The start-hidden argument written as a Linux user would.
        {{QStringLiteral("-start")}, Command::Run, {}, {QStringLiteral("/start")}},
        {{QStringLiteral("--start")}, Command::Run, {}, {QStringLiteral("/start")}},
        {{QStringLiteral("--help")}, Command::Help, {}, {}},
        {{QStringLiteral("-h")}, Command::Help, {}, {}},
        {{QStringLiteral("--version")}, Command::Version, {}, {}},
        {{QStringLiteral("--export-opml"), QStringLiteral("out.opml")},
         Command::ExportOpml,
         QStringLiteral("out.opml"),
         {}},
        {{QStringLiteral("--import-opml=in.opml")}, Command::ImportOpml, QStringLiteral("in.opml"), {}},
        {{QStringLiteral("--bogus")}, Command::BadUsage, {}, {}},
        {{QStringLiteral("-x")}, Command::BadUsage, {}, {}},
        {{QStringLiteral("--import-opml")}, Command::BadUsage, {}, {}},
        {{QStringLiteral("--help"), QStringLiteral("--version")}, Command::BadUsage, {}, {}},
    };
    // shown is the whole argument line, attached to each failure so that the failing row can be
    // found.
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        const QString shown = c.arguments.join(u' ');
        EXPECT_EQ(line.command, c.command) << qPrintable(shown);
        EXPECT_EQ(line.file, c.file) << qPrintable(shown);
        // The passed-on arguments are compared only for Run, the one command whose rows list them.
        if (c.command == Command::Run) {
            EXPECT_EQ(line.arguments, c.rest) << qPrintable(shown);
        }
        // An error text must be present exactly when the command is BadUsage. For example,
        // "--bogus" carries one and "--help" carries none.
        EXPECT_EQ(line.error.isEmpty(), c.command != Command::BadUsage) << qPrintable(shown);
    }
}

// A single-dash word is one option, named whole, not a row of one-letter options.
TEST(CommandLine, ASingleDashWordIsOneOption)
{
    // The error names "stat" whole, so "-stat" is not split into one-letter options. -help and
    // -version map to the same commands as their double-dash forms.
    EXPECT_EQ(parseCommandLine({QStringLiteral("-stat")}).error, QStringLiteral("Unknown option 'stat'."));
    EXPECT_EQ(parseCommandLine({QStringLiteral("-help")}).command, Command::Help);
    EXPECT_EQ(parseCommandLine({QStringLiteral("-version")}).command, Command::Version);
}

// The outcome of one child run, with both streams decoded as UTF-8.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program copied into a portable folder of its own, run without any display.
class ProgramCommandTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // QUORVALEN_PATH gives the built executable. The copy runs from the test folder, so the
        // program finds the config and feed list copied beside it. ASSERT stops the test if the
        // copy fails.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVALEN_PATH), programFile(QStringLiteral("quorvalen"))));
        copyShippedFile(QStringLiteral("config.xml"));
        copyShippedFile(QStringLiteral("rss.xml"));
    }
    // Under the C locale unless another is given (as LANG, with nothing that would override it).
    ProgramRun run(const QStringList& arguments, const QString& locale = QStringLiteral("C"))
    {
        // Each call starts a fresh process and blocks until it ends.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Dropping DISPLAY and QT_QPA_PLATFORM leaves no display. LC_ALL, LC_MESSAGES and LANGUAGE
        // would take precedence over LANG, so they go too, and the given locale is the one in
        // effect.
        for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("LANG"), locale);
        process.setProcessEnvironment(environment);
        process.start(programFile(QStringLiteral("quorvalen")), arguments);
        // A run still going after 30 seconds fails the test, but whatever output was read is still
        // returned.
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
};

// Help exits 0 and lists the import option. Version prints exactly the name and ProgramVersion. An
// unknown option exits 2 and writes the refusal and then the usage to standard error. None of
// these needs a display.
TEST_F(ProgramCommandTest, HelpVersionAndBadUsageNeedNoDisplay)
{
    const ProgramRun help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--import-opml 文件"))) << qPrintable(help.out);
    const ProgramRun version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("quorvalen %1\n").arg(QLatin1String(ProgramVersion)));
    const ProgramRun bad = run({QStringLiteral("--bogus")});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.startsWith(QStringLiteral("未知选项“bogus”。"))) << qPrintable(bad.err);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("用法:quorvalen")));
}

// Chinese, the program's own language, under a Chinese locale and under C, which states none; English
// under any other. Qt's own refusal of an option speaks the same, with the application made by the
// command (printing, the OPML ones) or by main (a line with Qt's options).
TEST_F(ProgramCommandTest, CommandsSpeakTheUsersLanguage)
{
    // Per locale: how the usage starts, how an unknown option is refused, and the report of an
    // export to standard output.
    struct Case {
        const char* locale;
        const char* usage;
        const char* refusal;
        const char* exported;
    };
    // C, zh_CN and zh_TW expect the Chinese texts; en_US and de_DE expect the English ones.
    const Case cases[] = {
        {"C", "用法:quorvalen", "未知选项“bogus”。", "已导出到标准输出。"},
        {"zh_CN.UTF-8", "用法:quorvalen", "未知选项“bogus”。", "已导出到标准输出。"},
        {"zh_TW.UTF-8", "用法:quorvalen", "未知选项“bogus”。", "已导出到标准输出。"},
        {"en_US.UTF-8", "Usage: quorvalen", "Unknown option 'bogus'.", "Exported to standard output."},
        {"de_DE.UTF-8", "Usage: quorvalen", "Unknown option 'bogus'.", "Exported to standard output."},
    };
    // "-platform offscreen" makes the line hold a Qt option. Each message is then checked both
    // with and without that option, as the comment above this test describes.
    const QStringList qtOptions = {QStringLiteral("-platform"), QStringLiteral("offscreen")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const QString locale = QString::fromLatin1(c.locale);
        EXPECT_TRUE(run({QStringLiteral("--help")}, locale).out.startsWith(QString::fromUtf8(c.usage)));
        EXPECT_TRUE(run(qtOptions + QStringList{QStringLiteral("--help")}, locale).out.startsWith(QString::fromUtf8(c.usage)));
        EXPECT_TRUE(run({QStringLiteral("--bogus")}, locale).err.startsWith(QString::fromUtf8(c.refusal)));
        // After whatever Qt says on starting the platform.
        const ProgramRun refused = run(qtOptions + QStringList{QStringLiteral("--bogus")}, locale);
        EXPECT_TRUE(refused.err.contains(QString::fromUtf8(c.refusal))) << qPrintable(refused.err);
        // Exporting to "-" sends the OPML to standard output, so the report is looked for in
        // standard error.
        const ProgramRun exported = run({QStringLiteral("--export-opml"), QStringLiteral("-")}, locale);
        EXPECT_TRUE(exported.err.contains(QString::fromUtf8(c.exported))) << qPrintable(exported.err);
    }
}

// Qt's own options are the application's: they are taken out before the program reads its own, which
// keep their meaning. Only a line with such a word needs the application (here on the offscreen
// platform, as no display is open).
TEST_F(ProgramCommandTest, QtOptionsAreTakenByQtAndTheProgramsOwnKeepTheirMeaning)
{
    // mayHoldQtOptions takes the parsed line and the raw words. It is true for "-style fusion" and
    // false for an unknown double-dash option or for "/start".
    EXPECT_TRUE(mayHoldQtOptions(parseCommandLine({QStringLiteral("-style"), QStringLiteral("fusion")}), {QStringLiteral("-style"), QStringLiteral("fusion")}));
    EXPECT_FALSE(mayHoldQtOptions(parseCommandLine({QStringLiteral("--bogus")}), {QStringLiteral("--bogus")}));
    EXPECT_FALSE(mayHoldQtOptions(parseCommandLine({QStringLiteral("/start")}), {QStringLiteral("/start")}));

    // Qt takes "-platform offscreen" and "-style fusion", so --version still prints exactly the
    // version line with exit 0.
    const ProgramRun version = run({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0) << qPrintable(version.err);
    EXPECT_EQ(version.out, QStringLiteral("quorvalen %1\n").arg(QLatin1String(ProgramVersion)));
    // "-stylesheet" names a file that does not exist, so Qt may complain first. The program must
    // still refuse --bogus with exit 2.
    const ProgramRun bad = run({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-stylesheet"), QStringLiteral("none.qss"), QStringLiteral("--bogus")});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("未知选项“bogus”。"))) << qPrintable(bad.err); // after Qt's word on the style sheet
    const QString file = programFile(QStringLiteral("feeds.opml"));
    // "-reverse" takes no value, so the words after it remain the program's own export command and
    // file.
    const ProgramRun exported = run({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse"), QStringLiteral("--export-opml"), file});
    EXPECT_EQ(exported.exitCode, 0) << qPrintable(exported.err);
    EXPECT_TRUE(readFile(file).contains("<opml"));
}

TEST_F(ProgramCommandTest, ExportThenImportIntoAnotherList)
{
    // Exports the shipped list; one of its known feeds is checked by its xmlUrl.
    const QString exported = programFile(QStringLiteral("feeds.opml"));
    const ProgramRun out = run({QStringLiteral("--export-opml"), exported});
    ASSERT_EQ(out.exitCode, 0) << qPrintable(out.err);
    EXPECT_TRUE(readFile(exported).contains(R"(xmlUrl="https://hnrss.org/frontpage")"));

    // Replaces the list with Mine > 科技 holding a single checked HN feed, then imports the full
    // export into it.
    writeProgramFile(QStringLiteral("rss.xml"), R"(<?xml version="1.0"?><NODE>
        <NODE Expanded="-1" Key="Mine" Text="Mine" Tag="" Chk="0" Image="1" SelectedImage="" Parentkey=""/>
        <NODE Expanded="-1" Key="科技" Text="科技" Tag="" Chk="0" Image="2" SelectedImage="" Parentkey="Mine"/>
        <NODE Expanded="0" Key="https://hnrss.org/frontpage" Text="HN" Tag="" Chk="-1" Image="4" SelectedImage="" Parentkey="科技"/>
        </NODE>)");
    const ProgramRun in = run({QStringLiteral("--import-opml"), exported});
    ASSERT_EQ(in.exitCode, 0) << qPrintable(in.err);
    // The summary counts new groups and feeds, merged groups and skipped feeds. The shipped 科技
    // group meets the existing one of the same name, and HN is already present.
    EXPECT_EQ(in.out, QStringLiteral("新增 2 个分组、9 个新闻地址;合并 1 个同名分组;跳过 1 个新闻地址。\n"));
    const QByteArray list = readFile(programFile(QStringLiteral("rss.xml")));
    // An imported feed lands under the existing 科技 group unchecked, while the existing HN entry
    // keeps its own name and check.
    EXPECT_TRUE(list.contains(
        R"(Key="https://sspai.com/feed" Text="少数派" Tag="" Chk="0" Image="4" SelectedImage="" Parentkey="科技")"));
    EXPECT_TRUE(list.contains(R"(Key="https://hnrss.org/frontpage" Text="HN" Tag="" Chk="-1")"));
}

// Standard output gets the OPML alone (the report goes to standard error); a folder or a place that
// cannot be written is refused, naming it.
TEST_F(ProgramCommandTest, ExportToStandardOutputAndRefusedPlaces)
{
    // The file argument (nullptr means the test folder itself), the expected exit code, and text
    // expected in standard error.
    struct Case {
        const char* file;
        int exitCode;
        const char* error; // in standard error
    };
    // A path inside a subfolder that does not exist, so it cannot be written.
    const QString missing = programFile(QStringLiteral("missing/feeds.opml"));
    const Case cases[] = {
        {"-", 0, "已导出到标准输出。"}, // "-" is no file's name
        {"/dev/stdout", 0, "已导出到 /dev/stdout"},
        {nullptr, 1, "文件夹"}, // the program's folder
        {"missing", 1, "missing/feeds.opml"},
    };
    for (const Case& c : cases) {
        // Maps each row to the path actually passed: the folder, the missing path, or the literal.
        const QString file = !c.file ? folder.path() : QLatin1String(c.file) == QLatin1String("missing") ? missing : QString::fromUtf8(c.file);
        const ProgramRun run = this->run({QStringLiteral("--export-opml"), file});
        EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(file);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.error))) << qPrintable(run.err);
        // On success, standard output must be the OPML document alone, from the XML declaration to
        // the closing opml tag.
        if (c.exitCode == 0) {
            EXPECT_TRUE(run.out.startsWith(QStringLiteral("<?xml"))) << qPrintable(run.out);
            EXPECT_TRUE(run.out.trimmed().endsWith(QStringLiteral("</opml>"))) << qPrintable(run.out);
        }
    }
    // Refusing the folder must leave it a directory.
    EXPECT_TRUE(QFileInfo(folder.path()).isDir());
}

// Feeds at the top of a file join a group; a list with nothing checked gets the imported feeds
// checked, so that the bar shows them.
TEST_F(ProgramCommandTest, ImportIntoAListWithNothingCheckedChecksTheImportedFeeds)
{
    // A list with nothing checked: a Mine group and an unchecked Old feed.
    writeProgramFile(QStringLiteral("rss.xml"), R"(<?xml version="1.0"?><NODE>
        <NODE Expanded="-1" Key="Mine" Text="Mine" Tag="" Chk="0" Image="1" SelectedImage="" Parentkey=""/>
        <NODE Expanded="0" Key="http://old.example/" Text="Old" Tag="" Chk="0" Image="4" SelectedImage="" Parentkey="Mine"/>
        </NODE>)");
    const QString opml = writeProgramFile(QStringLiteral("in.opml"), R"(<!DOCTYPE opml><opml><body>
        <outline text="A" xmlUrl="feed://a.example/rss"/>
        <outline text="G"><outline text="B" xmlUrl="http://b.example/rss"/></outline>
        </body></opml>)");
    const ProgramRun in = run({QStringLiteral("--import-opml"), opml});
    ASSERT_EQ(in.exitCode, 0) << qPrintable(in.err);
    // The report says the 2 imported feeds were checked.
    EXPECT_TRUE(in.out.contains(QStringLiteral("已勾选导入的 2 个新闻地址"))) << qPrintable(in.out);
    const QByteArray list = readFile(programFile(QStringLiteral("rss.xml")));
    EXPECT_TRUE(list.contains(R"(Key="导入的新闻" Text="导入的新闻")")) << list.constData();
    EXPECT_TRUE(list.contains(
        R"(Key="http://a.example/rss" Text="A" Tag="" Chk="-1" Image="4" SelectedImage="" Parentkey="导入的新闻")"));
    EXPECT_TRUE(list.contains(R"(Key="http://b.example/rss" Text="B" Tag="" Chk="-1")"));
    EXPECT_TRUE(list.contains(R"(Key="http://old.example/" Text="Old" Tag="" Chk="0")"));

    // With something checked, nothing else is.
    const QString more = writeProgramFile(QStringLiteral("more.opml"),
                                          R"(<opml><body><outline text="C" xmlUrl="http://c.example/rss"/></body></opml>)");
    // The list now has checked feeds, so C is added unchecked and the report has no line about
    // checking.
    const ProgramRun again = run({QStringLiteral("--import-opml"), more});
    EXPECT_FALSE(again.out.contains(QStringLiteral("已勾选"))) << qPrintable(again.out);
    EXPECT_TRUE(readFile(programFile(QStringLiteral("rss.xml"))).contains(R"(Key="http://c.example/rss" Text="C" Tag="" Chk="0")"));
}

TEST_F(ProgramCommandTest, OpmlCommandsRefuseWhileTheProgramRuns)
{
    const QByteArray list = readFile(programFile(QStringLiteral("rss.xml")));
    const QString opml = writeProgramFile(QStringLiteral("in.opml"),
                                          R"(<opml><body><outline text="A" xmlUrl="http://a.example/"/></body></opml>)");
    // Taking the single-instance lock on the program's folder makes both OPML commands find the
    // program running. Each must exit 1 and say so.
    ASSERT_TRUE(platform::acquireSingleInstanceLock(folder.path()));
    for (const char* option : {"--import-opml", "--export-opml"}) {
        const ProgramRun refused = run({QLatin1String(option), opml});
        EXPECT_EQ(refused.exitCode, 1) << option;
        EXPECT_TRUE(refused.err.contains(QStringLiteral("正在运行"))) << qPrintable(refused.err);
    }
    // Neither file may change. The export was given in.opml as its target, so a write would have
    // replaced it.
    EXPECT_EQ(readFile(programFile(QStringLiteral("rss.xml"))), list);
    EXPECT_TRUE(readFile(opml).contains("http://a.example/"));
}

TEST_F(ProgramCommandTest, RefusedImportLeavesTheListWhole)
{
    const QByteArray list = readFile(programFile(QStringLiteral("rss.xml")));
    // An OPML file with an internal DTD declaring an entity. Import is refused with exit 1, the
    // error names the DTD, and rss.xml stays byte-identical.
    const QString opml = writeProgramFile(QStringLiteral("in.opml"), R"(<!DOCTYPE opml [<!ENTITY e "x">]><opml/>)");
    const ProgramRun refused = run({QStringLiteral("--import-opml"), opml});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("DTD"))) << qPrintable(refused.err);
    EXPECT_EQ(readFile(programFile(QStringLiteral("rss.xml"))), list);
}

} // namespace

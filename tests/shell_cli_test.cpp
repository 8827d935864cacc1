// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "pages/catalogue.h"
#include "pages/surfaces.h"
#include "render/faces.h"
#include "render/numeric.h"
#include "shell/mainwindow.h"
#include "shell/outputfolder.h"
#include "shell/pageview.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <atomic>
#include <map>
#include <thread>
#include <memory>
#include <random>
#include <vector>

namespace {

// What one finished process left behind. The code is -1 when the process did not exit by itself,
// for example when a signal ended it, so a crash can never pass for an expected exit code of 0, 1
// or 2.
struct Result {
    int code;
    QString out;
    QString err;
};

// The real program, with no display and no reachable printer. A shell command, when given,
// starts it instead as "$0" "$@" (for limits and redirections).
Result run(const QStringList& args, const std::map<QString, QString>& extra = {}, const QString& shell = {})
{
    // Starts from the environment of the test runner, so fonts and library paths still work, and
    // then takes out what would let a developer's own display, platform plugin or printer change
    // the results.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("PRINTER"));
    env.remove(QStringLiteral("LPDEST"));
    // The test of printing without a server expects this very address in the message, so the two
    // must change together.
    env.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("127.0.0.1:9"));
    // One runtime folder serves all runs of the test program. It is static so that it outlives
    // each call and is removed when the tests end.
    static const QTemporaryDir runtime;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Applied last, so a case can put back a variable that was removed above, such as DISPLAY, or
    // replace the runtime folder.
    for (const auto& [name, value] : extra)
        env.insert(name, value);
    QProcess process;
    process.setProcessEnvironment(env);
    // With sh -c, the first argument after the script becomes $0 and the rest become $1 onwards.
    // That is why the binary comes directly after the script, and why a script ending in exec "$0"
    // "$@" runs the program with exactly the given arguments. The exec also makes the program take
    // the place of the shell, so its exit code and signals are what QProcess sees.
    if (shell.isEmpty())
        process.start(QStringLiteral(PELINDOR_BINARY), args);
    else
        process.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), shell, QStringLiteral(PELINDOR_BINARY)} + args);
    EXPECT_TRUE(process.waitForFinished(60000)) << args.join(u' ').toStdString();
    // The exit code is meaningful only after a normal exit, so the status is asked first. Both
    // streams are read as UTF-8, which the Japanese texts in the tests depend on.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Names directly inside a folder, not below it. Hidden is asked for so that a leftover temporary
// file with a leading dot is seen, and System so that pipes, device nodes and dangling links are
// listed too. Without them the checks for an empty or unchanged folder could pass wrongly.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Empty parts are dropped, so the newline at the end of the output does not count as one more
// line: "a\nb\n" gives two.
QStringList lines(const QString& text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}

// The page metrics as the window measures them at start-up.
struct Metrics {
    float charW, lineH;
};
// Loads a window in the test process and reads the character width and line height from it, so
// that expected positions follow the fonts of the machine and are not fixed numbers.
Metrics metrics()
{
    shell::Math math;
    math.load();
    return {math.surfaces.screen.metrics.charW, math.surfaces.screen.metrics.lineH};
}

}  // namespace

// Runs the program once for each bad command line. Such a refusal is exit code 2, nothing on
// standard output, and exactly two lines on standard error: the reason and the hint. Exit code 1
// is kept for work that was accepted but failed, as the tests further down check.
TEST(CommandLine, RefusedArgumentsExitWith2AMessageAndAHintAtHelp)
{
    QTemporaryDir tmp;
    const QString out = tmp.filePath(QStringLiteral("pages"));
    const QString pdf = tmp.filePath(QStringLiteral("pages.pdf"));
    const QString png = tmp.filePath(QStringLiteral("page.png"));
    // The text in says needs to appear somewhere in standard error, so a case may give just the
    // part of the message that matters.
    struct Case {
        QStringList args;
        const char* says;
    };
    const Case cases[] = {
        {{"--bogus"}, "Unknown option 'bogus'"},
        {{"-x"}, "Unknown option 'x'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--list", "--paper"}, "--paper is not used with --list"},
        {{"--fonts", "--problem", "1.8"}, "--problem is not used with --fonts"},
        {{"--list", "--dump"}, "--list and --dump cannot be used together"},
        {{"--problem", "9.9"}, "unknown problem number \"9.9\""},
        {{"--problem", "1.8", "--problem", "1.11"}, "the window takes one problem"},
        {{"--exit-after-first-paint", "--list"}, "--exit-after-first-paint is not used with --list"},
        {{"--dump", "--problem", "1.80"}, "unknown problem number"},
        {{"--dump", "--problem"}, "Missing value after '--problem'"},
        {{"--dump", "--scale", "2"}, "--scale is not used with --dump"},
        {{"--export"}, "Missing value after '--export'"},
        {{"--export", ""}, "--export needs an output"},
        {{"--export="}, "--export needs an output"},
        {{"--export", "-"}, "cannot write to the standard output"},
        {{"--export", tmp.filePath(QStringLiteral("page.svg"))}, "ends in .svg"},
        {{"--export", png}, "takes one problem"},
        {{"--export", png, "--problem", "1.8", "--problem", "1.11"}, "takes one problem"},
        {{"--export", pdf, "--scale", "2"}, "a PDF is vector output"},
        {{"--export", tmp.filePath(QStringLiteral("page.html")), "--scale", "2"}, "a web page reflows"},
        {{"--export", out, "--problem", "7.14"}, "unknown problem number \"7.14\""},
        {{"--export", out, "--scale", "0"}, "--scale needs a number from 0.05 to 16, not \"0\""},
        {{"--export", out, "--scale", "two"}, "--scale needs a number from 0.05 to 16"},
        // Pages a pixel or two across, and pages of gigabytes.
        {{"--export", out, "--scale", "1e-300"}, "--scale needs a number from 0.05 to 16, not \"1e-300\""},
        {{"--export", out, "--scale", "0.0001"}, "--scale needs a number from 0.05 to 16"},
        {{"--export", out, "--scale", "0.001"}, "--scale needs a number from 0.05 to 16"},
        {{"--export", out, "--scale", "0.049"}, "--scale needs a number from 0.05 to 16"},
        {{"--export", out, "--scale", "16.5"}, "--scale needs a number from 0.05 to 16"},
        {{"--export", out, "--scale", "1e300"}, "--scale needs a number from 0.05 to 16"},
        {{"--export", out, "--scale", "nan"}, "--scale needs a number from 0.05 to 16"},
        // Control characters are shown as escapes, on the message's one line.
        {{"--problem", "1.8\n\x1b[31mred"}, "unknown problem number \"1.8\\n\\e[31mred\""},
        {{"--problem", "1.8\r\tx\x7f"}, "unknown problem number \"1.8\\r\\tx\\x7f\""},
        {{"--bogus\nline"}, "Unknown option 'bogus\\nline'"},
        {{"--export", tmp.filePath(QStringLiteral("a\x1b]0;title\x07.svg"))}, "a\\e]0;title\\x07.svg\" ends in .svg"},
        {{"--problem", QString::fromUtf8("1.8\u202e")}, "unknown problem number \"1.8\\u202e\""},
        {{"--export", out, "--scale", "2", "--scale", "3"}, "--scale is given more than once"},
        {{"--export", out, "--export", pdf}, "--export is given more than once"},
        {{"--print", "--problem", "1.8", "--problem", "1.11"}, "--print takes one problem"},
        {{"--print", "--paper"}, "--paper is not used with --print"},
        {{"--dump", "--screen"}, "--screen is not used with --dump"},
        {{"--export", pdf, "--paper", "--screen"}, "--paper and --screen cannot be used together"},
        {{"--export", out, "--screen", "--paper"}, "--paper and --screen cannot be used together"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Result r = run(c.args);
        EXPECT_EQ(r.code, 2);
        const QStringList err = lines(r.err);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // The output paths of the cases lie in this folder, so finding it empty shows that the
        // arguments were refused before a file or folder was made.
        EXPECT_TRUE(entries(tmp.path()).isEmpty());
        // The count also guards the escaping cases: a raw newline from an argument would split the
        // message and give a third line.
        EXPECT_EQ(err.size(), 2) << r.err.toStdString();
        // The lines are indexed below, so a wrong count, already recorded as a failure, must skip
        // the rest of the case.
        if (err.size() != 2)
            continue;
        EXPECT_TRUE(err[0].startsWith(QStringLiteral("pelindor: ")));
        EXPECT_EQ(err[1], QStringLiteral("Try 'pelindor --help' for more information."));
    }
}

// Covers the short options, the --name=value spelling and the toolkit's own -style and -platform,
// which have to be taken out before the program judges its arguments. For the two exports the file
// itself is the evidence, checked after the loop.
TEST(CommandLine, TheToolkitsConventionsAreAccepted)
{
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("a.pdf"));
    struct Case {
        QStringList args;
        const char* prints;
    };
    const Case cases[] = {
        {{"-h"}, "Usage:"},
        {{"-v"}, "pelindor " PELINDOR_VERSION "\n"},
        {{"-style", "fusion", "--list"}, "[問題 1.8]\n"},
        {{"-platform", "offscreen", "--fonts"}, "Symbol: "},
        {{"--problem=5.5", "--dump"}, "\"problem\":\"5.5\""},
        {{"--export=" + pdf, "--problem=1.8"}, ""},
        {{"--problem", "3.2", "--paper", "--export", pdf}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Result r = run(c.args);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // Standard output is cut to 200 characters in the failure message, since a dump can be
        // very long.
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.prints))) << r.out.left(200).toStdString();
    }
    EXPECT_TRUE(QFile::exists(pdf));
}

// Sets up targets that exist but cannot take an export, then checks that each is refused with exit
// code 1, that the message names the path and the reason, and that the target is still what it
// was.
TEST(CommandLine, AnOutputThatCannotBeWrittenExitsWith1AndLeavesEverythingAsItWas)
{
    QTemporaryDir tmp;
    // A plain file used below as if it were a folder: as the parent of a PDF it gives "Not a
    // directory", and as the parent of an output folder "is not a folder".
    const QString file = tmp.filePath(QStringLiteral("plain-file"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const QString folderAsPdf = tmp.filePath(QStringLiteral("folder.pdf"));
    ASSERT_TRUE(QDir().mkpath(folderAsPdf));
    const QString folderAsHtml = tmp.filePath(QStringLiteral("folder.html"));
    ASSERT_TRUE(QDir().mkpath(folderAsHtml));
    // Special files of the names the export would write.
    const QString fifo = tmp.filePath(QStringLiteral("fifo.pdf"));
    // A pipe is a telling target: opening one for writing blocks while nobody reads it, so an
    // export that did not look first would hang until the time limit in run.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString fifoHtml = tmp.filePath(QStringLiteral("fifo.html"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifoHtml).constData(), 0600), 0);
    const QString fifoInFolder = tmp.filePath(QStringLiteral("pages"));
    ASSERT_TRUE(QDir().mkpath(fifoInFolder));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifoInFolder + QStringLiteral("/problem-1.8.png")).constData(), 0600), 0);
    // A device node like /dev/null, where the program may make one.
    const QString device = tmp.filePath(QStringLiteral("null.png"));
    // Making a device node takes privileges that an ordinary user lacks. When it fails, the device
    // case is left out and the rest of the test still runs. The numbers 1 and 3 are those of
    // /dev/null on Linux.
    const bool haveDevice = mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    struct Case {
        QString out;
        const char* says;
    };
    std::vector<Case> cases = {
        {file + QStringLiteral("/pages.pdf"), "Not a directory"},
        {file + QStringLiteral("/pages"), "is not a folder"},
        {folderAsPdf, "it is a folder"},
        {folderAsHtml, "it is a folder"},
        {fifo, "not a regular file"},
        {fifoHtml, "not a regular file"},
        {fifoInFolder, "not a regular file"},
    };
    // Added only when the node exists. Otherwise the path would be free and the export would
    // succeed.
    if (haveDevice)
        cases.push_back({device, "not a regular file"});
    // This list holds names at the top level only, so the contents of the three folders are
    // checked separately in the loop.
    const QStringList before = entries(tmp.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out.toStdString());
        const Result r = run({QStringLiteral("--export"), c.out, QStringLiteral("--problem"), QStringLiteral("1.8")});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(c.out)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
        // The hint at --help belongs to wrong arguments. Here the command line was right and the
        // output was not, so it must be absent.
        EXPECT_FALSE(r.err.contains(QStringLiteral("--help")));
        EXPECT_EQ(entries(tmp.path()), before);
        EXPECT_TRUE(QDir(folderAsPdf).isEmpty());
        EXPECT_TRUE(QDir(folderAsHtml).isEmpty());
        EXPECT_EQ(entries(fifoInFolder), QStringList{QStringLiteral("problem-1.8.png")});
        // A file renamed over a pipe would keep the name but become a regular file, which the
        // comparison of names cannot see. isFile is false for a pipe and true for such a
        // replacement.
        for (const QString& special : {fifo, fifoHtml, fifoInFolder + QStringLiteral("/problem-1.8.png")})
            EXPECT_FALSE(QFileInfo(special).isFile()) << special.toStdString() << " was replaced";
        if (haveDevice) {
            EXPECT_FALSE(QFileInfo(device).isFile()) << "the device node was replaced";
        }
    }
}

// Exports under a file size limit too small for any page, once for each kind of output: a new
// folder, a PNG, a PDF and a web page. Each must report the system's reason and leave the
// temporary folder empty. For new/deep/pages that means removing new and deep as well as the
// output folder.
TEST(CommandLine, AFailedWriteNamesItsReasonAndRemovesTheFoldersItMade)
{
    QTemporaryDir tmp;
    // Files larger than one block fail with EFBIG, which the program must report, not die of.
    const QString limited = QStringLiteral("trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"");
    for (const QString& out : {tmp.filePath(QStringLiteral("new/deep/pages")), tmp.filePath(QStringLiteral("one.png")),
                               tmp.filePath(QStringLiteral("pages.pdf")), tmp.filePath(QStringLiteral("pages.html"))}) {
        SCOPED_TRACE(out.toStdString());
        // A signal ignored by the shell stays ignored after exec, which is why the trap comes
        // before it: the write then returns an error where it would otherwise end the process.
        const Result r = run({QStringLiteral("--export"), out, QStringLiteral("--problem"), QStringLiteral("1.8")}, {}, limited);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral(": File too large"))) << r.err.toStdString();
        EXPECT_TRUE(entries(tmp.path()).isEmpty()) << entries(tmp.path()).join(u' ').toStdString();
    }
}

// Two ways for standard output to fail: /dev/full accepts the open and refuses the data with "no
// space left", while >&- starts the program with descriptor 1 closed. Both must turn into exit
// code 1 with a message, for each action that prints.
TEST(CommandLine, AStandardOutputThatCannotBeWrittenExitsWith1WhereItIsWrittenTo)
{
    QTemporaryDir tmp;
    const QStringList actions[] = {{"--list"}, {"--fonts"}, {"--help"}, {"--version"}, {"--dump", "--problem", "1.8"}};
    for (const char* redirect : {">/dev/full", ">&-"}) {
        for (const QStringList& args : actions) {
            SCOPED_TRACE((args.join(u' ') + u' ' + QLatin1String(redirect)).toStdString());
            const Result r = run(args, {}, QStringLiteral("exec \"$0\" \"$@\" ") + QLatin1String(redirect));
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.err.startsWith(QStringLiteral("pelindor: cannot write the standard output: "))) << r.err.toStdString();
        }
        // An export writes nothing there.
        const QString png = tmp.filePath(QStringLiteral("page.png"));
        // Must succeed under both redirections. When descriptor 1 is closed it is the lowest free
        // number, so a file opened early may be given it, and the export has to cope with that
        // too.
        const Result r = run({QStringLiteral("--export"), png, QStringLiteral("--problem"), QStringLiteral("1.8")}, {},
                             QStringLiteral("exec \"$0\" \"$@\" ") + QLatin1String(redirect));
        EXPECT_EQ(r.code, 0) << redirect << r.err.toStdString();
        // remove returns true only if the file was there, so this proves that the export wrote it
        // and also clears the name for the next redirection.
        EXPECT_TRUE(QFile::remove(png));
    }
}

// The bad byte cannot be passed through QStringList, which holds Unicode text, so the shell's
// printf makes it from the octal escape. The arg call puts the name into the script, and the only
// argument, the temporary folder, arrives there as $1.
TEST(CommandLine, ANameThatCannotBeKeptExactlyIsRefused)
{
    QTemporaryDir tmp;
    // Byte 0xff is no UTF-8: the file would be written under a name with U+FFFD in its place.
    for (const char* name : {"a\\377.pdf", "\\377pages"}) {
        SCOPED_TRACE(name);
        const Result r = run({tmp.path()}, {{"LC_ALL", "C"}},
                             QStringLiteral("exec \"$0\" --export \"$1/$(printf '%1')\" --problem 1.8").arg(QLatin1String(name)));
        // Exit code 2 and an empty folder: the name is refused as an argument, before anything is
        // written under an altered name.
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("cannot be kept exactly"))) << r.err.toStdString();
        EXPECT_TRUE(entries(tmp.path()).isEmpty());
    }
}

// Compares the whole output, so the order, the spacing and the final newline are all fixed. The 23
// entries are 22 problems and the print entry, which begins with a space.
TEST(CommandLine, ListPrintsThe23EntriesExactly)
{
    const Result r = run({QStringLiteral("--list")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QStringLiteral("[問題 1.8]\n[問題 1.11]\n[問題 1.12]\n[問題 1.13]\n[問題 1.14]\n[問題 1.15]\n"
                                    "[問題 1.16]\n[問題 3.2]\n[問題 3.3]\n[問題 5.5]\n[問題 5.9]\n[問題 5.12]\n"
                                    "[問題 5.13]\n[問題 5.14]\n[問題 5.15]\n[問題 6.1]\n[問題 6.4]\n[問題 7.9]\n"
                                    "[問題 7.10]\n[問題 7.11]\n[問題 7.12]\n[問題 7.13]\n [印刷する]\n"));
}

// Dumps problem 1.8 as the screen page and as the print page and checks the first line, the header
// text that follows, the number of operations and the number format shared by all lines.
TEST(CommandLine, DumpStartsWithThePageLineThenTheOpsOfThePage)
{
    const Metrics m = metrics();
    struct Case {
        bool paper;
        const char* start;
        int marginX;
    };
    // The expected start stops just before charW because the values from there on depend on the
    // fonts and are compared as numbers. The screen page has no left margin, and the print page
    // has two character widths, rounded by the same render::nearest.
    const Case cases[] = {
        {false, R"({"op":"page","problem":"1.8","canvas":"pic","width":675,"height":722,"back":"#f0f0f0","charW":)", 0},
        {true, R"({"op":"page","problem":"1.8","canvas":"pic2","width":736,"height":722,"back":"#ffffff","charW":)",
         render::nearest(2.0 * m.charW)},
    };
    // A window loaded in this process and not told which problem to show: its surface gives the
    // number of operations to expect. Both variants are held to that one number, so the print page
    // must draw as many operations as the screen page.
    shell::Math window;
    window.load();
    const size_t opsOf18 = window.pic.displayList().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper ? "paper" : "screen");
        QStringList args{QStringLiteral("--dump"), QStringLiteral("--problem"), QStringLiteral("1.8")};
        if (c.paper)
            args << QStringLiteral("--paper");
        const Result r = run(args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QStringList out = lines(r.out);
        // Two lines are needed before out[0] and out[1] can be read.
        ASSERT_GE(out.size(), 2);
        EXPECT_TRUE(out[0].startsWith(QString::fromUtf8(c.start))) << out[0].toStdString();
        const QJsonObject page = QJsonDocument::fromJson(out[0].toUtf8()).object();
        // The dump rounds to two decimals, which can move a value by up to 0.005: a width of 8.127
        // is written as 8.13 and is off by 0.003.
        EXPECT_NEAR(page[QStringLiteral("charW")].toDouble(), m.charW, 0.005);
        EXPECT_NEAR(page[QStringLiteral("lineH")].toDouble(), m.lineH, 0.005);
        // The default of -1 makes a missing key fail. With the usual default of 0 it would look
        // like the screen page's margin.
        EXPECT_EQ(page[QStringLiteral("marginX")].toInt(-1), c.marginX);
        EXPECT_TRUE(out[0].endsWith(QStringLiteral(",\"marginX\":%1}").arg(c.marginX)));
        // One line for each operation, less the page line at the top.
        EXPECT_EQ(size_t(out.size() - 1), opsOf18);

        const QJsonObject header = QJsonDocument::fromJson(out[1].toUtf8()).object();
        EXPECT_EQ(header[QStringLiteral("op")].toString(), QStringLiteral("text"));
        EXPECT_EQ(header[QStringLiteral("text")].toString(), QStringLiteral("[問題 1.8]　p. 13."));
        EXPECT_EQ(header[QStringLiteral("color")].toString(), QStringLiteral("#0000ff"));
        // The header starts exactly at the margin, so this is an exact comparison: the margin is a
        // whole number and loses nothing in the dump.
        EXPECT_EQ(header[QStringLiteral("x")].toDouble(), c.marginX);
        EXPECT_NEAR(header[QStringLiteral("y")].toDouble(), 0.5 * m.lineH, 0.005);

        // Each line has to be a JSON object of its own. Parsing a broken line gives an empty
        // object, which is what the check looks for.
        for (const QString& line : out) {
            const QJsonObject op = QJsonDocument::fromJson(line.toUtf8()).object();
            EXPECT_FALSE(op.isEmpty()) << line.toStdString();
        }
        // Two decimals at most, no trailing zeros, colours as #rrggbb.
        EXPECT_FALSE(r.out.contains(QRegularExpression(QStringLiteral(R"(:-?\d+\.\d{3})"))));
        // Finds a fraction that ends in zero before a comma or a closing brace, such as :12.50, or
        // :3.0}.
        EXPECT_FALSE(r.out.contains(QRegularExpression(QStringLiteral(R"(:-?\d+\.\d*0[,}])"))));
        // The lookahead matches a color or back value that is not a hash sign, six lower-case hex
        // digits and the closing quote. The raw string needs the delimiter re because the pattern
        // itself contains a parenthesis followed by a quote, which would end a plain one.
        EXPECT_FALSE(r.out.contains(QRegularExpression(QStringLiteral(R"re("(color|back)":"(?!#[0-9a-f]{6}"))re"))));
    }
}

TEST(CommandLine, DumpDrawsTheProblemsInTheOrderGivenAndAllWithoutProblem)
{
    // Runs a dump and collects the problem number of each page line, in the order of output,
    // leaving out the drawing operations in between.
    auto pageLines = [](const QStringList& args) {
        QStringList problems;
        for (const QString& line : lines(run(args).out)) {
            const QJsonObject op = QJsonDocument::fromJson(line.toUtf8()).object();
            if (op[QStringLiteral("op")].toString() == QLatin1String("page"))
                problems << op[QStringLiteral("problem")].toString();
        }
        return problems;
    };
    // Problem 7.13 is asked for twice and must come out twice, so repeated numbers are neither
    // merged nor sorted.
    EXPECT_EQ(pageLines({"--dump", "--problem", "7.13", "--problem", "1.8", "--problem", "7.13", "--paper"}),
              (QStringList{"7.13", "1.8", "7.13"}));
    // Without --problem the expected list is the catalogue itself, in its own order.
    QStringList all;
    for (const pages::PageEntry& page : pages::catalogue())
        all << page.number;
    EXPECT_EQ(pageLines({"--dump"}), all);
}

// Follows the three kinds of output by size and number: PNG files in a folder that does not exist
// yet, a single PNG, and PDFs whose page boxes are read from the file.
TEST(CommandLine, ExportWritesScaledPngsIntoANewFolderAndAPdfWithAPagePerProblem)
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("new/pages"));
    Result r = run({"--export", folder, "--problem", "1.8", "--problem", "5.5", "--scale", "1.5"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"problem-1.8.png", "problem-5.5.png"}));
    // The screen page is 675 x 722. At 1.5 that is 1012.5 x 1083, and the half pixel is rounded up
    // to 1013.
    EXPECT_EQ(QImage(folder + QStringLiteral("/problem-5.5.png")).size(), QSize(1013, 1083));

    // A second export into the same folder, now with the print page at the default scale: 736 x
    // 722.
    r = run({"--export", folder, "--problem", "7.13", "--paper"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage paper(folder + QStringLiteral("/problem-7.13.png"));
    EXPECT_EQ(paper.size(), QSize(736, 722));
    // A pixel near the corner, away from the text, shows the background. It is white on paper,
    // whereas the screen page has #f0f0f0.
    EXPECT_EQ(paper.pixelColor(2, 2), QColor(Qt::white));

    // The upper-case ending must count as a PNG and not as the name of a folder.
    const QString single = tmp.filePath(QStringLiteral("one.PNG"));
    r = run({"--export", single, "--problem", "6.4", "--scale", "0.5"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Half of 675 x 722 is 337.5 x 361, rounded up to 338 x 361.
    EXPECT_EQ(QImage(single).size(), QSize(338, 361));

    r = run({"--export", tmp.filePath(QStringLiteral("all"))});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // One file for each problem in the catalogue. The list command shows 23 entries because its
    // last one is the print entry, which is not a page.
    EXPECT_EQ(QDir(tmp.filePath(QStringLiteral("all"))).entryList(QDir::Files).size(), 22);

    // A PDF holds the print page unless --screen asks for the screen page: 736 x 722 surface
    // pixels are 552 x 541.5 points, 675 x 722 are 506.25 x 541.5, in whole points 552 x 542 and
    // 507 x 542.
    struct PdfCase {
        QStringList options;
        const char* mediaBox;
        const char* page;
    };
    const PdfCase pdfs[] = {{{}, "552", "the print page"}, {{"--screen"}, "507", "the screen page"}};
    for (const PdfCase& c : pdfs) {
        SCOPED_TRACE(c.page);
        const QString pdf = tmp.filePath(QStringLiteral("pages.pdf"));
        // Both rounds write the same path, so the second also shows that an existing PDF is
        // replaced.
        r = run(QStringList{"--export", pdf, "--problem", "1.8", "--problem", "3.2", "--problem", "6.4"} + c.options);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF-"));
        // The word boundary keeps the page tree, whose type is /Pages, out of the count. Latin-1
        // turns each byte into one character, so the binary parts of the file cannot upset the
        // search.
        EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral(R"(/Type\s*/Page\b)"))), 3);
        // The pattern allows for optional spaces inside the brackets and for whole numbers written
        // with a decimal part, as in 552.0. Three matches mean that all three pages have the
        // expected box.
        const QString mediaBox = QStringLiteral(R"(/MediaBox \[ ?0 0 %1(\.0+)? 542(\.0+)? ?\])").arg(QLatin1String(c.mediaBox));
        EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression(mediaBox)), 3) << "pages sized to " << c.page;
    }
}

// Compares each exported file with the same page drawn in the test process at the same scale,
// pixel by pixel, and checks the opacity and the resolution stored in the file.
TEST(CommandLine, ExportedPngsAreTheDrawnPagesOpaqueAndCarryTheResolutionTheyWereDrawnAt)
{
    struct Case {
        QStringList args;
        double scale;
        bool paper;
    };
    const QStringList several{"--problem", "1.8", "--problem", "5.13", "--problem", "3.3", "--problem", "7.13"};
    const std::vector<Case> cases = {{several, 1, false}, {several + QStringList{"--scale", "2"}, 2, false},
                                     {several + QStringList{"--scale", "0.5", "--paper"}, 0.5, true}};
    // One set of surfaces is used for all cases, so pages are drawn here after other pages and in
    // both variants, and must still equal what the program exported.
    pages::Surfaces surfaces;
    for (const Case& c : cases) {
        QTemporaryDir tmp;
        const Result r = run(QStringList{"--export", tmp.path()} + c.args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        for (const QString number : {"1.8", "5.13", "3.3", "7.13"}) {
            const QImage png(tmp.filePath(QStringLiteral("problem-%1.png").arg(number)));
            ASSERT_FALSE(png.isNull()) << number.toStdString();
            EXPECT_FALSE(png.hasAlphaChannel()) << number.toStdString();
            // PNG stores dots per metre. A page at scale 1 has 96 dots per inch and an inch is
            // 0.0254 m, so 96 / 0.0254 = 3779.5 is rounded to 3780. Scale 2 gives 7559 and scale
            // 0.5 gives 1890.
            EXPECT_EQ(png.dotsPerMeterX(), std::lround(96 * c.scale / 0.0254)) << number.toStdString();
            EXPECT_EQ(png.dotsPerMeterY(), png.dotsPerMeterX());
            const QImage drawn = surfaces.draw(number, c.paper).toImage(c.scale);
            // Images in different formats do not compare equal even when their pixels look the
            // same, so both are brought to RGB32 first.
            EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32))
                << number.toStdString() << " at " << c.scale;
        }
    }
}

// Checks each line of --fonts against the face table and the resolver of the test process, row by
// row in table order. In the second round Bookman is hidden from the program and its line must say
// that it is not served.
TEST(CommandLine, FontsNamesEveryLogicalFaceAndItsFamilyOrThatNoneServesIt)
{
    for (const char* hidden : {"", "Bookman Old Style"}) {
        SCOPED_TRACE(hidden);
        const Result r = run({QStringLiteral("--fonts")}, {{"PELINDOR_HIDE_FACES", hidden}});
        EXPECT_EQ(r.code, 0);
        const QStringList out = lines(r.out);
        ASSERT_EQ(size_t(out.size()), render::faceTable().size());
        for (qsizetype i = 0; i < out.size(); ++i) {
            const QString& logical = render::faceTable()[size_t(i)].logical;
            // The variable reaches the program and not this process, whose resolver still finds
            // the hidden face. Its family is therefore blanked by hand to get the expected line.
            const QString family = logical == QLatin1String(hidden) ? QString() : render::FaceResolver::instance().family(logical);
            ASSERT_TRUE(out[i].startsWith(logical + QStringLiteral(": "))) << out[i].toStdString();
            // Skips the logical name, the colon and the space to reach what is said about the
            // face.
            const QString said = out[i].mid(logical.size() + 2);
            // A face may be served by one family but set in the character cells of another. The
            // line then names both.
            const QString cells = render::FaceResolver::instance().cellFamily(logical);
            if (family.isEmpty())
                EXPECT_TRUE(said.startsWith(QStringLiteral("not served"))) << said.toStdString();
            else if (cells.isEmpty())
                EXPECT_EQ(said, family);
            else
                EXPECT_EQ(said, QStringLiteral("%1 (in the cells of %2)").arg(family, cells));
        }
    }
}

// Runs the same command in both locales and requires identical output and messages, so font lookup
// must not depend on how the locale names a family.
TEST(CommandLine, InTheJapaneseLocaleEveryFaceIsServedAsInTheCLocale)
{
    // Under a Japanese locale Qt lists some families by their Japanese names (IPAゴシック).
    QTemporaryDir locales;
    // Builds the locale in a temporary folder, and LOCPATH below points the C library to it. The
    // test therefore needs the localedef tool and its sources but no installed Japanese locale.
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"), {"-i", "ja_JP", "-f", "UTF-8", locales.filePath(QStringLiteral("ja_JP.UTF-8"))});
    ASSERT_TRUE(localedef.waitForFinished(60000));
    ASSERT_EQ(localedef.exitCode(), 0) << localedef.readAllStandardError().toStdString();
    const std::map<QString, QString> japanese = {{"LOCPATH", locales.path()}, {"LC_ALL", "ja_JP.UTF-8"}};
    const std::map<QString, QString> plain = {{"LC_ALL", "C.UTF-8"}};
    for (const QStringList& args : {QStringList{"--fonts"}, QStringList{"--dump", "--problem", "1.8"}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Result inJapanese = run(args, japanese);
        const Result inC = run(args, plain);
        EXPECT_EQ(inJapanese.code, 0);
        EXPECT_EQ(inJapanese.err, inC.err);
        EXPECT_EQ(inJapanese.out, inC.out);
    }
    // Equal outputs could both be wrong in the same way, so one line is also checked against its
    // known family name.
    EXPECT_TRUE(run({"--fonts"}, japanese).out.contains(QStringLiteral("ＭＳ ゴシック: IPAGothic\n")));
}

// Hides one face at a time and dumps all pages. The dump is always complete, but the exit code is
// 1 when the hidden face has nothing to take its place.
TEST(CommandLine, WithAnyFaceHiddenTheDumpHasEveryPageAndFailsUnlessTheFaceHasAFallback)
{
    // Without Bookman the pages draw Times and Century, which are drawn for nothing else.
    const QStringList fallbacks{render::face::bookman, render::face::times, render::face::century};
    for (const render::FaceRow& row : render::faceTable()) {
        SCOPED_TRACE(row.logical.toStdString());
        // True for a face whose absence spoils the characters, which here means one that is not in
        // the list of fallbacks.
        const bool wrong = !fallbacks.contains(row.logical);
        const Result r = run({QStringLiteral("--dump")}, {{"PELINDOR_HIDE_FACES", row.logical}});
        EXPECT_EQ(r.code, wrong ? 1 : 0);
        // All pages are there even when the run ends with exit code 1: a missing face is reported
        // and does not cut the dump short.
        EXPECT_EQ(r.out.count(QStringLiteral("{\"op\":\"page\"")), qsizetype(pages::catalogue().size()));
        // Said once, as what it is, and then, for a face without a fallback, the failure.
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("pelindor: the face \"%1\" is hidden by PELINDOR_HIDE_FACES\n").arg(row.logical)))
            << r.err.toStdString();
        // The notice at the start comes in both cases. A face without a fallback is named once
        // more in the failure, which makes two.
        EXPECT_EQ(r.err.count(QStringLiteral("is hidden by PELINDOR_HIDE_FACES")), wrong ? 2 : 1) << r.err.toStdString();
        // A face hidden on purpose must not be reported as one that is not installed, which would
        // send the user looking for fonts.
        EXPECT_FALSE(r.err.contains(QStringLiteral("no installed font serves"))) << r.err.toStdString();
        EXPECT_EQ(r.err.contains(QStringLiteral("Characters show as boxes")), wrong);
        // Nothing drawn in the hidden face comes from one of its stand-ins.
        for (const QString& standIn : row.standIns)
            EXPECT_FALSE(r.out.contains(QStringLiteral("\"family\":\"") + standIn + u'"')) << standIn.toStdString();
    }
}

// Unlike the dump, an export or a print is refused outright when a face without a fallback is
// missing, and none of the possible outputs may exist afterwards.
TEST(CommandLine, ExportAndPrintRefuseAPageWhoseCharactersNoFontShows)
{
    QTemporaryDir tmp;
    // A font configuration without a single font.
    const QString noFonts = tmp.filePath(QStringLiteral("fonts.conf"));
    {
        QFile conf(noFonts);
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        // No font folder is listed, so fontconfig finds no font. The cache is placed in the
        // temporary folder to keep this setup away from the user's own cache.
        conf.write("<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig><cachedir>"
                   + QFile::encodeName(tmp.filePath(QStringLiteral("cache"))) + "</cachedir></fontconfig>\n");
    }
    struct Case {
        QStringList args;
        std::map<QString, QString> env;
        QString says;  // empty: the page is drawn as written
    };
    const QString pdf = tmp.filePath(QStringLiteral("pages.pdf"));
    const QString folder = tmp.filePath(QStringLiteral("pages"));
    const QString png = tmp.filePath(QStringLiteral("one.png"));
    const QString html = tmp.filePath(QStringLiteral("pages.html"));
    // The order matters: the last case succeeds and leaves the PDF behind, which would fail the
    // check for absent outputs in any refused case that came after it.
    const Case cases[] = {
        {{"--export", pdf}, {{"PELINDOR_HIDE_FACES", "Symbol"}}, "the face \"Symbol\" is hidden"},
        {{"--export", html, "--problem", "7.13"}, {{"PELINDOR_HIDE_FACES", "Symbol"}}, "the face \"Symbol\" is hidden"},
        {{"--export", folder, "--problem", "1.16"}, {{"PELINDOR_HIDE_FACES", "Courier New"}}, "the face \"Courier New\" is hidden"},
        {{"--export", png, "--problem", "1.8"}, {{"FONTCONFIG_FILE", noFonts}},
         "no installed font serves the face \"メイリオ\" (install one of Meiryo, Noto Sans CJK JP)"},
        {{"--print", "--problem", "7.13"}, {{"PELINDOR_HIDE_FACES", "Symbol"}}, "the face \"Symbol\" is hidden"},
        {{"--export", pdf, "--problem", "1.8"}, {{"PELINDOR_HIDE_FACES", "Bookman Old Style"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Result r = run(c.args, c.env);
        // Bookman has a fallback, so this page is still exported and the checks for a refusal do
        // not apply.
        if (c.says.isEmpty()) {
            EXPECT_EQ(r.code, 0) << r.err.toStdString();
            EXPECT_TRUE(QFile::exists(pdf));
            continue;
        }
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("Characters show as boxes or as other characters"))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
        // The missing face must be noticed before the printer is contacted. As no print server can
        // be reached in these runs, asking first would give that message in place of the one about
        // the face.
        EXPECT_FALSE(r.err.contains(QStringLiteral("print server"))) << "the printer is never asked";
        for (const QString& out : {pdf, folder, png, html})
            EXPECT_FALSE(QFile::exists(out)) << out.toStdString();
    }
}

// PDF export and printing depend on a separate module, while PNG export must work without it. The
// test runs a copy of the program next to no module, and then next to a file that is not a
// library.
TEST(CommandLine, WithoutALoadableOutputModulePdfAndPrintExitWith1AndSayWhyWhilePngsAreWritten)
{
    struct Case {
        QByteArray module;  // what lies beside the program as the module; null: nothing
        const char* says;
    };
    const Case cases[] = {
        {QByteArray(), "the output module pelindor-output.so is not installed (looked in "},
        {QByteArray("not a library"), "/pelindor-output.so\" cannot be loaded: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        QTemporaryDir tmp;
        const QString program = tmp.filePath(QStringLiteral("pelindor"));
        // The copy stands in a folder of its own, so a module built beside the real binary is not
        // found there.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELINDOR_BINARY), program));
        // A null array means that no file is made at all, as opposed to a file with contents that
        // cannot be loaded.
        if (!c.module.isNull()) {
            QFile module(tmp.filePath(QStringLiteral("pelindor-output.so")));
            ASSERT_TRUE(module.open(QIODevice::WriteOnly));
            module.write(c.module);
        }
        // Overrides any module folder set in the environment of the test runner, which run would
        // otherwise pass on to the program.
        const std::map<QString, QString> env{{QStringLiteral("PELINDOR_MODULE_DIR"), QString()}};
        // run always passes the built binary as $0, so the script ignores that and names the copy.
        // The program's arguments still arrive through "$@".
        const QString shell = QStringLiteral("exec '%1' \"$@\"").arg(program);
        const QString pdf = tmp.filePath(QStringLiteral("pages.pdf"));
        Result r = run({QStringLiteral("--export"), pdf, QStringLiteral("--problem"), QStringLiteral("1.8")}, env, shell);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("cannot write \"%1\": ").arg(pdf))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
        r = run({QStringLiteral("--print"), QStringLiteral("--problem"), QStringLiteral("7.13")}, env, shell);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("pelindor: Cannot print: "))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
        // The same setup now has to give a PNG, showing that the module is asked for only where it
        // is needed.
        const QString png = tmp.filePath(QStringLiteral("one.png"));
        r = run({QStringLiteral("--export"), png, QStringLiteral("--problem"), QStringLiteral("1.8")}, env, shell);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(QFile::exists(png));
    }
}

// The whole message is compared, including the address that run sets through CUPS_SERVER, so a
// failure that merely resembles this one does not pass.
TEST(CommandLine, PrintWithNoPrintServerReachableExitsWith1AndNamesTheAddress)
{
    const Result r = run({QStringLiteral("--print"), QStringLiteral("--problem"), QStringLiteral("7.13")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, QStringLiteral("pelindor: Cannot print: no print server can be reached at \"127.0.0.1:9\".\n")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

// Starts the window with no display named, with an X display that does not exist, and with a
// Wayland display that does not exist. Each gives one line that names the variables tried and
// points to --export.
TEST(CommandLine, WithoutADisplayTheWindowSaysSoAndNamesExport)
{
    // A display number that no X server on this machine has.
    int free = 97;
    // A local X server keeps a socket named after its display number in this folder, so a number
    // without such a file is taken as unused.
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(free)))
        ++free;
    const QString staleX = QStringLiteral(":%1").arg(free);
    const std::map<QString, QString> cases[] = {
        {},
        {{"DISPLAY", staleX}},
        {{"WAYLAND_DISPLAY", "pelindor-no-such-wayland"}},
        {{"WAYLAND_DISPLAY", "pelindor-no-such-wayland"}, {"XDG_SESSION_TYPE", "wayland"}},
    };
    for (const auto& env : cases) {
        const Result r = run({}, env);
        SCOPED_TRACE(r.err.toStdString());
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("pelindor: no display can be reached")));
        EXPECT_TRUE(r.err.contains(QStringLiteral("--export")));
        // Just the variables that name a display have to be quoted in the message.
        // XDG_SESSION_TYPE is passed to steer the choice of plugin and is not checked.
        for (const auto& [name, value] : env) {
            if (name.endsWith(QLatin1String("DISPLAY"))) {
                EXPECT_TRUE(r.err.contains(name + u'=' + value));
            }
        }
        EXPECT_EQ(lines(r.err).size(), 1);
    }
}

// Starts the window on the offscreen platform with a scale factor of 100. The page would need
// 67500 x 72200 pixels of 4 bytes, about 19 GB, while ulimit -v, which counts in KiB, allows about
// 4 GB. The program must therefore draw a smaller image and still exit with 0.
TEST(CommandLine, AHugeScaleFactorKeepsThePageImageWithinTheScreenAndSaysSo)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit in the limited address space";
#endif
    // At 100 device pixels a pixel the page alone would take 19 GB; the address space is limited so
    // that nothing of the kind can be had, and the toolkit's own window buffer fails harmlessly.
    const Result r = run({QStringLiteral("--exit-after-first-paint")},
                         {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_SCALE_FACTOR", "100"}},
                         QStringLiteral("ulimit -v 4000000; exec \"$0\" \"$@\""));
    EXPECT_EQ(r.code, 0);
    // The screen size and the reduced factor depend on the platform, so the pattern leaves them
    // open and fixes just the wording and the requested 100.
    EXPECT_TRUE(r.err.contains(QRegularExpression(QStringLiteral(
        "pelindor: the page image is kept within the screen's \\d+ x \\d+ device pixels: drawn at [\\d.]+ times its size, "
        "not at the scale factor's 100\n"))))
        << r.err.left(2000).toStdString();
}

// Help and version go to standard output with exit code 0. The usage line may carry the path the
// program was started by, which \S* allows for.
TEST(CommandLine, HelpAndVersion)
{
    Result r = run({QStringLiteral("--help")});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral(R"(^Usage: \S*pelindor \[options\]\n)"))));
    for (const char* option : {"-h, --help", "-v, --version", "--list", "--export <out>", "--dump", "--fonts", "--print",
                               "--problem <N>", "--paper", "--screen", "--scale <S>", "--exit-after-first-paint"})
        EXPECT_TRUE(r.out.contains(QLatin1String(option))) << option;
    r = run({QStringLiteral("--version")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QStringLiteral("pelindor " PELINDOR_VERSION "\n"));
}

// Looks for state that leaks from one page to the next, such as a font, colour or position left on
// a surface. The reference is each page exported by a fresh process, and the same pixels are
// required in other orders, both in an export and in the window.
TEST(CommandLine, EveryPageHasThePixelsItHasAloneWhateverWasDrawnBeforeIt)
{
    // Each page alone, in a process of its own.
    QTemporaryDir alone;
    QStringList numbers;
    for (const pages::PageEntry& page : pages::catalogue()) {
        numbers << page.number;
        const Result r = run({QStringLiteral("--export"), alone.path(), QStringLiteral("--problem"), page.number});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    }
    // Compares an image with the reference file of that problem. The assertion inside leaves only
    // this lambda, not the test, so the other pages are still compared.
    const auto expectAlone = [&](const QString& number, const QImage& image, const char* where) {
        const QImage expected(alone.filePath(QStringLiteral("problem-%1.png").arg(number)));
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32))
            << "problem " << number.toStdString() << " " << where;
    };
    // All of them in one export, backwards and in a shuffled order.
    QStringList backwards(numbers.crbegin(), numbers.crend());
    QStringList shuffled = numbers;
    // A fixed seed gives the same order on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 random(23);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    for (const QStringList& order : {backwards, shuffled}) {
        QTemporaryDir together;
        // The problems are named one by one, because the order on the command line is the order in
        // which they are drawn.
        QStringList args{QStringLiteral("--export"), together.path()};
        for (const QString& number : order)
            args << QStringLiteral("--problem") << number;
        const Result r = run(args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        for (const QString& number : numbers)
            expectAlone(number, QImage(together.filePath(QStringLiteral("problem-%1.png").arg(number))), "in an export of all");
    }
    // The window's page images, visited in the shuffled order and then back again.
    shell::Math math;
    math.load();
    math.show();
    // Going through the pages in one order and then the other gives most pages different
    // predecessors, and the second round starts from a window that has already shown them all.
    for (const QStringList& order : {shuffled, backwards}) {
        for (const QString& number : order) {
            math.showProblem(number);
            // The reference files have scale 1. On a screen with another pixel ratio the cached
            // image would have another size and the comparison would mean nothing, so the test
            // stops here.
            ASSERT_EQ(math.picView->cachedImage().devicePixelRatio(), 1.0);
            expectAlone(number, math.picView->cachedImage(), "in the window");
        }
    }
    math.hide();
}

// Without a runtime folder the toolkit would print a warning of its own, yet standard error must
// stay empty for all three commands.
TEST(CommandLine, WithoutXdgRuntimeDirNothingIsSaidAboutIt)
{
    QTemporaryDir tmp;
    // run sets XDG_RUNTIME_DIR for each process, so it has to be unset in the shell just before
    // the program starts.
    const QString unset = QStringLiteral("unset XDG_RUNTIME_DIR; exec \"$0\" \"$@\"");
    for (const QStringList& args : {QStringList{"--list"}, QStringList{"--fonts"}, QStringList{"--dump", "--problem", "1.8"}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        // TMPDIR leads the fallback folder into the test's own temporary folder, where it can be
        // counted and examined.
        const Result r = run(args, {{"TMPDIR", tmp.path()}}, unset);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, QString());
        EXPECT_FALSE(r.out.isEmpty());
    }
    // The toolkit's own fallback, made private to the user.
    const QStringList made = entries(tmp.path());
    // Three runs leave a single folder, so later runs use the one that the first made.
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made.first().startsWith(QStringLiteral("runtime-")));
    // The mask keeps the read and write bits of group and others, and a result of 0 means that
    // none of them is set.
    EXPECT_EQ(QFileInfo(tmp.filePath(made.first())).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
}

// Separates commands that need no display from the window, which does. The former must work with a
// plugin name that could never load, while the window must explain the problem in the program's
// own words.
TEST(CommandLine, CommandsWithoutAWindowLoadNoDisplayPluginAndOneThatCannotLoadIsOneMessage)
{
    QTemporaryDir tmp;
    const QString png = tmp.filePath(QStringLiteral("page.png"));
    struct Case {
        QStringList args;
        std::map<QString, QString> env;
        int code;
        const char* says;  // on standard error; empty: nothing
    };
    // A command line option beats the environment: with -platform xcb and QT_QPA_PLATFORM=bogus
    // the message is about the display and not about a missing plugin. A plugin name or scale
    // factor that is itself wrong gives exit code 2, and a display that cannot be reached gives 1.
    const std::vector<Case> cases = {
        // No display is needed, whatever plugin is named.
        {{"--list", "-platform", "xcb"}, {}, 0, ""},
        {{"--list", "-platform", "nonexist"}, {}, 0, ""},
        {{"--fonts", "-platform", "wayland"}, {}, 0, ""},
        {{"--version"}, {{"QT_QPA_PLATFORM", "xcb"}}, 0, ""},
        {{"--help"}, {{"QT_QPA_PLATFORM", "bogus"}}, 0, ""},
        {{"--dump", "--problem", "1.8"}, {{"QT_QPA_PLATFORM", "wayland"}}, 0, ""},
        {{"--export", png, "--problem", "1.8"}, {{"QT_QPA_PLATFORM", "xcb"}}, 0, ""},
        {{"--export", png, "--problem", "1.8"}, {{"QT_QPA_PLATFORM", "wayland"}}, 0, ""},
        {{"--export", png, "--problem", "1.8"}, {{"QT_QPA_PLATFORM", "bogus"}}, 0, ""},
        // The window: a plugin that is not installed is refused, one that finds no display says so.
        {{"-platform", "nonexist"}, {}, 2, "pelindor: no display plugin \"nonexist\" is installed; the installed ones are "},
        {{}, {{"QT_QPA_PLATFORM", "bogus"}}, 2, "pelindor: no display plugin \"bogus\" is installed; the installed ones are "},
        {{"-platform", "xcb"}, {}, 1, "pelindor: no display can be reached"},
        {{"-platform", "xcb"}, {{"QT_QPA_PLATFORM", "bogus"}}, 1, "pelindor: no display can be reached"},
        {{}, {{"WAYLAND_DISPLAY", "pelindor-no-such-wayland"}}, 1, "pelindor: no display can be reached"},
        {{}, {{"QT_QPA_PLATFORM", "xcb"}}, 1, "pelindor: no display can be reached"},
        // A scale factor that would show no window or a one-pixel one.
        {{}, {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_SCALE_FACTOR", "0"}}, 2, "pelindor: QT_SCALE_FACTOR is \"0\": the window's scale factor must be a positive number"},
        {{}, {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_SCALE_FACTOR", "-1"}}, 2, "QT_SCALE_FACTOR is \"-1\""},
        {{}, {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_SCALE_FACTOR", "big"}}, 2, "QT_SCALE_FACTOR is \"big\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.args.join(u' ') + u' ' + (c.env.empty() ? QString() : c.env.begin()->first + u'=' + c.env.begin()->second)).toStdString());
        const Result r = run(c.args, c.env);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        if (*c.says == 0) {
            EXPECT_EQ(r.err, QString());
            // An export writes to its file and prints nothing, so silence on standard output is
            // allowed for that command alone.
            EXPECT_FALSE(r.out.isEmpty() && !c.args.contains(QStringLiteral("--export")));
            continue;
        }
        EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.says)) || r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        // Exit code 2 comes with a second line after the message, and exit code 1 with the message
        // alone.
        EXPECT_EQ(lines(r.err).size(), c.code == 2 ? 2 : 1) << r.err.toStdString();
        // This is how the toolkit's own abort message begins. It would appear if the plugin were
        // left to fail inside the toolkit.
        EXPECT_FALSE(r.err.contains(QStringLiteral("This application failed to start")));
    }
    EXPECT_TRUE(QFile::exists(png));
}

// The program runs against a server that never speaks and must give up after its own time limit,
// long before the 60 seconds that run allows.
TEST(CommandLine, ADisplayThatNeverAnswersEndsTheStartWithAMessage)
{
    // A listening socket accepts connections by itself and, never read, never answers.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int display = 50;
    for (; display < 100; ++display) {
        // An X server for display N listens on TCP port 6000 + N, so display 50 means port 6050.
        // The loop moves on until a port can be bound, and leaves display at 100 when none is
        // free.
        address.sin_port = htons(uint16_t(6000 + display));
        if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            break;
    }
    ASSERT_LT(display, 100) << "no free X display port";
    // Listening is enough: the kernel completes a connection without a call to accept, so the
    // program connects and then waits for an answer.
    ASSERT_EQ(listen(listener, 8), 0);
    const Result r = run({}, {{"DISPLAY", QStringLiteral("127.0.0.1:%1").arg(display)}, {"QT_QPA_PLATFORM", "xcb"}});
    // Closed only after the program has ended. Closing it earlier would break the connection, and
    // the program would see an error where it should see silence.
    close(listener);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, QStringLiteral("pelindor: the display did not answer within 5 seconds (DISPLAY=127.0.0.1:%1, WAYLAND_DISPLAY is not "
                                    "set); pelindor --export OUT writes the pages as PNG files or a PDF instead.\n")
                         .arg(display));
}

namespace {

// A file that cannot be opened gives a marker text, so that in a snapshot it differs from an empty
// file.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Creates the file or replaces its contents, but does not create the folder, which must exist. The
// assertion requires a function without a return value and leaves only this function, so the
// calling test goes on after a failure.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every entry below a folder with its content (a link as its target), to see that nothing changed.
std::map<QString, QByteArray> snapshot(const QString& folder)
{
    std::map<QString, QByteArray> seen;
    // The iterator does not follow links to folders, so a link is recorded as one entry and a loop
    // of links cannot trap it.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // The test for a link comes first because isFile looks through a link at its target: a
        // link to a file would otherwise be recorded as if it were that file. What is neither a
        // link nor a file is recorded as a folder.
        seen[path] = info.isSymLink() ? "-> " + QFile::encodeName(info.symLinkTarget()) : info.isFile() ? contentOf(path) : "(folder)";
    }
    return seen;
}

}  // namespace

// A folder export is all or nothing. Two failures, one from a name that is taken and one from a
// size limit, must leave the folder exactly as it was, with the older page intact. Then a
// successful run replaces that page and keeps the unrelated file.
TEST(CommandLine, AFolderExportDeliversEveryPageOrChangesNothing)
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("ex"));
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(folder + QStringLiteral("/notes.txt"), "mine");
    writeFile(folder + QStringLiteral("/problem-1.8.png"), "an older page");
    // A name that cannot be replaced, after pages that could be.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/problem-7.13.png")));
    const auto before = snapshot(tmp.path());
    Result r = run({QStringLiteral("--export"), folder});
    EXPECT_EQ(r.code, 1);
    // The message names the one page that stands in the way, although the export was asked for the
    // whole catalogue.
    EXPECT_TRUE(r.err.contains(QStringLiteral("problem-7.13.png\": it is a folder"))) << r.err.toStdString();
    EXPECT_EQ(snapshot(tmp.path()), before);
    // Pages past the size limit fail while smaller ones were written: none of them arrives.
    ASSERT_TRUE(QDir(folder).rmdir(QStringLiteral("problem-7.13.png")));
    // Taken anew because the obstructing folder is gone and the first snapshot no longer fits.
    const auto without = snapshot(tmp.path());
    r = run({QStringLiteral("--export"), folder}, {}, QStringLiteral("trap '' XFSZ; ulimit -f 80; exec \"$0\" \"$@\""));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral(": File too large"))) << r.err.toStdString();
    EXPECT_EQ(snapshot(tmp.path()), without);
    // And when all can be written, all are, the older page replaced and the rest kept.
    r = run({QStringLiteral("--export"), folder});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // The pages of the catalogue and the user's notes. A leftover temporary file would raise the
    // count, as hidden entries are listed too.
    EXPECT_EQ(entries(folder).size(), qsizetype(pages::catalogue().size()) + 1);
    EXPECT_EQ(contentOf(folder + QStringLiteral("/notes.txt")), "mine");
    // The older file held plain text, which does not load as an image, so a readable image shows
    // that it was replaced.
    EXPECT_FALSE(QImage(folder + QStringLiteral("/problem-1.8.png")).isNull());
}

// Sends SIGINT or SIGTERM in the middle of an export, into a new folder and into one that holds an
// older page, and requires the file tree to be as it was before the start.
TEST(CommandLine, AnInterruptedExportLeavesNothingOfItsOwn)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + (existing ? " into a folder with an older page" : " into a new folder"));
            QTemporaryDir tmp;
            const QString folder = tmp.filePath(QStringLiteral("new/pages"));
            if (existing) {
                ASSERT_TRUE(QDir().mkpath(folder));
                writeFile(folder + QStringLiteral("/problem-1.8.png"), "an older page");
            }
            const auto before = snapshot(tmp.path());
            QProcess process;
            // run cannot be used because it waits for the end of the process, and here the signal
            // must be sent while it works.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
            process.setProcessEnvironment(env);
            // All pages at three times their size, which keeps the export busy long enough for the
            // signal to arrive before it ends.
            process.start(QStringLiteral(PELINDOR_BINARY), {QStringLiteral("--export"), folder, QStringLiteral("--scale"), QStringLiteral("3")});
            ASSERT_TRUE(process.waitForStarted());
            // Interrupted once it writes: a new entry in the folder, or the folder itself.
            bool writing = false;
            // Looks every 5 ms, at most 3000 times, so it gives up after about 15 seconds. The
            // folder with an older page starts with one entry and must show a second, while the
            // new folder must show its first.
            for (int i = 0; i < 3000 && !writing; ++i) {
                QThread::msleep(5);
                writing = QFileInfo::exists(folder) && entries(folder).size() > (existing ? 1 : 0);
            }
            ASSERT_TRUE(writing) << "the export never began to write";
            kill(pid_t(process.processId()), signal);
            ASSERT_TRUE(process.waitForFinished(60000));
            // Qt reports a process ended by a signal as a crash. The program must therefore still
            // die of the signal after clearing up, so that the caller can tell an interruption
            // from an ordinary failure.
            EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << "ended by the signal";
            // For the new folder this includes its parent, new, which the export also had to
            // create.
            EXPECT_EQ(snapshot(tmp.path()), before);
        }
    }
}

// Links stand in each place an export might write: dangling, in a loop, to a file, to a folder,
// and as a page inside a real folder. Each must be refused with one line naming the link, and
// neither the link nor its target may change.
TEST(CommandLine, ASymbolicLinkIsNeverFollowedNorReplacedByAnExport)
{
    QTemporaryDir tmp;
    const QString elsewhere = tmp.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    writeFile(elsewhere + QStringLiteral("/theirs.png"), "theirs");
    const QString folder = tmp.filePath(QStringLiteral("pages"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Makes a link in the temporary folder: name is relative to that folder, and target is stored
    // as given, whether or not it exists.
    const auto link = [&](const QString& target, const QString& name) {
        ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(tmp.filePath(name)).constData()), 0) << name.toStdString();
    };
    link(elsewhere + QStringLiteral("/new.pdf"), QStringLiteral("dangling.pdf"));
    link(elsewhere + QStringLiteral("/theirs.png"), QStringLiteral("pages/problem-1.12.png"));
    // Two links that point at each other, so following either one would never reach a file.
    link(tmp.filePath(QStringLiteral("L2.pdf")), QStringLiteral("L1.pdf"));
    link(tmp.filePath(QStringLiteral("L1.pdf")), QStringLiteral("L2.pdf"));
    link(elsewhere + QStringLiteral("/theirs.png"), QStringLiteral("regular.png"));
    link(elsewhere, QStringLiteral("linked-folder"));
    struct Case {
        QStringList args;
        QString named;  // the link the message names
    };
    const Case cases[] = {
        {{"--export", tmp.filePath(QStringLiteral("dangling.pdf")), "--problem", "1.8"}, tmp.filePath(QStringLiteral("dangling.pdf"))},
        {{"--export", folder, "--problem", "1.8", "--problem", "1.12"}, folder + QStringLiteral("/problem-1.12.png")},
        {{"--export", tmp.filePath(QStringLiteral("L1.pdf")), "--problem", "1.8"}, tmp.filePath(QStringLiteral("L1.pdf"))},
        {{"--export", tmp.filePath(QStringLiteral("regular.png")), "--problem", "1.8"}, tmp.filePath(QStringLiteral("regular.png"))},
        {{"--export", tmp.filePath(QStringLiteral("linked-folder")), "--problem", "1.8"}, tmp.filePath(QStringLiteral("linked-folder"))},
    };
    const auto before = snapshot(tmp.path());
    // The nine are two folders, the file in elsewhere and six links. The number also confirms that
    // the snapshot sees dangling links and does not go into linked-folder, which would count
    // theirs.png again.
    ASSERT_EQ(before.size(), 9u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Result r = run(c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("\"%1\": it is a symbolic link, and links are neither followed nor replaced").arg(c.named)))
            << r.err.toStdString();
        EXPECT_EQ(lines(r.err).size(), 1);
        // In the folder case problem 1.8 could have been written and 1.12 could not, so this also
        // shows that the first page is not delivered alone.
        EXPECT_EQ(snapshot(tmp.path()), before);
    }
}

// Uses shell::OutputFolder directly in four threads, since whole processes could not be started
// closely enough together. Each thread may find that a folder it was about to create has just been
// made by another, and must take that as success.
TEST(CommandLine, ExportsCreatingTheSameFoldersAtOnceAllSucceed)
{
    // Several exports creating one new deep folder at the same moment, many times over.
    for (int round = 0; round < 300; ++round) {
        QTemporaryDir tmp;
        const QString folder = tmp.filePath(QStringLiteral("a/b/c/d/e/f/g/h/i/j/k/l"));
        std::atomic<int> waiting{4};
        // Each thread writes its own element and the vector does not grow, so no lock is needed.
        std::vector<QString> failures(4);
        std::vector<std::thread> exports;
        for (int i = 0; i < 4; ++i) {
            // The index is captured by value because the loop changes it while the threads run.
            // The rest is captured by reference and stays alive until the threads are joined.
            exports.emplace_back([&, i] {
                // Counts down from 4, and then each thread spins until the count reaches 0. All
                // four thus leave the loop at nearly the same moment, which gives the race its
                // best chance.
                --waiting;
                while (waiting > 0) {
                }
                shell::OutputFolder out;
                failures[size_t(i)] = out.create(folder, {});
                // An empty string means success, so commit follows only a successful create, and
                // its own result takes the place of the empty one.
                if (failures[size_t(i)].isEmpty())
                    failures[size_t(i)] = out.commit();
            });
        }
        // All threads must have ended before their results are read, and before an assertion below
        // can leave the test and destroy what they refer to.
        for (std::thread& t : exports)
            t.join();
        for (const QString& failure : failures)
            ASSERT_EQ(failure, QString()) << "round " << round;
        ASSERT_TRUE(QFileInfo(folder).isDir());
    }
}

// Limits too low to work with must be noticed and reported in one line, with no output left
// behind. Some cases fail the check at the start and others fail later, when a page image cannot
// be had.
TEST(CommandLine, TooFewFilesMemoryOrThreadsIsOneLineAndExit1WithNothingWritten)
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("pages"));
    const QString pdf = tmp.filePath(QStringLiteral("pages.pdf"));
    struct Case {
        QString limit;
        QStringList args;
        const char* says;
    };
    std::vector<Case> cases = {
        // Enough for the dynamic loader whatever descriptors the test runner leaves open.
        {"ulimit -n 16", {"--export", folder}, "pelindor: only 16 files may be open at once (ulimit -n); pelindor needs 32\n"},
        {"ulimit -n 16", {"--list"}, "pelindor: only 16 files may be open at once (ulimit -n)"},
    };
#ifndef __SANITIZE_ADDRESS__
    // The sanitizer's shadow memory does not fit in a limited address space.
    cases.push_back({"ulimit -v 150000", {"--export", pdf}, "pelindor: out of memory: only 146 MiB may be used (ulimit -v); pelindor needs 512 MiB\n"});
    // The limit is given in KiB and reported in whole MiB: 150000 / 1024 = 146.5, shown as 146.
    cases.push_back({"ulimit -v 150000", {"--list"}, "pelindor: out of memory: only 146 MiB may be used (ulimit -v)"});
    // Enough to start, not for pages of 10800 x 11552 pixels.
    cases.push_back({"ulimit -v 1000000", {"--export", folder, "--scale", "16"}, "out of memory for the page image of 10800 x 11552 pixels (475 MiB)\n"});
    // 560000 KiB is about 546 MiB, above the 512 that the start requires, so the failure comes
    // from the image: 675 x 16 by 722 x 16 pixels of 4 bytes are 499046400 bytes, shown as 475
    // MiB.
    cases.push_back({"ulimit -v 560000", {"--export", tmp.filePath(QStringLiteral("one.png")), "--problem", "6.4", "--scale", "16"},
                     "out of memory for the page image of 10800 x 11552 pixels (475 MiB)\n"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE((c.limit + u' ' + c.args.join(u' ')).toStdString());
        // The limit is set in the shell and inherited through exec, so it holds for the program
        // and not for the test process.
        const Result r = run(c.args, {}, c.limit + QStringLiteral("; exec \"$0\" \"$@\""));
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(lines(r.err).size(), 1) << r.err.left(500).toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("pelindor: ")) && r.err.contains(QLatin1String(c.says))) << r.err.left(500).toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // For the large folder export this also means that neither the folder nor a temporary file
        // remains after the failure.
        EXPECT_TRUE(entries(tmp.path()).isEmpty()) << entries(tmp.path()).join(u' ').toStdString();
    }
}

// Allows the user a single process, so that starting a thread fails, since Linux counts threads
// against the same limit. The export must then end with one line and without an output folder.
TEST(CommandLine, AThreadThatCannotBeStartedIsOneLineAndExit1)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's own threads fail first";
#endif
    // The limit of processes binds no root: as root the program runs as nobody.
    QTemporaryDir tmp;
    // dash has no ulimit -u.
    QString shell = QStringLiteral("exec bash -c 'ulimit -u 1; exec \"$0\" \"$@\"' \"$0\" \"$@\"");
    QString program = QStringLiteral(PELINDOR_BINARY);
    if (geteuid() == 0) {
        // Without this tool a test running as root cannot give up its privileges, and the limit
        // would have no effect, so the test is skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            GTEST_SKIP() << "setpriv is not installed";
        // The temporary folder is private to its owner when made. The unprivileged user needs to
        // enter it, read it and write in it, because the program's copy, its runtime folder and
        // its output are all there.
        ASSERT_TRUE(QFile::setPermissions(tmp.path(), QFile::permissions(tmp.path()) | QFile::ExeOther | QFile::ReadOther | QFile::WriteOther));
        // A copy is run because the build folder may be closed to the other user.
        program = tmp.filePath(QStringLiteral("pelindor"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELINDOR_BINARY), program));
        // The limit is set after the change of user, in the inner bash, where $0 is the path of
        // the copy. The outer "$@" hands on the program's arguments, and the inner one passes them
        // to the program.
        shell = QStringLiteral("exec setpriv --reuid=65534 --regid=65534 --clear-groups bash -c 'ulimit -u 1; exec \"$0\" \"$@\"' '%1' \"$@\"").arg(program);
    }
    const QString folder = tmp.filePath(QStringLiteral("pages"));
    // The runtime folder that run normally provides belongs to the user running the tests, so the
    // temporary folder opened above is named in its place.
    const Result r = run({QStringLiteral("--export"), folder}, {{"XDG_RUNTIME_DIR", tmp.path()}}, shell);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("pelindor: a thread could not be started: "))) << r.err.toStdString();
    EXPECT_EQ(lines(r.err).size(), 1) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

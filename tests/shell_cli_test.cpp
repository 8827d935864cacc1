#include "formula/cursor.h"
#include "pages/catalogue.h"
#include "render/faces.h"
#include "render/numeric.h"
#include "shell/math.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

struct Result {
    int code;
    QString out;
    QString err;
};

// The real program, with no display and no reachable printer.
Result run(const QStringList& args, const std::map<QString, QString>& extra = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("PRINTER"));
    env.remove(QStringLiteral("LPDEST"));
    env.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("127.0.0.1:9"));
    for (const auto& [name, value] : extra)
        env.insert(name, value);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PELINDOR_BINARY), args);
    EXPECT_TRUE(process.waitForFinished(60000)) << args.join(u' ').toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QStringList lines(const QString& text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}

// The page metrics as the window measures them at start-up.
struct Metrics {
    float charW, lineH;
};
Metrics metrics()
{
    shell::Math math;
    math.load();
    return {formula::charW, formula::lineH};
}

}  // namespace

TEST(CommandLine, RefusedArgumentsExitWith2AMessageAndTheUsage)
{
    QTemporaryDir tmp;
    const QString out = tmp.filePath(QStringLiteral("pages"));
    struct Case {
        QStringList args;
        const char* says;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"-x"}, "unknown option"},
        {{"--list", "--paper"}, "unexpected argument \"--paper\""},
        {{"--fonts", "--problem", "1.8"}, "unexpected argument \"--problem\""},
        {{"--version", "--list"}, "unexpected argument"},
        {{"--dump", "--problem", "9.9"}, "unknown problem number \"9.9\""},
        {{"--dump", "--problem", "1.80"}, "unknown problem number"},
        {{"--dump", "--problem"}, "--problem needs a problem number"},
        {{"--dump", "--scale", "2"}, "unexpected argument \"--scale\""},
        {{"--export"}, "--export needs an output"},
        {{"--export", "--problem", "1.8"}, "--export needs an output"},
        {{"--export", out, "--problem", "7.14"}, "unknown problem number \"7.14\""},
        {{"--export", out, "--scale"}, "--scale needs a number"},
        {{"--export", out, "--scale", "0"}, "--scale needs a number greater than 0"},
        {{"--export", out, "--scale", "two"}, "--scale needs a number"},
        {{"--export", out, "stray"}, "unexpected argument \"stray\""},
        {{"--print", "--problem", "1.8", "--problem", "1.11"}, "at most once"},
        {{"--print", "--paper"}, "unexpected argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Result r = run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Usage: pelindor")));
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST(CommandLine, AnOutputThatCannotBeWrittenExitsWith1AndLeavesNoFile)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("plain-file"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const QString folderAsPdf = tmp.filePath(QStringLiteral("folder.pdf"));
    ASSERT_TRUE(QDir().mkpath(folderAsPdf));
    const QStringList before = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& out : {file + QStringLiteral("/pages.pdf"), file + QStringLiteral("/pages"), folderAsPdf}) {
        SCOPED_TRACE(out.toStdString());
        const Result r = run({QStringLiteral("--export"), out, QStringLiteral("--problem"), QStringLiteral("1.8")});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(out.section(u'/', 0, -2))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("Usage:")));
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        EXPECT_TRUE(QDir(folderAsPdf).isEmpty());
    }
}

TEST(CommandLine, ListPrintsThe23EntriesExactly)
{
    const Result r = run({QStringLiteral("--list")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QStringLiteral("[問題 1.8]\n[問題 1.11]\n[問題 1.12]\n[問題 1.13]\n[問題 1.14]\n[問題 1.15]\n"
                                    "[問題 1.16]\n[問題 3.2]\n[問題 3.3]\n[問題 5.5]\n[問題 5.9]\n[問題 5.12]\n"
                                    "[問題 5.13]\n[問題 5.14]\n[問題 5.15]\n[問題 6.1]\n[問題 6.4]\n[問題 7.9]\n"
                                    "[問題 7.10]\n[問題 7.11]\n[問題 7.12]\n[問題 7.13]\n [印刷する]\n"));
}

TEST(CommandLine, DumpStartsWithThePageLineThenTheOpsOfThePage)
{
    const Metrics m = metrics();
    struct Case {
        bool paper;
        const char* start;
        int marginX;
    };
    const Case cases[] = {
        {false, R"({"op":"page","problem":"1.8","canvas":"pic","width":675,"height":722,"back":"#f0f0f0","charW":)", 0},
        {true, R"({"op":"page","problem":"1.8","canvas":"pic2","width":736,"height":722,"back":"#ffffff","charW":)",
         render::nearest(2.0 * m.charW)},
    };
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
        ASSERT_GE(out.size(), 2);
        EXPECT_TRUE(out[0].startsWith(QString::fromUtf8(c.start))) << out[0].toStdString();
        const QJsonObject page = QJsonDocument::fromJson(out[0].toUtf8()).object();
        EXPECT_NEAR(page[QStringLiteral("charW")].toDouble(), m.charW, 0.005);
        EXPECT_NEAR(page[QStringLiteral("lineH")].toDouble(), m.lineH, 0.005);
        EXPECT_EQ(page[QStringLiteral("marginX")].toInt(-1), c.marginX);
        EXPECT_TRUE(out[0].endsWith(QStringLiteral(",\"marginX\":%1}").arg(c.marginX)));
        EXPECT_EQ(size_t(out.size() - 1), opsOf18);

        const QJsonObject header = QJsonDocument::fromJson(out[1].toUtf8()).object();
        EXPECT_EQ(header[QStringLiteral("op")].toString(), QStringLiteral("text"));
        EXPECT_EQ(header[QStringLiteral("text")].toString(), QStringLiteral("[問題 1.8]　p. 13."));
        EXPECT_EQ(header[QStringLiteral("color")].toString(), QStringLiteral("#0000ff"));
        EXPECT_EQ(header[QStringLiteral("x")].toDouble(), c.marginX);
        EXPECT_NEAR(header[QStringLiteral("y")].toDouble(), 0.5 * m.lineH, 0.005);

        for (const QString& line : out) {
            const QJsonObject op = QJsonDocument::fromJson(line.toUtf8()).object();
            EXPECT_FALSE(op.isEmpty()) << line.toStdString();
        }
        // Two decimals at most, no trailing zeros, colours as #rrggbb.
        EXPECT_FALSE(r.out.contains(QRegularExpression(QStringLiteral(R"(:-?\d+\.\d{3})"))));
        EXPECT_FALSE(r.out.contains(QRegularExpression(QStringLiteral(R"(:-?\d+\.\d*0[,}])"))));
        EXPECT_FALSE(r.out.contains(QRegularExpression(QStringLiteral(R"re("(color|back)":"(?!#[0-9a-f]{6}"))re"))));
    }
}

TEST(CommandLine, DumpDrawsTheProblemsInTheOrderGivenAndAllWithoutProblem)
{
    auto pageLines = [](const QStringList& args) {
        QStringList problems;
        for (const QString& line : lines(run(args).out)) {
            const QJsonObject op = QJsonDocument::fromJson(line.toUtf8()).object();
            if (op[QStringLiteral("op")].toString() == QLatin1String("page"))
                problems << op[QStringLiteral("problem")].toString();
        }
        return problems;
    };
    EXPECT_EQ(pageLines({"--dump", "--problem", "7.13", "--problem", "1.8", "--problem", "7.13", "--paper"}),
              (QStringList{"7.13", "1.8", "7.13"}));
    QStringList all;
    for (const pages::PageEntry& page : pages::catalogue())
        all << page.number;
    EXPECT_EQ(pageLines({"--dump"}), all);
}

TEST(CommandLine, ExportWritesScaledPngsIntoANewFolderAndAPdfWithAPagePerProblem)
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("new/pages"));
    Result r = run({"--export", folder, "--problem", "1.8", "--problem", "5.5", "--scale", "1.5"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"problem-1.8.png", "problem-5.5.png"}));
    EXPECT_EQ(QImage(folder + QStringLiteral("/problem-5.5.png")).size(), QSize(1013, 1083));

    r = run({"--export", folder, "--problem", "7.13", "--paper"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage paper(folder + QStringLiteral("/problem-7.13.png"));
    EXPECT_EQ(paper.size(), QSize(736, 722));
    EXPECT_EQ(paper.pixelColor(2, 2), QColor(Qt::white));

    r = run({"--export", tmp.filePath(QStringLiteral("all"))});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(tmp.filePath(QStringLiteral("all"))).entryList(QDir::Files).size(), 22);

    const QString pdf = tmp.filePath(QStringLiteral("pages.pdf"));
    r = run({"--export", pdf, "--problem", "1.8", "--problem", "3.2", "--problem", "6.4"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral(R"(/Type\s*/Page\b)"))), 3);
    // 675 x 722 surface pixels are 506.25 x 541.5 points, in whole points 507 x 542.
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 507")) << "page sized to the screen page";
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 507.000000 542.000000]"));
}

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
            const QString family = logical == QLatin1String(hidden) ? QString() : render::FaceResolver::instance().family(logical);
            ASSERT_TRUE(out[i].startsWith(logical + QStringLiteral(": "))) << out[i].toStdString();
            const QString said = out[i].mid(logical.size() + 2);
            if (family.isEmpty())
                EXPECT_TRUE(said.startsWith(QStringLiteral("not served"))) << said.toStdString();
            else
                EXPECT_EQ(said, family);
        }
    }
}

TEST(CommandLine, InTheJapaneseLocaleEveryFaceIsServedAsInTheCLocale)
{
    // Under a Japanese locale Qt lists some families by their Japanese names (IPAゴシック).
    QTemporaryDir locales;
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
    EXPECT_TRUE(run({"--fonts"}, japanese).out.contains(QStringLiteral("ＭＳ ゴシック: IPAGothic\n")));
}

TEST(CommandLine, WithAnyFaceHiddenEveryPageIsStillDrawnAndTheFaceIsNamedOnce)
{
    for (const render::FaceRow& row : render::faceTable()) {
        SCOPED_TRACE(row.logical.toStdString());
        const Result r = run({QStringLiteral("--dump")}, {{"PELINDOR_HIDE_FACES", row.logical}});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out.count(QStringLiteral("{\"op\":\"page\"")), qsizetype(pages::catalogue().size()));
        EXPECT_EQ(r.err.count(QStringLiteral("\"") + row.logical + QStringLiteral("\"")), 1) << r.err.toStdString();
        // Nothing drawn in the hidden face comes from one of its stand-ins.
        for (const QString& standIn : row.standIns)
            EXPECT_FALSE(r.out.contains(QStringLiteral("\"family\":\"") + standIn + u'"')) << standIn.toStdString();
    }
}

TEST(CommandLine, PrintWithNoPrinterReachableEndsQuicklyWith1AndTheMessage)
{
    QElapsedTimer timer;
    timer.start();
    const Result r = run({QStringLiteral("--print"), QStringLiteral("--problem"), QStringLiteral("7.13")});
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("No printer is set up"))) << r.err.toStdString();
}

TEST(CommandLine, WithoutADisplayTheWindowSaysSoAndNamesExport)
{
    // A display number that no X server on this machine has.
    int free = 97;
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
        for (const auto& [name, value] : env) {
            if (name.endsWith(QLatin1String("DISPLAY"))) {
                EXPECT_TRUE(r.err.contains(name + u'=' + value));
            }
        }
        EXPECT_EQ(lines(r.err).size(), 1);
    }
}

TEST(CommandLine, HelpAndVersion)
{
    Result r = run({QStringLiteral("--help")});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("Usage: pelindor")));
    for (const char* option : {"--list", "--export", "--dump", "--fonts", "--print", "--paper", "--scale", "--version"})
        EXPECT_TRUE(r.out.contains(QLatin1String(option))) << option;
    r = run({QStringLiteral("--version")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QStringLiteral("pelindor " PELINDOR_VERSION "\n"));
}

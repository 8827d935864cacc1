// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

// The drawing of every page against the golden pages kept in tests/golden: any change of what a
// page draws shows here as its first differing op, and on purpose as a reviewed diff of those files
// (tests/golden/regenerate.sh writes them anew).

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the program as a child process once per combination of surface and Bookman availability,
// and compares its dump line by line with a stored file. Before each comparison the fixture asks
// the program for its font list and skips the test if that differs from the stored one. Helpers
// report process and file errors as non-fatal failures and still return what they read, so later
// steps must cope with empty data.
struct Variant {
    const char* golden;
    bool paper;
    bool withoutBookman;
};

const Variant variants[] = {
    {"screen.jsonl", false, false},
    {"paper.jsonl", true, false},
    {"screen-without-bookman.jsonl", false, true},
    {"paper-without-bookman.jsonl", true, true},
};

QString golden(const char* name)
{
    return QStringLiteral(PELINDOR_GOLDEN_DIR "/") + QString::fromLatin1(name);
}

QByteArray run(const QStringList& args, bool withoutBookman)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Drops any value inherited from the caller's shell, so that only the variant decides whether
    // Bookman is hidden.
    env.remove(QStringLiteral("PELINDOR_HIDE_FACES"));
    if (withoutBookman)
        env.insert(QStringLiteral("PELINDOR_HIDE_FACES"), QStringLiteral("Bookman Old Style"));
    // Static, so all runs share one directory, which is removed when the test program exits.
    static const QTemporaryDir runtime;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PELINDOR_BINARY), args);
    // The limit is 60 seconds; the wait also returns false if the program could not be started.
    EXPECT_TRUE(process.waitForFinished(60000)) << args.join(u' ').toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QString problemOf(const QByteArray& pageLine)
{
    return QJsonDocument::fromJson(pageLine).object().value(QStringLiteral("problem")).toString();
}

// Where two dumps part: the page (problem and surface line), the op's index on that page, and both lines.
::testing::AssertionResult sameDrawing(const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    QByteArray page;
    qsizetype opOnPage = 0;
    // Runs to the longer of the two, so a dump that is a mere prefix of the other still fails.
    // With three golden lines and two drawn, i = 2 compares the third golden line with the end
    // marker.
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QByteArray w = i < want.size() ? want[i] : QByteArray("(end of the golden pages)");
        const QByteArray g = i < got.size() ? got[i] : QByteArray("(end of the drawing)");
        // Pages are tracked on the golden side. The count restarts at 0 here, so the first line
        // after a page line is op 1, and a difference in the page line itself is reported as op 0.
        if (w.startsWith("{\"op\":\"page\"")) {
            page = w;
            opOnPage = 0;
        } else {
            ++opOnPage;
        }
        if (w != g) {
            return ::testing::AssertionFailure()
                   << "problem " << problemOf(page).toStdString() << ", op " << opOnPage << " of its page (line "
                   << i + 1 << ")\n  golden: " << w.toStdString() << "\n  drawn:  " << g.toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

class GoldenPages : public ::testing::TestWithParam<Variant> {
protected:
    void SetUp() override
    {
        // Asked with Bookman visible even for the variants that hide it, since one stored font
        // list serves them all.
        const QByteArray served = run({QStringLiteral("--fonts")}, false);
        if (served != contents(golden("fonts.txt")))
            GTEST_SKIP() << "the golden pages were drawn with other fonts than this machine serves:\n"
                         << served.toStdString();
    }
};

TEST_P(GoldenPages, EveryPageDrawsItsGoldenOps)
{
    const Variant v = GetParam();
    QStringList args{QStringLiteral("--dump")};
    if (v.paper)
        args << QStringLiteral("--paper");
    const QByteArray expected = contents(golden(v.golden));
    // Also stops the test when the golden file is missing or empty; otherwise an empty dump would
    // match it and pass.
    ASSERT_GT(expected.count("{\"op\":\"page\""), 21) << "the golden file holds fewer than 22 pages";
    EXPECT_TRUE(sameDrawing(expected, run(args, v.withoutBookman)));
}

INSTANTIATE_TEST_SUITE_P(Surfaces, GoldenPages, ::testing::ValuesIn(variants),
                         [](const ::testing::TestParamInfo<Variant>& info) {
                             // GoogleTest needs a unique name for each instance: paper with
                             // Bookman hidden gives PaperWithoutBookman. A further variant with
                             // the same two flags would clash.
                             return std::string(info.param.paper ? "Paper" : "Screen")
                                    + (info.param.withoutBookman ? "WithoutBookman" : "");
                         });

}  // namespace

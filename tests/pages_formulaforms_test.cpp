// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "pages/catalogue.h"
#include "render/faces.h"
#include "render/formulatext.h"
#include "render/pagetext.h"
#include "support/page_fixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

struct PageFormula {
    QString page;
    render::FormulaText forms;
};

class PageFormulas : public testsupport::PageTest {
protected:
    // Every formula of every page, screen and paper, with the page it is on.
    std::vector<PageFormula> allFormulas()
    {
        std::vector<PageFormula> out;
        for (const bool onPaper : {false, true}) {
            for (const pages::PageEntry& page : pages::catalogue()) {
                const render::PageText text = render::pageText(drawPage(page.number, onPaper));
                for (const render::TextLine& line : text.lines) {
                    for (const render::TextUnit& unit : line.units) {
                        if (unit.kind == render::TextUnit::Kind::Formula)
                            out.push_back({page.number, unit.formula});
                    }
                }
            }
        }
        return out;
    }
};

// The signs a page draws, counted from what it draws: the integral's top half or whole sign, the
// summation sign and the radical sign of the Symbol face.
int drawnSigns(const render::Canvas& page, QChar sign)
{
    int count = 0;
    for (const render::DrawOp& op : page.displayList()) {
        if (op.face != render::face::symbol)
            continue;
        for (const QChar c : op.text) {
            const bool integral = c.unicode() == 0xF2 || c.unicode() == 0xF3;
            if ((sign == u'∫' && integral) || (sign == u'∑' && c.unicode() == 0xE5) || (sign == u'√' && c.unicode() == 0xD6))
                ++count;
        }
    }
    return count;
}

}  // namespace

TEST_F(PageFormulas, EveryFormulaOfEveryPageHasItsFormsFromTheModel)
{
    int formulas = 0;
    for (const PageFormula& f : allFormulas()) {
        ++formulas;
        EXPECT_EQ(f.forms.error.toStdString(), "") << f.page.toStdString() << ": " << f.forms.linear.toStdString();
    }
    EXPECT_GT(formulas, 200);
}

// MathML Core has no <mfenced>, <menclose>, <mlabeledtr>, <maction> and no attributes
// outside its own; only its elements may appear.
TEST_F(PageFormulas, EveryMathmlFormIsWellFormedMathmlCoreCarryingItsLatex)
{
    static const QSet<QString> core = {
        QStringLiteral("math"),    QStringLiteral("semantics"), QStringLiteral("annotation"), QStringLiteral("mrow"),
        QStringLiteral("mi"),      QStringLiteral("mn"),        QStringLiteral("mo"),         QStringLiteral("mtext"),
        QStringLiteral("mspace"),  QStringLiteral("msub"),      QStringLiteral("msup"),       QStringLiteral("msubsup"),
        QStringLiteral("mfrac"),   QStringLiteral("msqrt"),     QStringLiteral("mroot"),      QStringLiteral("munder"),
        QStringLiteral("mover"),   QStringLiteral("munderover"),
    };
    int checked = 0;
    for (const PageFormula& f : allFormulas()) {
        SCOPED_TRACE(f.page.toStdString() + ": " + f.forms.linear.toStdString());
        QXmlStreamReader xml(render::mathElement(f.forms, false));
        QString annotation;
        int roots = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            EXPECT_TRUE(core.contains(xml.name().toString())) << xml.name().toString().toStdString();
            if (xml.name() == u"math")
                ++roots;
            if (xml.name() == u"annotation") {
                EXPECT_EQ(xml.attributes().value(QStringLiteral("encoding")).toString(), QStringLiteral("application/x-tex"));
                annotation = xml.readElementText();
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(roots, 1);
        EXPECT_EQ(annotation, f.forms.latex);
        ++checked;
    }
    EXPECT_GT(checked, 200);
}

// One katex process reads all formulas, each a group of its own, in its strict mode: an error
// names the formula it was found in.
TEST_F(PageFormulas, EveryLatexFormParsesWithKatex)
{
    const QString katex = QStandardPaths::findExecutable(QStringLiteral("katex"));
    if (katex.isEmpty())
        GTEST_SKIP() << "katex is not installed (Debian package katex)";
    const std::vector<PageFormula> formulas = allFormulas();
    ASSERT_GT(formulas.size(), 200u);
    QString input;
    std::vector<qsizetype> starts;
    for (const PageFormula& f : formulas) {
        EXPECT_FALSE(f.forms.latex.trimmed().isEmpty()) << f.page.toStdString();
        starts.push_back(input.size());
        input += u'{' + f.forms.latex + QStringLiteral("}\\quad\n");
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Debian's katex finds its modules there when the node on PATH is not Debian's own.
    const QString modules = env.value(QStringLiteral("NODE_PATH"));
    env.insert(QStringLiteral("NODE_PATH"), modules.isEmpty() ? QStringLiteral("/usr/share/nodejs") : modules + QStringLiteral(":/usr/share/nodejs"));
    process.setProcessEnvironment(env);
    // Node writes to a pipe without waiting and exits with what did not fit (64 KiB of the thrown
    // error's source line) unwritten; a file takes all of it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString errorFile = dir.filePath(QStringLiteral("katex.err"));
    process.setStandardErrorFile(errorFile);
    process.start(katex, {QStringLiteral("--strict")});
    ASSERT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
    process.write(input.toUtf8());
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(120000));
    QFile errorText(errorFile);
    ASSERT_TRUE(errorText.open(QIODevice::ReadOnly));
    const QString errors = QString::fromUtf8(errorText.readAll());
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitCode() != 0 || !errors.isEmpty()) {
        // Node prints the source line of the throw first, which quotes the message's start too: the
        // message is the last one.
        const qsizetype from = errors.lastIndexOf(QStringLiteral("KaTeX parse error:"));
        const QString first = from < 0 ? QString() : errors.mid(from, errors.indexOf(u'\n', from) - from);
        static const QRegularExpression position(QStringLiteral(R"(position (\d+))"));
        const QRegularExpressionMatch at = position.match(first);
        QString culprit;
        if (at.hasMatch()) {
            const qsizetype p = at.captured(1).toLongLong() - 1;
            const auto it = std::upper_bound(starts.begin(), starts.end(), p);
            const PageFormula& f = formulas[size_t(std::distance(starts.begin(), it) - 1)];
            culprit = f.page + QStringLiteral(": ") + f.forms.latex;
        }
        FAIL() << (first.isEmpty() ? errors.right(500) : first).toStdString() << "\n" << culprit.toStdString();
    }
    EXPECT_EQ(output.count(QStringLiteral("class=\"katex\"")), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("<math"))) << "katex wrote no MathML";
}

// As many ∫, ∑ and √ in the page text as the page draws, counted from the Symbol glyphs it draws.
TEST_F(PageFormulas, TheTextOfEveryIntegralSumAndRadicalHoldsItsSign)
{
    for (const QChar sign : {QChar(u'∫'), QChar(u'∑'), QChar(u'√')}) {
        SCOPED_TRACE(QString(sign).toStdString());
        int drawn = 0;
        for (const pages::PageEntry& page : pages::catalogue()) {
            SCOPED_TRACE(page.number.toStdString());
            const render::Canvas& surface = drawPage(page.number, false);
            const int signs = drawnSigns(surface, sign);
            drawn += signs;
            EXPECT_EQ(render::pageText(surface).text.count(sign), signs);
        }
        EXPECT_GT(drawn, 0);
    }
}

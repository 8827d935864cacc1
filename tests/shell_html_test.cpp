// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "pages/surfaces.h"
#include "render/canvas.h"
#include "render/formulatext.h"
#include "render/pagetext.h"
#include "shell/documenttitle.h"
#include "shell/entries.h"
#include "shell/export.h"
#include "shell/htmldocument.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The formula part stays empty, as it does for the prose of a real page, so the text is all the
// writer has to go by.
render::TextUnit prose(const QString& text)
{
    return {render::TextUnit::Kind::Prose, text, {}, {0}, {}};
}

// The linear form goes in twice, as the unit's text and as the formula's own, because the two are
// equal in a real page. The MathML is the inner markup alone; the math element around it has to
// come from the writer.
render::TextUnit mathUnit(const QString& linear, const QString& latex, const QString& mathml)
{
    return {render::TextUnit::Kind::Formula, linear, {linear, latex, mathml, {}}, {1}, {}};
}

}  // namespace

// A small page: the heading, a line of prose and an inline formula, a display formula, with the
// characters HTML gives a meaning to in both.
TEST(HtmlDocument, ProseIsTextFormulasAreMathInlineOrAsBlocksAndMarkupCharactersAreEscaped)
{
    // The header of the page text is not set, so the heading expected below has to come from the
    // first line.
    render::PageText text;
    text.lines.push_back({{prose(QStringLiteral("[問題 9.9]　p. 1."))}});
    // Prose goes in raw, while the MathML is markup already and holds its own &lt;. One pass over
    // the prose alone gives the expected result; escaping the MathML too would turn &lt; into
    // &amp;lt;.
    text.lines.push_back({{prose(QStringLiteral("a<b & c ")),
                           mathUnit(QStringLiteral("x<1"), QStringLiteral("x<1"), QStringLiteral("<mi>x</mi><mo>&lt;</mo><mn>1</mn>")),
                           prose(QStringLiteral(" とする。"))}});
    // A formula alone on its line is what makes it a display formula, written as a block and not
    // inside a paragraph.
    text.lines.push_back({{mathUnit(QStringLiteral("y"), QStringLiteral("y"), QStringLiteral("<mi>y</mi>"))}});
    const QString html = QString::fromUtf8(shell::htmlDocument(QStringLiteral("問題 9.9 & <more>"), {{QStringLiteral("9.9"), text}}));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>問題 9.9 &amp; &lt;more&gt;</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<section id=\"problem-9.9\" aria-labelledby=\"problem-9.9-heading\">\n"
                                             "<h1 id=\"problem-9.9-heading\">[問題 9.9]　p. 1.</h1>\n"
                                             "<p>a&lt;b &amp; c <math><mi>x</mi><mo>&lt;</mo><mn>1</mn></math> とする。</p>\n"
                                             "<math display=\"block\"><mi>y</mi></math>\n"
                                             "</section>\n")))
        << html.toStdString();
    EXPECT_TRUE(html.endsWith(QStringLiteral("</body>\n</html>\n")));
}

// The export of every problem: a section per problem in the order given, each formula of each page as
// its MathML in reading order, nothing that a browser would fetch.
TEST(HtmlDocument, TheExportHoldsEveryProblemsTextAndRefersToNothingOutside)
{
    QTemporaryDir dir;
    pages::Surfaces surfaces;
    const QStringList problems = shell::problemsOrAll({});
    const QString path = dir.filePath(QStringLiteral("pages.html"));
    // An empty string means success; otherwise the export returns the reason, which the failed
    // assertion prints.
    ASSERT_EQ(shell::exportPages(problems, false, {shell::ExportTarget::Kind::Html, path}, 1.0), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<title>%1</title>").arg(shell::documentTitle(problems).toHtmlEscaped())));
    // The pattern is run over the whole document, so a namespace address on a math element would
    // fail it as well.
    static const QRegularExpression outside(QStringLiteral(R"((src|href|srcset|action)\s*=|url\(|@import|https?:)"),
                                            QRegularExpression::CaseInsensitiveOption);
    EXPECT_FALSE(html.contains(outside)) << html.toStdString();
    // The piece before the first section is the head of the document, and mid(1) drops it. Each
    // piece left begins with the problem's number and the closing quote, so 1.11 cannot pass for
    // 1.1.
    const QStringList sections = html.split(QStringLiteral("<section id=\"problem-")).mid(1);
    ASSERT_EQ(sections.size(), problems.size());
    int formulas = 0;
    for (qsizetype i = 0; i < problems.size(); ++i) {
        SCOPED_TRACE(problems[i].toStdString());
        EXPECT_TRUE(sections[i].startsWith(problems[i] + u'"'));
        const render::PageText text = render::pageText(surfaces.draw(problems[i], false));
        EXPECT_TRUE(sections[i].contains(QStringLiteral("-heading\">") + text.header.toHtmlEscaped()));
        qsizetype at = 0;
        for (const render::TextLine& line : text.lines) {
            for (const render::TextUnit& unit : line.units) {
                const QString shown = unit.kind == render::TextUnit::Kind::Prose ? unit.text.toHtmlEscaped()
                                                                                 : render::mathElement(unit.formula, line.isDisplay());
                // The search starts after the unit found before, so units out of order fail, and a
                // formula that occurs twice must be there twice.
                const qsizetype found = sections[i].indexOf(shown, at);
                ASSERT_GE(found, 0) << shown.toStdString();
                at = found + shown.size();
                formulas += unit.kind == render::TextUnit::Kind::Formula;
            }
        }
    }
    // Each unit was found above; equal totals show that there is no further formula in the file.
    EXPECT_EQ(html.count(QStringLiteral("<math")), formulas);
    EXPECT_EQ(html.count(QStringLiteral("<annotation encoding=\"application/x-tex\">")), formulas);
}

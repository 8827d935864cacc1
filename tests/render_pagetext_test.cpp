// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/formulatext.h"
#include "render/pagetext.h"

#include <gtest/gtest.h>

namespace {

render::TextUnit prose(const QString& text)
{
    return {render::TextUnit::Kind::Prose, text, {}, {0}, {}};
}

render::TextUnit drawn(const QString& text)
{
    return {render::TextUnit::Kind::Formula, text, render::drawnFormula(text), {1}, {}};
}

}  // namespace

// A formula known only by its drawn text says no more than that text in each form, with the signs
// that LaTeX and XML give a meaning to escaped, and the spaces around it left to the line.
TEST(PageText, ADrawnFormulaIsItsTextInEveryFormWithTheSignsOfEachLanguageEscaped)
{
    const struct {
        const char* text;
        const char* latex;
        const char* mathml;
    } cases[] = {
        {" ∂u/∂x ＝ 0 ", "∂u/∂x ＝ 0", "<semantics><mtext>∂u/∂x ＝ 0</mtext><annotation encoding=\"application/x-tex\">∂u/∂x ＝ 0</annotation></semantics>"},
        {"a_1 & {b} < 50% $", "a\\_1 \\& \\{b\\} < 50\\% \\$",
         "<semantics><mtext>a_1 &amp; {b} &lt; 50% $</mtext><annotation encoding=\"application/x-tex\">a\\_1 \\&amp; \\{b\\} &lt; 50\\% \\$</annotation></semantics>"},
        {"x^2~y\\#", "x\\wedge 2\\sim y\\backslash \\#",
         "<semantics><mtext>x^2~y\\#</mtext><annotation encoding=\"application/x-tex\">x\\wedge 2\\sim y\\backslash \\#</annotation></semantics>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const render::FormulaText f = render::drawnFormula(QString::fromUtf8(c.text));
        EXPECT_EQ(f.linear, QString::fromUtf8(c.text));
        EXPECT_EQ(f.latex.toStdString(), c.latex);
        EXPECT_EQ(f.mathml.toStdString(), c.mathml);
        EXPECT_EQ(render::mathElement(f, false), QStringLiteral("<math>") + f.mathml + QStringLiteral("</math>"));
        EXPECT_EQ(render::mathElement(f, true), QStringLiteral("<math display=\"block\">") + f.mathml + QStringLiteral("</math>"));
    }
}

// The LaTeX of a page: a paragraph a line, prose escaped as text, a formula within a line in $…$, a
// formula on a line of its own as a display formula.
TEST(PageText, TheLatexOfAPageIsAParagraphALineWithInlineAndDisplayFormulas)
{
    render::PageText page;
    page.lines.push_back({{prose(QStringLiteral("[問題 9.9]　p. 1."))}});
    page.lines.push_back({{prose(QStringLiteral("率 50% の ")), drawn(QStringLiteral("x_1")), prose(QStringLiteral(" とする。"))}});
    page.lines.push_back({{drawn(QStringLiteral("y ＝ 2"))}});
    EXPECT_EQ(render::latexText(page).toStdString(),
              "[問題 9.9]　p. 1.\n\n率 50\\% の $x\\_1$ とする。\n\n\\[ y ＝ 2 \\]\n\n");
    EXPECT_FALSE(page.lines[1].isDisplay());
    EXPECT_TRUE(page.lines[2].isDisplay());
}

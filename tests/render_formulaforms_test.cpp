// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "support/render_fixture.h"

#include "render/faces.h"
#include "render/formulalatex.h"
#include "render/formulalinear.h"
#include "render/formulamathml.h"
#include "render/formulamodel.h"
#include "render/pagetext.h"

#include <functional>
#include <tuple>

using render::NodeKind;
using render::NodeScope;
using render::Role;

namespace {

// Formulas built on a test surface as constructs build them: nodes with kinds and roles around
// the runs, lines and pieces they draw.
class FormulaFormsTest : public testsupport::RenderTest {
protected:
    // Sets both face and slant on each call, because piece() leaves the canvas in the Symbol face
    // and var() leaves it italic; without that, the output of one call would depend on the call
    // before it.
    void run(const QString& text, bool italic = false)
    {
        canvas.setFontName(render::face::bookman);
        canvas.setFontItalic(italic);
        canvas.print(text);
    }
    // Slant carries meaning in the expected forms: an italic x becomes a plain <mi>x</mi>, while
    // an upright d becomes \mathrm{d} and an <mi> with mathvariant="normal".
    void var(const QString& text) { run(text, true); }
    // A drawing piece of the Symbol face: a glyph that shows no text of its own.
    void piece(char16_t code)
    {
        canvas.setFontName(render::face::symbol);
        canvas.setFontItalic(false);
        canvas.print(QString(QChar(code)));
    }
    // Draws a level line that ends at the current position and starts 20 units to its left: with
    // the position at (10, 40) it goes from -10 to 10 at height 40.
    void bar()
    {
        // Needs a name so that it lives until the line below is drawn. A line drawn without this
        // kind and role inside a formula is an error, as the last test expects.
        const render::Model::LeafKind kind(canvas.model(), NodeKind::Figure, Role::Bar);
        canvas.line(0, canvas.currentX() - 20, canvas.currentY(), canvas.currentX(), canvas.currentY());
    }
    // Opens a node, lets write() draw into it and closes it on return. A part() called from within
    // write() therefore becomes a child, and the nesting of the lambdas is the nesting of the
    // formula.
    void part(NodeKind kind, Role role, const std::function<void()>& write)
    {
        const NodeScope scope(canvas, kind, role);
        write();
    }
    // The page's nodes as one formula, and its three forms.
    struct Forms {
        render::FormulaForm linear, latex, mathml;
    };
    // Takes everything under the page's root as the formula, so a page must hold the nodes of one
    // case alone when this is called.
    Forms forms()
    {
        render::Formula formula;
        // The formula gets plain pointers while the model keeps ownership; they are good only as
        // long as the page's nodes are, which is why the formula stays local.
        for (const auto& child : canvas.model().root().children())
            formula.push_back(child.get());
        // Made before the other two because its text also goes into the MathML form, as the
        // annotation there.
        const render::FormulaForm latex = render::latexForm(formula);
        return {render::linearForm(formula), latex, render::mathmlForm(formula, latex.text)};
    }
};

// The partial derivative at constant y: a fraction in parentheses with a subscript.
void partial(const std::function<void(NodeKind, Role, const std::function<void()>&)>& part,
             const std::function<void(const QString&)>& var, const std::function<void(const QString&)>& run)
{
    // The script holds its own base here, the delimited group with Role::Base, followed by the
    // subscript. Callers pass var before run; both have the same type, so swapping them would
    // still compile but would slant the signs instead of the letters.
    part(NodeKind::Script, Role::None, [&] {
        part(NodeKind::Delimited, Role::Base, [&] {
            part(NodeKind::Open, Role::Open, [&] { run(QStringLiteral("(")); });
            part(NodeKind::Fraction, Role::None, [&] {
                part(NodeKind::Row, Role::Numerator, [&] {
                    // The ∂ is upright and its letter italic, in both parts of the fraction;
                    // MathML shows the difference as mathvariant="normal" on the ∂ only.
                    run(QStringLiteral("∂"));
                    var(QStringLiteral("u"));
                });
                part(NodeKind::Row, Role::Denominator, [&] {
                    run(QStringLiteral("∂"));
                    var(QStringLiteral("x"));
                });
            });
            part(NodeKind::Close, Role::Close, [&] { run(QStringLiteral(")")); });
        });
        part(NodeKind::Row, Role::Subscript, [&] { var(QStringLiteral("y")); });
    });
}

}  // namespace

// One formula and the text expected of it in each form. The strings are UTF-8, since they are
// compared with toStdString().
struct KindCase {
    const char* name;
    std::function<void()> build;
    const char* linear;
    const char* latex;
    const char* mathml;  // the <math> element's content before its annotation
};

TEST_F(FormulaFormsTest, EachKindHasItsLinearTextLatexAndMathml)
{
    // These wrappers let partial(), a free function, reach the fixture's protected members, and
    // keep the table short.
    const auto p = [this](NodeKind k, Role r, const std::function<void()>& w) { part(k, r, w); };
    const auto v = [this](const QString& s) { var(s); };
    const auto u = [this](const QString& s) { run(s); };
    // The builders capture by reference, so they can run only while this test body and its
    // wrappers are alive.
    const std::vector<KindCase> cases = {
        {"variables, an ordinary digit, a binary sign and a relation",
         [&] {
             v(QStringLiteral("x"));
             u(QStringLiteral(" + "));
             u(QStringLiteral("2"));
             v(QStringLiteral("y"));
             // The wide sign with two spaces on each side comes out as " = " in the linear text,
             // and as a bare = in LaTeX and MathML.
             u(QStringLiteral("  ＝  "));
             u(QStringLiteral("0"));
         },
         "x + 2y = 0", "x+2y=0", "<mrow><mi>x</mi><mo>+</mo><mn>2</mn><mi>y</mi><mo>=</mo><mn>0</mn></mrow>"},
        {"a function name, Greek and punctuation",
         [&] {
             // Written as a single run, the three letters are read as one function name: \sin, and
             // one <mi>sin</mi>.
             u(QStringLiteral("sin"));
             v(QStringLiteral("θ"));
             u(QStringLiteral(", "));
             u(QStringLiteral("d"));
             v(QStringLiteral("x"));
         },
         "sinθ, dx", "\\sin\\theta,\\mathrm{d}x",
         "<mrow><mi>sin</mi><mi>θ</mi><mo>,</mo><mi mathvariant=\"normal\">d</mi><mi>x</mi></mrow>"},
        {"a fraction in a delimited group with a subscript",
         [&] { partial(p, v, u); },
         "(∂u/∂x)_y", "\\left(\\frac{\\partial u}{\\partial x}\\right)_{y}",
         "<mrow><msub><mrow><mrow><mo fence=\"true\">(</mo><mfrac><mrow><mrow><mi mathvariant=\"normal\">∂</mi><mi>u</mi></mrow></mrow>"
         "<mrow><mrow><mi mathvariant=\"normal\">∂</mi><mi>x</mi></mrow></mrow></mfrac><mo fence=\"true\">)</mo></mrow></mrow>"
         "<mrow><mrow><mi>y</mi></mrow></mrow></msub></mrow>"},
        {"a fraction whose bar is drawn in one run with the sign after it",
         [&] {
             p(NodeKind::Fraction, Role::None, [&] {
                 p(NodeKind::Row, Role::Numerator, [&] { u(QStringLiteral("1")); });
                 // One run holds the bar and the sign that follows the fraction. The bar pieces
                 // leave no text, and the sign must come after the whole fraction, although the
                 // denominator is drawn later: 1/2 = 3.
                 p(NodeKind::Row, Role::Bar, [&] { u(QStringLiteral("──  ＝  ")); });
                 p(NodeKind::Row, Role::Denominator, [&] { u(QStringLiteral("2")); });
             });
             u(QStringLiteral("3"));
         },
         "1/2 = 3", "\\frac{1}{2}=3",
         "<mrow><mfrac><mrow><mrow><mn>1</mn></mrow></mrow><mrow><mrow><mn>2</mn></mrow></mrow></mfrac><mo>=</mo><mn>3</mn></mrow>"},
        {"a fraction whose parts need brackets, its bar a line",
         [&] {
             p(NodeKind::Fraction, Role::None, [&] {
                 // Several terms over a slash need brackets in the linear text, (1 − x)/4, while
                 // the single 4 needs none. LaTeX and MathML group by structure and add no
                 // brackets.
                 p(NodeKind::Row, Role::Numerator, [&] {
                     u(QStringLiteral("1"));
                     u(QStringLiteral(" − "));
                     v(QStringLiteral("x"));
                 });
                 bar();
                 p(NodeKind::Row, Role::Denominator, [&] { u(QStringLiteral("4")); });
             });
         },
         "(1 − x)/4", "\\frac{1-x}{4}",
         "<mrow><mfrac><mrow><mrow><mn>1</mn><mo>−</mo><mi>x</mi></mrow></mrow><mrow><mrow><mn>4</mn></mrow></mrow></mfrac></mrow>"},
        {"an integral of pieces with its limits, superscripts of a fraction and of a digit",
         [&] {
             p(NodeKind::LargeOp, Role::None, [&] {
                 // Two pieces together must give a single ∫; the Operator role is what lets them
                 // be read, as a piece outside any construct is an error.
                 p(NodeKind::Row, Role::Operator, [&] {
                     piece(0xF3);
                     piece(0xF5);
                 });
                 // The upper limit is drawn first, yet the forms give the lower one first:
                 // \int_{0}^{1}.
                 p(NodeKind::Row, Role::UpperLimit, [&] { u(QStringLiteral("1")); });
                 p(NodeKind::Row, Role::LowerLimit, [&] { u(QStringLiteral("0")); });
             });
             v(QStringLiteral("x"));
             // This script has no base of its own, and the x before it stays a separate node:
             // LaTeX gets x{}^{-1/4} and MathML an <msup> with an empty first <mrow>.
             p(NodeKind::Script, Role::None, [&] {
                 // A single run is still split into sign, numbers and slash in MathML. The linear
                 // text writes ^(−1/4) in brackets, whereas the lone 2 further down becomes ².
                 p(NodeKind::Row, Role::Superscript, [&] { u(QStringLiteral("−1/4")); });
             });
             v(QStringLiteral("t"));
             p(NodeKind::Script, Role::None, [&] {
                 p(NodeKind::Row, Role::Superscript, [&] { u(QStringLiteral("2")); });
             });
             u(QStringLiteral("d"));
             v(QStringLiteral("x"));
         },
         "∫₀¹ x^(−1/4) t²dx", "\\int_{0}^{1}x{}^{-1/4}t{}^{2}\\mathrm{d}x",
         "<mrow><msubsup><mrow><mo>∫</mo></mrow><mrow><mrow><mn>0</mn></mrow></mrow><mrow><mrow><mn>1</mn></mrow></mrow></msubsup>"
         "<mi>x</mi><msup><mrow></mrow><mrow><mrow><mo>−</mo><mn>1</mn><mo>/</mo><mn>4</mn></mrow></mrow></msup><mi>t</mi>"
         "<msup><mrow></mrow><mrow><mrow><mn>2</mn></mrow></mrow></msup><mi mathvariant=\"normal\">d</mi><mi>x</mi></mrow>"},
        {"a sum with limits, a script that takes its base, a radical",
         [&] {
             p(NodeKind::LargeOp, Role::None, [&] {
                 // Here the operator is ordinary text instead of pieces. Its limits go under and
                 // over it in MathML, <munderover>, where the integral has <msubsup>.
                 p(NodeKind::Row, Role::Operator, [&] { u(QStringLiteral("∑")); });
                 p(NodeKind::Row, Role::LowerLimit, [&] { v(QStringLiteral("n")); u(QStringLiteral("=0")); });
                 p(NodeKind::Row, Role::UpperLimit, [&] { u(QStringLiteral("∞")); });
             });
             v(QStringLiteral("P"));
             {
                 // Opened directly because part() cannot pass the last argument, true, with which
                 // the P already drawn becomes the base: P_{n}, not P{}_{n}. The enclosing braces
                 // close the script before the radical begins.
                 const NodeScope script(canvas, NodeKind::Script, Role::None, {}, true);
                 p(NodeKind::Row, Role::Subscript, [&] { v(QStringLiteral("n")); });
             }
             p(NodeKind::Radical, Role::None, [&] {
                 // Neither the sign's piece nor the bar adds text; the root comes from the Radical
                 // node, and the linear text brackets the radicand because it has several terms.
                 p(NodeKind::Row, Role::Sign, [&] { piece(0xD6); });
                 bar();
                 p(NodeKind::Row, Role::Radicand, [&] {
                     u(QStringLiteral("1"));
                     u(QStringLiteral(" + "));
                     v(QStringLiteral("t"));
                 });
             });
         },
         "∑_(n=0)^∞ Pₙ√(1 + t)", "\\sum_{n=0}^{\\infty}P_{n}\\sqrt{1+t}",
         "<mrow><munderover><mrow><mo>∑</mo></mrow><mrow><mrow><mi>n</mi><mo>=</mo><mn>0</mn></mrow></mrow>"
         "<mrow><mrow><mi mathvariant=\"normal\">∞</mi></mrow></mrow></munderover><msub><mrow><mi>P</mi></mrow>"
         "<mrow><mrow><mi>n</mi></mrow></mrow></msub><msqrt><mrow><mrow><mn>1</mn><mo>+</mo><mi>t</mi></mrow></mrow></msqrt></mrow>"},
        {"a tall delimited group of pieces, Japanese text inside a formula",
         [&] {
             p(NodeKind::Delimited, Role::None, [&] {
                 // Three pieces open the group and two close it, yet each side must read as one
                 // brace.
                 p(NodeKind::Open, Role::Open, [&] {
                     piece(0xEC);
                     piece(0xED);
                     piece(0xEE);
                 });
                 v(QStringLiteral("a"));
                 // The Text kind keeps the words together as \text{…} and <mtext>.
                 p(NodeKind::Text, Role::None, [&] { u(QStringLiteral("のとき")); });
                 p(NodeKind::Close, Role::Close, [&] {
                     piece(0xFC);
                     piece(0xFE);
                 });
             });
         },
         "{aのとき}", "\\left\\{a\\text{のとき}\\right\\}",
         "<mrow><mrow><mo fence=\"true\">{</mo><mi>a</mi><mtext>のとき</mtext><mo fence=\"true\">}</mo></mrow></mrow>"},
        {"a determinant between upright lines",
         [&] {
             p(NodeKind::Delimited, Role::None, [&] {
                 {
                     // The inner braces end this kind before the entry is printed, so that only
                     // the line counts as the opening delimiter.
                     const render::Model::LeafKind open(canvas.model(), NodeKind::Open, Role::Open);
                     canvas.line(render::Canvas::FirstPointGiven, 10, 30, 10, 50);
                 }
                 v(QStringLiteral("a"));
                 {
                     const render::Model::LeafKind close(canvas.model(), NodeKind::Close, Role::Close);
                     canvas.line(render::Canvas::FirstPointGiven, 30, 30, 30, 50);
                 }
             });
         },
         "|a|", "\\left|a\\right|", "<mrow><mrow><mo fence=\"true\">|</mo><mi>a</mi><mo fence=\"true\">|</mo></mrow></mrow>"},
        {"a determinant whose entries are drawn column by column reads row by row",
         [&] {
             p(NodeKind::Delimited, Role::None, [&] {
                 {
                     const render::Model::LeafKind open(canvas.model(), NodeKind::Open, Role::Open);
                     canvas.line(render::Canvas::FirstPointGiven, 10, 30, 10, 90);
                 }
                 // Drawn in the order a, c, b, d. Reading by height first, 30 before 60, and then
                 // from left to right gives a, b, c, d.
                 for (const auto& [x, y, entry] : {std::tuple(20, 30, "a"), {20, 60, "c"}, {40, 30, "b"}, {40, 60, "d"}}) {
                     canvas.setCurrentX(x);
                     canvas.setCurrentY(y);
                     v(QString::fromUtf8(entry));
                 }
                 {
                     const render::Model::LeafKind close(canvas.model(), NodeKind::Close, Role::Close);
                     canvas.line(render::Canvas::FirstPointGiven, 60, 30, 60, 90);
                 }
             });
         },
         "|abcd|", "\\left|abcd\\right|",
         "<mrow><mrow><mo fence=\"true\">|</mo><mi>a</mi><mi>b</mi><mi>c</mi><mi>d</mi><mo fence=\"true\">|</mo></mrow></mrow>"},
        {"a determinant of constructs drawn column by column, whose rows' text cells touch, reads row by row",
         [&] {
             p(NodeKind::Delimited, Role::None, [&] {
                 // The rows are only 15 apart here, against 30 in the case above. With no Open or
                 // Close part, LaTeX writes \left. and \right. and the linear text has no
                 // delimiters.
                 for (const auto& [x, y, entry] : {std::tuple(20, 30, "a"), {20, 45, "c"}, {40, 30, "b"}, {40, 45, "d"}}) {
                     // Each entry is a node of its own, so whole constructs have to be put in
                     // reading order; each keeps its own <mrow>.
                     p(NodeKind::Row, Role::None, [&] {
                         canvas.setCurrentX(x);
                         canvas.setCurrentY(y);
                         v(QString::fromUtf8(entry));
                     });
                 }
             });
         },
         "abcd", "\\left.abcd\\right.", "<mrow><mrow><mrow><mi>a</mi></mrow><mrow><mi>b</mi></mrow><mrow><mi>c</mi></mrow><mrow><mi>d</mi></mrow></mrow></mrow>"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the nodes of the previous case, which forms() would otherwise take into this
        // formula.
        canvas.cls();
        canvas.setCurrentX(10);
        canvas.setCurrentY(40);
        c.build();
        const Forms f = forms();
        EXPECT_EQ(f.linear.error.toStdString(), "");
        EXPECT_EQ(f.linear.text.toStdString(), c.linear);
        EXPECT_EQ(f.latex.text.toStdString(), c.latex);
        // The annotation is expected to hold the LaTeX text actually produced, escaped for markup,
        // so a wrong LaTeX text is reported by its own check above and not a second time here.
        EXPECT_EQ(f.mathml.text.toStdString(),
                  QStringLiteral("<semantics>%1<annotation encoding=\"application/x-tex\">%2</annotation></semantics>")
                      .arg(QString::fromUtf8(c.mathml), f.latex.text.toHtmlEscaped())
                      .toStdString());
    }
}

// What no form can say is reported with the node it found, never left out of the text.
TEST_F(FormulaFormsTest, ANodeNoFormCanSayIsAnErrorNamingIt)
{
    const auto p = [this](NodeKind k, Role r, const std::function<void()>& w) { part(k, r, w); };
    // The first case draws a piece that the integral above accepts within its Operator part; here
    // it stands alone after an x that could be written.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a drawing piece that no construct holds", [&] { var(QStringLiteral("x")); piece(0xF3); }},
        {"a fraction without its denominator",
         [&] { p(NodeKind::Fraction, Role::None, [&] { p(NodeKind::Row, Role::Numerator, [&] { run(QStringLiteral("1")); }); }); }},
        {"a large operator whose sign shows nothing",
         [&] { p(NodeKind::LargeOp, Role::None, [&] { p(NodeKind::Row, Role::Operator, [&] { bar(); }); }); }},
        {"a line inside a formula that is no bar", [&] { p(NodeKind::Row, Role::None, [&] { canvas.line(0, 0, 0, 5, 5); }); }},
    };
    for (const auto& [name, build] : cases) {
        SCOPED_TRACE(name);
        canvas.cls();
        canvas.setCurrentX(10);
        canvas.setCurrentY(40);
        build();
        const Forms f = forms();
        // Each form must fail by itself and give no text at all, not even the part it could write,
        // such as the x of the first case.
        for (const render::FormulaForm* form : {&f.linear, &f.latex, &f.mathml}) {
            EXPECT_FALSE(form->error.isEmpty());
            EXPECT_TRUE(form->text.isEmpty()) << form->text.toStdString();
        }
    }
}

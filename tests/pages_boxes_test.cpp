// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

// A construct's box, measured from its shaped runs without drawing, is the ink that drawing it
// gives, on both surfaces and with the italic face's stand-in; degenerate input makes boxes too.

#include "formula/delimiters.h"
#include "formula/fourier.h"
#include "formula/fractions.h"
#include "formula/functionsymbols.h"
#include "formula/partials.h"
#include "render/canvas.h"
#include "render/formulamodel.h"
#include "support/hidden_face.h"
#include "support/page_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using render::Node;
using render::NodeKind;
using render::Role;

namespace {

// Runs a table of formula writers twice from the same cursor, first inside canvas->measure and
// then for real, and compares the measured node tree with the recorded ops and with the page's own
// model. A writer moves the cursor even while being measured, so the state has to be put back
// between the two runs. The later tests feed in empty parts, a zero-width character and a
// character without a glyph, and inspect the nodes these leave in the model.
struct Construct {
    const char* name;
    std::function<void(pages::Scripts&)> write;
};

// The lambdas capture nothing and get the page as an argument, so one entry serves both surfaces.
// Helpers such as Fractions are temporaries around that page: what must last from one call to the
// next, like the cursor, lives in the page and not in the helper.
const Construct constructs[] = {
    {"variable", [](pages::Scripts& s) { s.putVar(QStringLiteral("f")); }},
    {"superscript", [](pages::Scripts& s) { s.putVar(QStringLiteral("x")); s.putSup(QStringLiteral("n-1")); }},
    {"subscript", [](pages::Scripts& s) { s.putVar(QStringLiteral("P")); s.putSub(QStringLiteral("lm")); }},
    {"fraction", [](pages::Scripts& s) { formula::Fractions(s).putFrac(QStringLiteral("x^2"), QStringLiteral("omega")); }},
    {"small fraction", [](pages::Scripts& s) { formula::Fractions(s).putFracSmall(QStringLiteral("1"), QStringLiteral("2")); }},
    {"partial fraction", [](pages::Scripts& s) { formula::Fractions(s).putPartialFrac(QStringLiteral("tildeu"), QStringLiteral("theta")); }},
    {"derivative", [](pages::Scripts& s) { formula::Fractions(s).putDerivFrac(QStringLiteral("f"), QStringLiteral("x")); }},
    {"second derivative", [](pages::Scripts& s) { formula::Fractions(s).putDeriv2Frac(QStringLiteral("P"), QStringLiteral("x")); }},
    {"jacobian", [](pages::Scripts& s) { formula::Partials(s).putJacobian(QStringLiteral("u, y"), QStringLiteral("x, y")); }},
    {"partial held", [](pages::Scripts& s) { formula::Partials(s).putPartialHeld(QStringLiteral("y"), QStringLiteral("x"), QStringLiteral("T")); }},
    {"binomial", [](pages::Scripts& s) { formula::Delimiters(s).putBinom(QStringLiteral("n"), QStringLiteral("k")); }},
    {"tall brackets", [](pages::Scripts& s) { formula::Delimiters(s).putBigBracketL(s.curX, s.curY, 2); s.curX += 10; s.putVar(QStringLiteral("u")); formula::Delimiters(s).putBigBracketR(s.curX, s.curY, 2); }},
    {"sum with limits", [](pages::Scripts& s) { formula::Delimiters(s).putSumLimits(QStringLiteral("N"), QStringLiteral("k=1")); }},
    {"sum from 0", [](pages::Scripts& s) { formula::Delimiters(s).putSumN0Inf(); }},
    {"integral", [](pages::Scripts& s) { s.draw.dspIntegralLimits(*s.canvas, s.curX, s.curY, QStringLiteral("pi"), QStringLiteral("-pi")); }},
    {"integral over all", [](pages::Scripts& s) { s.draw.dspIntegralInf(*s.canvas, s.curX, s.curY); }},
    {"square root of pi", [](pages::Scripts& s) { s.draw.dspSqrtPi(*s.canvas, s.curX, s.curY); }},
    {"half", [](pages::Scripts& s) { s.draw.dspHalf(*s.canvas, s.curX, s.curY); }},
    {"one over", [](pages::Scripts& s) { s.draw.dspOneOver(*s.canvas, s.curX, s.curY, QStringLiteral("x")); }},
    {"one over two pi", [](pages::Scripts& s) { formula::Fourier(s).putInv2Pi(); }},
    {"one over root two pi", [](pages::Scripts& s) { formula::Fourier(s).putInvSqrt2Pi(); }},
    {"exponential", [](pages::Scripts& s) { formula::Fourier(s).putExpIk(-1, QStringLiteral("x")); }},
    {"exponential of a square", [](pages::Scripts& s) { formula::FunctionSymbols(s).putExpMinusX2(); }},
    {"associated Legendre", [](pages::Scripts& s) { formula::FunctionSymbols(s).putAssocLegendreP(QStringLiteral("l'"), QStringLiteral("m'")); }},
    {"its derivative", [](pages::Scripts& s) { formula::FunctionSymbols(s).putAssocLegendreDeriv(QStringLiteral("l"), QStringLiteral("m")); }},
    {"m squared over", [](pages::Scripts& s) { formula::FunctionSymbols(s).putM2Frac(QStringLiteral("m")); }},
    {"bar of pieces", [](pages::Scripts& s) { formula::Fractions(s).putBar(formula::Fractions(s).pieces(5) - 4, 2, 6); }},
    {"math text", [](pages::Scripts& s) { s.draw.putMathText(*s.canvas, s.curX, s.curY, QStringLiteral("-pi, alpha x")); }},
};

// Adds a measuring step that leaves the page ready for the same construct to be drawn from the
// same place.
class Boxes : public testsupport::PageTest {
protected:
    // What the construct builds, measured apart: the surface draws nothing and the cursor stays.
    std::unique_ptr<Node> measured(pages::Scripts& page, const Construct& c)
    {
        const float x = page.curX;
        const float y = page.curY;
        const std::size_t drawn = page.canvas->displayList().size();
        // The writer runs in full here, cursor moves included; what it would have put on the
        // surface comes back as a tree owned by the caller.
        std::unique_ptr<Node> tree = page.canvas->measure([&] { c.write(page); });
        // A non-fatal check is needed, since ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(page.canvas->displayList().size(), drawn) << "measuring drew";
        page.curX = x;
        page.curY = y;
        // Emptied so that nothing the measured run left here can shift the first mark of the
        // drawing that follows.
        page.clearAfter = {};
        return tree;
    }
};

TEST_F(Boxes, AConstructsBoxMeasuredWithoutDrawingIsTheInkThatDrawingItGives)
{
    for (const bool bookman : {true, false}) {
        // Declared inside the loop, so the object that hides the face lives for the second pass
        // alone and is gone when that pass ends.
        std::optional<testsupport::WithoutFace> hidden;
        // Both contexts are named because the loop below visits the screen and the paper within
        // the same pass.
        if (!bookman)
            hidden.emplace(render::face::bookman, std::initializer_list<render::Context*>{&surfaces.screen.draw, &surfaces.paper.draw});
        for (pages::Scripts* page : {&surfaces.screen, &surfaces.paper}) {
            for (const Construct& c : constructs) {
                SCOPED_TRACE(std::string(c.name) + (page == &surfaces.paper ? " on paper" : " on screen")
                             + (bookman ? "" : " without Bookman"));
                // Clearing for each construct matters twice: the ink gathered below and the root
                // of the page's model must hold this construct and nothing earlier.
                page->canvas->cls();
                page->curX = 120.5f;
                page->curY = 300;
                // Must come after the cursor is set and before the drawing, since the helper
                // returns the cursor to the values it finds.
                const std::unique_ptr<Node> tree = measured(*page, c);
                const render::Box box = tree->box();
                // Without this, a construct that made nothing would pass, as two empty rectangles
                // compare equal.
                ASSERT_FALSE(box.ink.isEmpty());

                c.write(*page);
                // Starts as a null rectangle, which Qt's union ignores, so the first mark sets the
                // bounds without pulling in the origin.
                QRectF ink;
                for (const render::DrawOp& op : page->canvas->displayList())
                    ink |= render::markInk(op);
                EXPECT_EQ(box.ink, ink);
                std::size_t leaves = 0;
                tree->forEachLeaf([&](const Node&) { ++leaves; });
                // One leaf per drawn op. This catches a mark missing from the tree when it lies
                // inside the ink of others and so leaves the union unchanged.
                EXPECT_EQ(leaves, page->canvas->displayList().size());
                // The page's own tree holds the same: its box is the measured one.
                EXPECT_EQ(page->canvas->model().root().box().ink, box.ink);
                // The advance is compared between the two trees, because the union of ink says
                // nothing about where the pen ends.
                EXPECT_FLOAT_EQ(page->canvas->model().root().box().advance, box.advance);
            }
        }
    }
}

TEST_F(Boxes, EmptyPartsAndZeroWidthRunsAreBoxesOfNoAdvance)
{
    pages::Scripts& page = surfaces.screen;
    page.canvas->cls();
    page.curX = 100;
    page.curY = 200;
    // Only the numerator is empty, so the denominator shows that the fraction was really laid out.
    formula::Fractions(page).putFrac(QString(), QStringLiteral("2"));
    const Node* fraction = page.canvas->model().lastChild();
    ASSERT_TRUE(fraction);
    ASSERT_EQ(fraction->kind(), NodeKind::Fraction);
    // The empty part still has its node; code walking the model can rely on finding a numerator
    // and read a box of zero advance from it.
    ASSERT_TRUE(fraction->child(Role::Numerator));
    EXPECT_EQ(fraction->child(Role::Numerator)->box().advance, 0.0f);
    EXPECT_TRUE(fraction->child(Role::Numerator)->box().ink.isEmpty());
    EXPECT_GT(fraction->child(Role::Denominator)->box().advance, 0.0f);

    page.putVar(QStringLiteral("x"));
    page.putSup(QString());
    // The variable and its script are joined in one node: x, printed before putSup, is found as
    // the base of the model's last child.
    const Node* script = page.canvas->model().lastChild();
    ASSERT_EQ(script->kind(), NodeKind::Script);
    ASSERT_TRUE(script->child(Role::Base));
    ASSERT_TRUE(script->child(Role::Superscript));
    EXPECT_EQ(script->child(Role::Superscript)->box().advance, 0.0f);

    // A zero-width space is a run of no advance and no ink.
    const QString zeroWidth(QChar(0x200B));
    // The string has one character, so it differs from the empty parts above: a run is made, and
    // it is the run that has no extent.
    page.putText(zeroWidth);
    const Node* run = page.canvas->model().lastChild();
    ASSERT_TRUE(run->isLeaf());
    EXPECT_EQ(run->box().advance, 0.0f);
    EXPECT_TRUE(run->box().ink.isEmpty());
    // Measuring a writer that does nothing still returns a tree, whose box can be asked for
    // without a null check.
    EXPECT_TRUE(page.canvas->measure([] {})->box().ink.isEmpty());
    EXPECT_EQ(page.canvas->measure([] {})->box().advance, 0.0f);
}

TEST_F(Boxes, TextThatNoFaceServesStillMakesABox)
{
    pages::Scripts& page = surfaces.screen;
    page.canvas->cls();
    page.curX = 100;
    page.curY = 200;
    // A private-use character of the last plane: no installed face has it.
    const QString unserved = QString::fromUcs4(U"\U0010FFFD");
    page.putText(unserved);
    ASSERT_EQ(page.canvas->displayList().size(), 1u);
    const render::DrawOp& op = page.canvas->displayList().back();
    // Confirms that the case is really reached; if some face did serve the character, the checks
    // below would prove nothing about missing glyphs.
    EXPECT_TRUE(render::hasMissingGlyph(op));
    const Node* run = page.canvas->model().lastChild();
    // The pointer is tested first, so a model without children fails here and is not dereferenced.
    ASSERT_TRUE(run && run->isLeaf());
    EXPECT_EQ(run->text(), unserved);
    EXPECT_FLOAT_EQ(run->box().x, 100.0f);
    // The box advances by the width recorded for the drawn op, so text after an unserved character
    // is placed by the same width in the model as on the surface.
    EXPECT_FLOAT_EQ(run->box().advance, op.w);
}

}  // namespace

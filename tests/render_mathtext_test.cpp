// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/context.h"
#include "render/faces.h"
#include "render/primitives.h"
#include "support/display_list.h"
#include "support/render_fixture.h"

namespace {

using render::Canvas;
using testsupport::fontState;
namespace face = render::face;

// One printed piece: face, text, size factor, slant, cell top below y, gap in pixels before it.
struct Piece {
    QString face;
    QString text;
    double size;
    bool italic;
    // Signed, with y growing downwards, so a negative value raises the piece.
    double dy = 0;
    // In plain pixels, so it does not scale with the font size.
    double gap = 0;
};

// The text given to putMathText and the pieces expected from it, in drawing order; an empty text
// expects none.
struct MathCase {
    QString text;
    std::vector<Piece> pieces;
    double end = 0;  // gap after the last piece
};

class MathText : public testsupport::RenderTest {};

TEST_F(MathText, PrintsEachPieceInItsFaceOnOneAdvancingX)
{
    ASSERT_EQ(bookmanState, 1) << "needs the Bookman stand-in";
    const float s = canvas.fontSize();
    // Heights are measured on a separate canvas, which leaves the font and display list of the one
    // under test alone.
    Canvas probe(10, 10);
    probe.setFontSize(float(1.2 * s));
    // Measured at the enlarged size at which pi is drawn, 1.2 times the entry size. The table
    // subtracts it, so it moves pi up: a height of 25 gives 2 pixels.
    const double piDrop = 0.08 * probe.textHeight(QStringLiteral("p"));
    probe.setFontSize(s);
    probe.setFontItalic(true);
    // Measured in italic at the entry size, which is how the omega piece is drawn.
    const double omegaDrop = 0.05 * probe.textHeight(QStringLiteral("A"));
    const auto var = [](const char* t, double gap = 0) { return Piece{face::bookman, t, 1.15, true, 0, gap}; };
    const Piece minus{face::courier, "-", 1.2, false};
    // Built inside the test because it uses the two measured offsets. Greek letters have 2 pixels
    // on either side, so in "betapi" the gap before pi is 2 + 2 = 4. After a minus, pi goes up 3
    // pixels more and its leading gap moves in front of the minus, as in "x-pi".
    const std::vector<MathCase> cases = {
        {"(x-y)", {{face::body, "(", 1, false}, var("x"), minus, var("y"), {face::body, ")", 1, false}}},
        {"-pi", {{face::courier, "-", 1.2, false, 0, 2}, {face::symbol, "p", 1.2, false, -3 - piDrop}}, 2},
        {"-x", {minus, var("x")}},
        {"alphax", {{face::symbol, "a", 1, true, 0, 2}, var("x", 2)}},
        {"pi", {{face::symbol, "p", 1.2, false, -piDrop, 2}}, 2},
        {"omegat", {{face::body, "ω", 1, true, -omegaDrop, 2}, var("t", 2)}},
        {"betapi", {{face::symbol, "b", 1, true, 0, 2}, {face::symbol, "p", 1.2, false, -piDrop, 4}}, 2},
        {"x-pi", {var("x"), {face::courier, "-", 1.2, false, 0, 2}, {face::symbol, "p", 1.2, false, -3 - piDrop}}, 2},
        {"epsln", {{face::body, "ε", 1, false, 0, 2}}, 2},
        {"j", {var("j", 4)}},
        {"i", {var("i")}},
        {"a b,", {var("a"), var(" "), var("b"), var(",")}},
        {"2+=漢",
         {{face::body, "2", 1, false},
          {face::body, "+", 1, false},
          {face::body, "=", 1, false},
          {face::body, "漢", 1, false}}},
        {"", {}},
    };
    const float x0 = 30, y = 50;
    for (const MathCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        canvas.cls();
        const auto entry = fontState(canvas);
        // putMathText advances this by reference, so it is reset for each text and checked against
        // the pen at the end.
        float x = x0;
        putMathText(canvas, x, y, c.text);
        EXPECT_EQ(fontState(canvas), entry);
        const auto& ops = canvas.displayList();
        ASSERT_EQ(ops.size(), c.pieces.size());
        double pen = x0;
        for (size_t i = 0; i < ops.size(); ++i) {
            const Piece& p = c.pieces[i];
            SCOPED_TRACE(p.text.toStdString());
            const testsupport::Recorded r = testsupport::recorded(p.face, p.text, float(s * p.size), false, p.italic);
            EXPECT_EQ(ops[i].face, r.face);
            EXPECT_EQ(ops[i].text, r.text);
            EXPECT_NEAR(ops[i].size, r.size, 1e-4);
            EXPECT_EQ(ops[i].italic, p.italic);
            EXPECT_NEAR(ops[i].y, y + p.dy, 1e-3);
            // Narrowed to float before it goes to afterItalic, which takes the previous operation,
            // this one and the listed position. The first piece has no predecessor and is compared
            // with the listed position directly.
            const float listed = float(pen + p.gap + r.inset);
            EXPECT_NEAR(ops[i].x, i > 0 ? testsupport::afterItalic(ops[i - 1], ops[i], listed) : listed, 1e-3);
            pen = testsupport::penAfter(ops[i]);
        }
        EXPECT_NEAR(x, pen + c.end, 1e-3);
    }
}

// Size factors apply to the font size in force at the call, not to a fixed page size. Here that is
// 0.8 × 12.75 = 10.2, so the variable comes out at 11.73 and the digit at 10.2.
TEST_F(MathText, PrintsAtTheSizeTheCallerSet)
{
    canvas.setFontSize(0.8f * 12.75f);
    float x = 0;
    putMathText(canvas, x, 0, "x2");
    ASSERT_EQ(canvas.displayList().size(), 2u);
    EXPECT_NEAR(canvas.displayList()[0].size, 0.8 * 12.75 * 1.15, 1e-4);
    EXPECT_NEAR(canvas.displayList()[1].size, 0.8 * 12.75, 1e-4);
}

}  // namespace

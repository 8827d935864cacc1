// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/partials.h"
#include "formula/typesetter.h"
#include "render/context.h"
#include "render/faces.h"
#include "render/numeric.h"
#include "support/display_list.h"
#include "support/formula_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace formula;
using render::DrawOp;
using testsupport::endOf;
using render::scaled;
namespace face = render::face;

namespace {

// Draws partial-derivative constructs through formula::Partials and reads them back from the
// canvas as recorded text, glyph and line ops. The fixture is itself the object that Partials
// writes through, so the curX and curY set in a test are the writer's cursor. The table-driven
// tests clear the canvas for each case, call one writer, then walk the ops from left to right,
// taking the end of one piece as the expected start of the next. Code 182 means the partial sign
// only in the symbol face, so the sign's text and face are checked together.
const QString partial = QString(QChar(182));
const QString phi = QString(QChar(0x03C6));

// Rows are told apart by exact float equality, so callers must pass a y built from the same sum as
// the writer's, or one read from an op. Drawing order is kept, which lets callers take front() and
// back() as the first and last piece drawn on the row.
std::vector<DrawOp> textsAt(const render::Canvas& canvas, float y)
{
    std::vector<DrawOp> out;
    for (const DrawOp& op : testsupport::texts(canvas)) {
        if (op.y == y)
            out.push_back(op);
    }
    return out;
}

class PartialsTest : public testsupport::FormulaTest {
protected:
    // The FormulaTest base is fully built before this member, so handing out *this here is
    // allowed.
    formula::Partials partials{*this};
    // State 1 means Bookman serves the variables, and any other state means Times does. Asking at
    // each call lets the tests pass on machines with either face.
    QString varFace() const { return draw.bookmanState == 1 ? face::bookman : face::times; }

    // The ops of one variable list are contiguous from x and each in its face.
    void expectList(const std::vector<DrawOp>& ops, size_t from, size_t count, float x)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // check.
        ASSERT_LE(from + count, ops.size());
        for (size_t i = from; i < from + count; ++i) {
            SCOPED_TRACE("list piece " + ops[i].text.toStdString());
            EXPECT_FLOAT_EQ(ops[i].x, x);
            EXPECT_TRUE(ops[i].italic);
            // x is a by-value copy serving as the running pen: the first piece is held to the
            // caller's start, later ones to the end of the piece before.
            x = endOf(ops[i]);
        }
    }
};

TEST_F(PartialsTest, PartialSignIsTheUprightSymbolCode)
{
    curX = 30;
    curY = 40;
    partials.putPartialSign();
    const auto ops = testsupport::texts(*canvas);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].text, partial);
    EXPECT_EQ(ops[0].face, face::symbol);
    EXPECT_FALSE(ops[0].italic);
    // The sign adds no space of its own after it; the gap of 2 seen in the larger constructs comes
    // on top of this.
    EXPECT_FLOAT_EQ(curX, endOf(ops[0]));
    EXPECT_EQ(curY, 40.0f);
}

TEST_F(PartialsTest, VariableListPieces)
{
    // The kind settles both face and size: Var is the variable face at 1.15 times the body size,
    // the other two stay at the body size in the symbol or body face.
    enum Kind { Var, SymbolItalic, BodyItalic };
    struct Item {
        QString text;
        Kind kind;
    };
    struct Case {
        const char* list;
        std::vector<Item> items;
    };
    // A plain letter takes a directly following comma into its own piece, while a space is a piece
    // by itself: "x, y" gives "x,", " ", "y". Theta is code "q" in the symbol face, so its comma
    // cannot share the piece and follows separately in the variable face.
    const Case cases[] = {
        {"x", {{"x", Var}}},
        {"x, y", {{"x,", Var}, {" ", Var}, {"y", Var}}},
        {"x,y", {{"x,", Var}, {"y", Var}}},
        {"u, y,", {{"u,", Var}, {" ", Var}, {"y,", Var}}},
        {"x, ", {{"x,", Var}, {" ", Var}}},
        {"r, theta, phi", {{"r,", Var}, {" ", Var}, {"q", SymbolItalic}, {",", Var}, {" ", Var}, {phi, BodyItalic}}},
        {"x, fi", {{"x,", Var}, {" ", Var}, {"j", SymbolItalic}}},
        // Outside the grammar: two letters in a row still print, one by one, and the list ends.
        {"xy, z", {{"x", Var}, {"y,", Var}, {" ", Var}, {"z", Var}}},
        {"ab", {{"a", Var}, {"b", Var}}},
    };
    const float s = canvas->fontSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        canvas->cls();
        // The cursor is parked away from the local pen at 20.5, so a list that moved curX or curY
        // instead of its x argument would show up below.
        curX = 5;
        curY = 6;
        float x = 20.5f;
        partials.putVarList(*canvas, x, 30, c.list);
        const auto ops = testsupport::texts(*canvas);
        // This has to stop the test on a mismatch, because the loop indexes c.items by the op
        // count.
        ASSERT_EQ(ops.size(), c.items.size());
        float pen = 20.5f;
        for (size_t i = 0; i < ops.size(); ++i) {
            const Item& item = c.items[i];
            SCOPED_TRACE(item.text.toStdString());
            EXPECT_EQ(ops[i].text, item.text);
            EXPECT_EQ(ops[i].face, item.kind == Var ? varFace() : item.kind == SymbolItalic ? face::symbol : face::body);
            EXPECT_EQ(ops[i].size, item.kind == Var ? scaled(s, 1.15) : s);
            EXPECT_TRUE(ops[i].italic);
            EXPECT_FLOAT_EQ(ops[i].x, pen);
            EXPECT_EQ(ops[i].y, 30.0f);
            pen = endOf(ops[i]);
        }
        // The list advances x by reference past its last piece, including a trailing space as in
        // "x, ".
        EXPECT_FLOAT_EQ(x, pen);
        EXPECT_EQ(curX, 5.0f);
        EXPECT_EQ(curY, 6.0f);
        EXPECT_EQ(testsupport::fontState(*canvas), (testsupport::FontState{face::body, s, false, false}));
    }
}

TEST_F(PartialsTest, PhiInAListLeavesItalicOff)
{
    // Starting with italic on separates switching it off from restoring it; the list test above
    // starts upright and could not tell the two apart.
    canvas->setFontItalic(true);
    float x = 0;
    partials.putVarList(*canvas, x, 0, "r, phi");
    EXPECT_FALSE(canvas->fontItalic());
}

TEST_F(PartialsTest, JacobianBarIsAsLongAsTheDenominator)
{
    struct Case {
        const char* num;
        const char* den;
    };
    // The numerators are about as long as, longer than and shorter than their denominators, so a
    // bar sized by the numerator or by the wider row would fail.
    const Case cases[] = {{"u, y", "x, y"}, {"u, v, w", "x, y"}, {"u", "r, theta, phi"}};
    const float x0 = 33.5f;
    const float y0 = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.num) + " / " + c.den);
        canvas->cls();
        curX = x0;
        curY = y0;
        partials.putJacobian(c.num, c.den);
        float ends[2] = {0, 0};
        int level = 0;
        // With y0 = 120 the rows stand at 107 and 133. The numerator comes first, so ends[0] is
        // its end and ends[1] the denominator's.
        for (float y : {y0 - 13, y0 + 13}) {
            const auto ops = textsAt(*canvas, y);
            ASSERT_GE(ops.size(), 4u);
            EXPECT_EQ(ops.front().text, partial);
            EXPECT_EQ(ops.front().face, face::symbol);
            EXPECT_FLOAT_EQ(ops.front().x, x0);
            EXPECT_EQ(ops[1].text, "(");
            EXPECT_EQ(ops[1].face, face::body);
            EXPECT_FLOAT_EQ(ops[1].x, endOf(ops[0]) + 2);
            // The three ops left out are the sign and the two parentheses: "u, y" makes six ops,
            // of which three belong to the list.
            expectList(ops, 2, ops.size() - 3, endOf(ops[1]) + 2);
            const DrawOp& close = ops.back();
            EXPECT_EQ(close.text, ")");
            EXPECT_FLOAT_EQ(close.x, endOf(ops[ops.size() - 2]) + 4);
            ends[level++] = endOf(close);
        }
        // The two rows together must account for all the text, so a stray piece at another height
        // fails here.
        EXPECT_EQ(testsupport::texts(*canvas).size(), textsAt(*canvas, y0 - 13).size() + textsAt(*canvas, y0 + 13).size());
        const auto lines = testsupport::opsOf(*canvas, DrawOp::Kind::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_FLOAT_EQ(lines[0].x, x0);
        EXPECT_FLOAT_EQ(lines[0].y, y0 + 12);
        EXPECT_FLOAT_EQ(lines[0].x2, ends[1]);
        EXPECT_FLOAT_EQ(lines[0].y2, y0 + 12);
        EXPECT_EQ(lines[0].color, canvas->foreColor());
        // The cursor follows the denominator too, even where "u, v, w" above it reaches further
        // right.
        EXPECT_FLOAT_EQ(curX, ends[1]);
        EXPECT_EQ(curY, y0);
    }
}

TEST_F(PartialsTest, HeldPartialHasAFixedBarAndFollowsTheDenominator)
{
    struct Case {
        const char* num;
        const char* den;
        const char* held;
        bool raised;  // a descender would reach the bar
    };
    const Case cases[] = {
        {"S", "T", "p", false}, {"u", "x", "y", false}, {"W, V", "i", "V", false}, {"f", "theta", "y", true}};
    const float x0 = 40.5f;
    const float y0 = 100.5f;
    const float s = canvas->fontSize();
    // Measured once in the body font before any case runs; the subscript's drop and trailing space
    // are fractions of these.
    const float w = canvas->textWidth("A");
    const float h = canvas->textHeight("A");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.num) + " / " + c.den + " held " + c.held);
        canvas->cls();
        curX = x0;
        curY = y0;
        partials.putPartialHeld(c.num, c.den, c.held);

        const auto glyphs = testsupport::opsOf(*canvas, DrawOp::Kind::Glyph);
        ASSERT_EQ(glyphs.size(), 4u);
        EXPECT_EQ(glyphs[0].code, 230);
        // The starts 40.5 and 100.5 put these sums on halves, so the glyph positions depend on how
        // render::nearest settles ties.
        EXPECT_EQ(glyphs[0].x, float(render::nearest(x0)));
        EXPECT_EQ(glyphs[0].y, float(render::nearest(y0 - 6)));
        EXPECT_EQ(glyphs[1].code, 232);
        EXPECT_EQ(glyphs[1].y, float(render::nearest(y0 + 8)));

        const auto lines = testsupport::opsOf(*canvas, DrawOp::Kind::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_FLOAT_EQ(lines[0].x, x0 + 10);
        // The bar runs from 50.5 to 78.5 whatever the lists hold, unlike the Jacobian's.
        EXPECT_FLOAT_EQ(lines[0].x2, x0 + 38);
        EXPECT_FLOAT_EQ(lines[0].y, y0 + 12);
        EXPECT_FLOAT_EQ(lines[0].y2, y0 + 12);

        // The numerator stands at y0 - 10, or as much higher as keeps the row above the bar clear.
        const float yN = testsupport::texts(*canvas).front().y;
        EXPECT_EQ(yN < y0 - 10, c.raised);
        // The lift is limited to 4 units: with y0 = 100.5 the row may rise from 90.5 to 86.5 at
        // most.
        EXPECT_GE(yN, y0 - 14);
        const auto num = textsAt(*canvas, yN);
        ASSERT_GE(num.size(), 2u);
        EXPECT_LE(render::inkRect(num.back()).bottom(), y0 + 11);
        EXPECT_EQ(num[0].text, partial);
        EXPECT_FLOAT_EQ(num[0].x, x0 + 12);
        expectList(num, 1, num.size() - 1, endOf(num[0]) + 2);

        const auto den = textsAt(*canvas, y0 + 12);
        ASSERT_GE(den.size(), 2u);
        EXPECT_EQ(den[0].text, partial);
        EXPECT_FLOAT_EQ(den[0].x, x0 + 12);
        expectList(den, 1, den.size() - 1, endOf(den[0]) + 2);
        // The right-hand glyphs and the held variable are placed from this end, not from the fixed
        // bar or the numerator.
        const float denEnd = endOf(den.back());

        EXPECT_EQ(glyphs[2].code, 246);
        EXPECT_EQ(glyphs[2].x, float(render::nearest(denEnd + 5)));
        EXPECT_EQ(glyphs[2].y, float(render::nearest(y0 - 6)));
        EXPECT_EQ(glyphs[3].code, 248);
        EXPECT_EQ(glyphs[3].y, float(render::nearest(y0 + 8)));

        // The held variable is a subscript of the line top y0 + 10.
        const DrawOp held = testsupport::texts(*canvas).back();
        const bool upper = QChar(c.held[0]).isUpper();
        EXPECT_EQ(held.text, c.held);
        EXPECT_FLOAT_EQ(held.x, denEnd + 13);
        // A capital drops by a further tenth of the line height, so with h = 20 it sits 2 units
        // lower than a small letter.
        EXPECT_FLOAT_EQ(held.y, y0 + 10 + (upper ? float((double(draw.subDrop) + 0.1) * h) : scaled(h, draw.subDrop)));
        // Sizes are compared exactly, so the factors are applied in this order and with these
        // roundings; a capital is also reduced by 0.9.
        EXPECT_EQ(held.size, upper ? scaled(float(double(draw.subRatio) * double(s) * 0.9), 1.15)
                                   : scaled(scaled(s, draw.subRatio), 1.15));
        // A small letter is followed by a fifth of the width of "A", a capital by nothing.
        EXPECT_FLOAT_EQ(curX, endOf(held) + (upper ? 0 : scaled(w, 0.2)));
        EXPECT_EQ(curY, y0);
    }
}

}  // namespace

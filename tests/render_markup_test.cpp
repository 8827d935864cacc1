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
using render::DrawOp;
using testsupport::fontState;
namespace face = render::face;

// One drawn piece: face, text, size as a factor of the entry size, slant, the cell top as
// y + yH × h + yPx (plus the body run's comma drop), and the gap before it as gapW × w + gapPx.
struct Piece {
    QString face;
    QString text;
    // Often a product: an italic variable in a superscript has 0.75 × 1.15 = 0.8625 of the entry
    // size.
    double size;
    bool italic;
    // In heights of an "A" at the entry size, with y growing downwards. At a height of 20, -0.2
    // puts the cell 4 pixels above y and 0.3 puts it 6 below.
    double yH;
    double yPx = 0;
    double gapW = 0;
    double gapPx = 0;
    // The drop is measured at the piece's own size, not the entry size, so it cannot be folded
    // into yH and the test works it out separately.
    bool commaDrop = false;
};

// One input text with the pieces it must produce, in drawing order; super chooses which
// interpreter runs. An empty list means that nothing is drawn and x stays put.
struct MarkupCase {
    bool super;
    QString text;
    std::vector<Piece> pieces;
    double endW = 0;  // gap after the last piece
    double endPx = 0;
};

const double var = 1.15;  // the italic-variable run's own enlargement
const QString bm = face::bookman;

// An italic variable within a superscript. Its gap is given in pixels, unlike the one in subVar.
Piece supVar(const char* t, double gapPx = 0)
{
    return {bm, t, 0.75 * var, true, -0.2, 0, 0, gapPx};
}

// An italic variable within a subscript, at 0.85 × 1.15 = 0.9775 of the entry size. Its gap is
// given in widths of an "A", since neighbouring subscript variables stand 0.2 of that width apart.
Piece subVar(const char* t, double gapW = 0)
{
    return {bm, t, 0.85 * var, true, 0.3, 0, gapW};
}

// A static local is built on the first call, by which time the file-level strings it copies have
// been initialised. The texts are chosen for how they split: "kmax" is one variable followed by an
// upright "max", whereas "maxk" falls apart into four variables with gaps between them and one
// after the last.
const std::vector<MarkupCase>& cases()
{
    static const std::vector<MarkupCase> table = {
        // Superscripts: 0.75 of the size, cell 0.2 h above the base cell.
        {true,
         "n-1",
         {supVar("n"), {face::courier, "-", 0.75 * 1.2, false, -0.2, 0, 0, 2}, {face::body, "1", 0.75, false, -0.2}}},
        {true, "2", {{face::body, "2", 0.75, false, -0.2}}},
        {true, "alpha", {{face::symbol, "a", 0.75, true, -0.2}}},
        {true, "theta", {{face::symbol, "q", 0.75, true, -0.2, 1}}},
        {true, "fi", {{face::symbol, "j", 0.75, true, -0.2}}},
        {true, "pi", {{face::symbol, "p", 1, false, -0.2, -2, 0, 1}}, 0, 1},
        {true, "pi2", {{face::symbol, "p", 1, false, -0.2, -2, 0, 1}, {face::body, "2", 0.75, false, -0.2, 0, 0, 1}}},
        {true,
         "-iphi",
         {{face::courier, "-", 0.75 * 1.2, false, -0.2}, supVar("i"), {face::body, "φ", 0.75, true, -0.2, 0, 0.1, 2}}},
        {true, "aTime:1", {{face::body, "aTime:1", 0.75, false, -0.2}}},
        {true, "", {}},
        // Subscripts: 0.85 of the size, cell 0.3 h below the base cell.
        {false, "max", {{face::body, "max", 0.85, false, 0.3}}},
        {false, "min", {{face::body, "min", 0.85, false, 0.3}}},
        {false, "kmax", {subVar("k"), {face::body, "max", 0.85, false, 0.3, 0, 0.2}}},
        {false, "maxk", {subVar("m"), subVar("a", 0.2), subVar("x", 0.2), subVar("k", 0.2)}, 0.2},
        {false, "lm", {subVar("l"), subVar("m", 0.2)}, 0.2},
        {false, "j", {{bm, "j", 0.85 * var, true, 0.3, 0, 0, 1}}, 0.2},
        {false, "V", {{bm, "V", 0.85 * 0.9 * var, true, 0.4}}},
        // The smaller size and lower cell of an upper-case letter last.
        {false, "Vm", {{bm, "V", 0.85 * 0.9 * var, true, 0.4}, {bm, "m", 0.85 * 0.9 * var, true, 0.4}}, 0.2},
        {false, "1", {{face::body, "1", 0.85, false, 0.3}}},
        {false,
         "n-1",
         {subVar("n"), {face::courier, "-", 0.85 * 1.2, false, 0.3, 0, 0.2}, {face::body, "1", 0.85, false, 0.3}}},
        // After pi the rest is at the superscript ratio.
        {false, "pi2", {{face::symbol, "p", 1, false, 0.3, -2, 0, 1}, {face::body, "2", 0.75, false, 0.3, 0, 0, 1}}},
        {false, "omega", {subVar("o"), subVar("m", 0.2), subVar("e", 0.2), subVar("g", 0.2), subVar("a", 0.2)}, 0.2},
        // A double-byte text is smaller again; the body run lowers the comma.
        {false, "，", {{face::gothic, "，", 0.85 * 0.85, false, 0.3, 0, 0, 0, true}}},
        {false, "", {}},
    };
    return table;
}

class Markup : public testsupport::RenderTest {};

TEST_F(Markup, PiecesSizesRaisesAndGaps)
{
    // The italic variables in the table are expected in the Bookman face, so the comparisons below
    // mean nothing without it.
    ASSERT_EQ(bookmanState, 1) << "needs the Bookman stand-in";
    const float s = canvas.fontSize();
    // Both units are measured once, before anything is drawn, because the table's gaps and raises
    // refer to the entry size even for pieces drawn smaller.
    const double w = canvas.textWidth(QStringLiteral("A"));
    const double h = canvas.textHeight(QStringLiteral("A"));
    const float x0 = 50, y = 100;
    for (const MarkupCase& c : cases()) {
        SCOPED_TRACE(testing::Message() << (c.super ? "superscript " : "subscript ") << c.text.toStdString());
        canvas.cls();
        // The interpreters change face, size and slant from piece to piece, so the state is
        // compared again once they return.
        const auto entry = fontState(canvas);
        float x = x0;
        if (c.super)
            dspSuperscript(canvas, x, y, c.text);
        else
            dspSubscript(canvas, x, y, c.text);
        EXPECT_EQ(fontState(canvas), entry);
        const auto& ops = canvas.displayList();
        // This has to stop the test on a mismatch, because the loop indexes the expected pieces by
        // the position of the drawn ones.
        ASSERT_EQ(ops.size(), c.pieces.size());
        // The pen moves on from each drawn operation and not from the expected one, so a misplaced
        // piece is reported once and does not shift the expectations for all that follow.
        double pen = x0;
        for (size_t i = 0; i < ops.size(); ++i) {
            const Piece& p = c.pieces[i];
            SCOPED_TRACE(p.text.toStdString());
            // The table names the face and text asked for; recorded() turns them into what the
            // display list should hold, along with the inset that is added to x below.
            const testsupport::Recorded r = testsupport::recorded(p.face, p.text, float(s * p.size), false, p.italic);
            EXPECT_EQ(ops[i].face, r.face);
            EXPECT_EQ(ops[i].text, r.text);
            EXPECT_NEAR(ops[i].size, r.size, 1e-4);
            EXPECT_EQ(ops[i].italic, p.italic);
            double drop = 0;
            if (p.commaDrop) {
                // A separate canvas does the measuring, so the font of the one under test is not
                // disturbed. If an "A" at the piece's size is 20 high, the comma drop is 3.
                Canvas probe(10, 10);
                probe.setFontSize(ops[i].size);
                drop = 0.15 * probe.textHeight(QStringLiteral("A"));
            }
            EXPECT_NEAR(ops[i].y, y + p.yH * h + p.yPx + drop, 1e-3);
            EXPECT_NEAR(ops[i].x, pen + p.gapW * w + p.gapPx + r.inset, 1e-3);
            pen = testsupport::penAfter(ops[i]);
        }
        // The caller goes on printing from x, so the gap after the last piece has to be included
        // in it.
        EXPECT_NEAR(x, pen + c.endW * w + c.endPx, 1e-3);
    }
}

// The exception to the rule that the font comes back unchanged: after a phi the slant is off even
// if the caller had it on. The table above cannot show this, because it starts from an upright
// font.
TEST_F(Markup, PhiLeavesTheSlantOff)
{
    canvas.setFontItalic(true);
    using Interpreter = void (render::Primitives::*)(Canvas&, float&, float, const QString&);
    // The member pointer type selects the overload that takes no style and works on the canvas's
    // own font.
    const Interpreter interpreters[] = {&render::Primitives::dspSuperscript, &render::Primitives::dspSubscript};
    for (const Interpreter interpreter : interpreters) {
        float x = 0;
        (this->*interpreter)(canvas, x, 50, "phi");
        EXPECT_TRUE(canvas.displayList().back().italic);
        EXPECT_FALSE(canvas.fontItalic());
        // The call has just turned the slant off, so it is set again for the second interpreter.
        canvas.setFontItalic(true);
    }
}

TEST_F(Markup, SignsIgnoreTheCurrentFace)
{
    // A face that none of the signs should use, so a sign that merely kept the current face would
    // be caught.
    canvas.setFontName(face::times);
    float x = 0;
    dspSuperscript(canvas, x, 50, "-");
    dspSubscript(canvas, x, 50, "-");
    dspSubscript(canvas, x, 50, "+");
    const auto& ops = canvas.displayList();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_TRUE(testsupport::isMinus(ops[0]));
    EXPECT_TRUE(testsupport::isMinus(ops[1]));
    EXPECT_EQ(ops[2].face, face::courier);
}

TEST_F(Markup, SuperscriptReadsTheRaiseInForce)
{
    const double h = canvas.textHeight(QStringLiteral("A"));
    float x = 0;
    // The call passes no raise, so dspSuperscript has to read supRaise at the time it runs. With
    // an "A" 20 high, the two cells land at 47.6 and 46.
    supRaise = 0.12f;
    dspSuperscript(canvas, x, 50, "2");
    supRaise = 0.2f;
    dspSuperscript(canvas, x, 50, "2");
    ASSERT_EQ(canvas.displayList().size(), 2u);
    EXPECT_NEAR(canvas.displayList()[0].y, 50 - 0.12 * h, 1e-3);
    EXPECT_NEAR(canvas.displayList()[1].y, 50 - 0.2 * h, 1e-3);
}

// Only the first character decides, so "漢a" is double-byte and "a漢" is not. Half-width katakana
// take a single byte, an emoji has no encoding in this code page, and an empty text has no first
// character; all three give false.
TEST(DoubleByte, TrueWhenCodePage932EncodesTheFirstCharacterInTwoBytes)
{
    struct Case {
        QString text;
        bool doubleByte;
    };
    for (const Case& c : {Case{"漢", true}, Case{"かな", true}, Case{"カ", true}, Case{"，", true}, Case{"α", true},
                          Case{"∞", true}, Case{"漢a", true}, Case{"a漢", false}, Case{"A", false}, Case{",", false},
                          Case{"ｶ", false}, Case{"😀", false}, Case{"", false}}) {
        EXPECT_EQ(render::dspIsDoubleByte(c.text), c.doubleByte) << c.text.toStdString();
    }
}

}  // namespace

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/delimiters.h"
#include "formula/typesetter.h"
#include "render/context.h"
#include "render/faces.h"
#include "render/numeric.h"
#include "support/display_list.h"
#include "support/formula_fixture.h"
#include "support/hidden_face.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace formula;
using render::DrawOp;
using render::scaled;
namespace face = render::face;

namespace {

// The font state and settings a writer starts from.
struct Entry {
    const char* name;
    float size;
    bool bold;
    bool italic;
    QColor color;
    float supRaise;
};

// A default state, and one where every setting differs (an odd size that does not survive
// a round trip through the factors 1.2 and 1.3, bold, italic, a colour, another raise).
const Entry entries[] = {
    {"start-up state", 12.75f, false, false, QColor(), 0.2f},
    {"changed state", 14.0f, true, true, QColor(200, 0, 0), 0.25f},
};

// One printed piece: where it starts relative to the end of the piece before it (or the
// start), its line top relative to curY, and how it is drawn.
struct Piece {
    QString text;
    QString face;
    float size;
    bool bold;
    bool italic;
    QColor color;
    float gap;
    float dy;
    bool moves = true;  // false: printed at a local x that the cursor does not pass
};

struct Row {
    const char* name;
    std::function<void()> write;
    std::vector<Piece> pieces;
    float after;          // from the end of the last moving piece to curX
    bool italicOff = false;  // the writer leaves FontItalic False
};

class Writers : public testsupport::FormulaTest {
protected:
    formula::Delimiters delimiters{*this};
    static constexpr float x0 = 50.5f;
    static constexpr float y0 = 100.0f;

    void enter(const Entry& e)
    {
        canvas->cls();
        canvas->setFontName(face::body);
        canvas->setFontSize(e.size);
        canvas->setFontBold(e.bold);
        canvas->setFontItalic(e.italic);
        canvas->setForeColor(e.color.isValid() ? e.color : draw.colText);
        draw.supRaise = e.supRaise;
        curX = x0;
        curY = y0;
    }

    // The expected pieces of every writer, from the surface's measurements in the entry state.
    std::vector<Row> rows(const Entry& e)
    {
        const QColor ink = canvas->foreColor();
        const float h = canvas->textHeight(QStringLiteral("A"));
        const bool bookman = draw.bookmanState == 1;
        auto body = [&](const QString& t, float gap = 0, float dy = 0) {
            return Piece{t, face::body, e.size, e.bold, e.italic, ink, gap, dy};
        };
        auto var = [&](const QString& t, float gap = 0) {
            return Piece{t, bookman ? face::bookman : face::times, scaled(e.size, 1.15), bookman ? e.bold : true, true,
                         ink, gap, 0};
        };
        auto courier = [&](const QString& t, float gap = 0) {
            return Piece{t, face::courier, scaled(e.size, 1.2), e.bold, e.italic, ink, gap, 0};
        };
        auto minus = [&](float gap = 0) {
            return Piece{QString(QChar(0x2212)), face::body, e.size, e.bold, e.italic, ink,
                         gap + testsupport::minusAt(e.size, e.bold, e.italic).inset, 0};
        };
        auto greek = [&](const QString& code, double factor, float dy) {
            return Piece{code, face::symbol, scaled(e.size, factor), e.bold, true, ink, 0, dy};
        };
        auto superTwo = [&](float gap, float raise) {
            return Piece{"2", face::body, scaled(e.size, draw.supRatio), e.bold, e.italic, ink, gap, -scaled(h, raise)};
        };
        Piece heading = body(QStringLiteral("ab"));
        heading.color = draw.colBlue;
        Piece tilde = body(QStringLiteral("~"), -12, -15);
        tilde.moves = false;
        Piece phi = body(QString(QChar(0x03C6)));
        phi.italic = true;
        const Piece subTwo{"2", face::body, scaled(e.size, draw.subRatio), e.bold, e.italic, ink, 0,
                           scaled(h, draw.subDrop)};
        return {
            {"putText", [this] { putText("ab"); }, {body("ab")}, 0},
            {"putHeading", [this] { putHeading("ab"); }, {heading}, 0},
            {"putFactorial", [this] { putFactorial(); }, {body("!", 3)}, 0},
            {"putVar one", [this] { putVar("x"); }, {var("x")}, 0},
            {"putVar several", [this] { putVar("xy"); }, {var("x", 2), var("y", 2)}, 2},
            {"putVar list", [this] { putVar("u, x"); }, {var("u", 2), var(",", 2), var(" ", 2), var("x", 2)}, 2},
            {"putVar empty", [this] { putVar(""); }, {}, 2},
            {"putVarTilde", [this] { putVarTilde("S"); }, {var("S"), tilde}, 0},
            {"putVarSquared", [this] { putVarSquared("x"); }, {var("x"), superTwo(2, bookman ? 0.2f : 0.12f)}, 2},
            {"putSup", [this] { putSup("2"); }, {superTwo(2, e.supRaise)}, 2},
            {"putSub", [this] { putSub("2"); }, {subTwo}, 0},
            {"putMinus", [this] { putMinus(); }, {minus(4)}, 4},
            {"putUpright minus", [this] { putUpright("-"); }, {minus()}, 0},
            {"putUpright e", [this] { putUpright("e"); }, {courier("e")}, 0},
            {"putCos", [this] { putCos(); }, {courier("cos")}, 2},
            {"putSin", [this] { putSin(); }, {courier("sin")}, 2},
            {"putDiff", [this] { putDiff("x"); }, {var("d"), var("x", 2)}, 0},
            {"putDelta", [this] { putDelta(); }, {greek("d", 1.2, -1)}, 0},
            {"putEpsilon", [this] { putEpsilon(); }, {greek("e", 1.3, -6)}, 0},
            {"putKappa", [this] { putKappa(); }, {greek("k", 1.2, -2)}, 0},
            {"putTheta", [this] { putTheta(); }, {greek("q", 1, 0)}, 0},
            {"putLambda", [this] { putLambda(); }, {greek("l", 1, 0)}, 0},
            {"putPhi", [this] { putPhi(); }, {phi}, 0, true},
        };
    }

    void check(const Entry& e, const Row& row)
    {
        const testsupport::FontState before = testsupport::fontState(*canvas);
        const QColor ink = canvas->foreColor();
        row.write();
        const render::DisplayList& ops = canvas->displayList();
        ASSERT_EQ(ops.size(), row.pieces.size());
        float end = x0;
        for (size_t i = 0; i < ops.size(); ++i) {
            const Piece& p = row.pieces[i];
            const DrawOp& op = ops[i];
            SCOPED_TRACE("piece " + p.text.toStdString());
            EXPECT_EQ(op.kind, DrawOp::Kind::Text);
            EXPECT_EQ(op.text, p.text);
            EXPECT_EQ(op.face, p.face);
            EXPECT_EQ(op.size, p.size);
            EXPECT_EQ(op.bold, p.bold);
            EXPECT_EQ(op.italic, p.italic);
            EXPECT_EQ(op.color, p.color);
            EXPECT_FLOAT_EQ(op.x, i > 0 ? testsupport::afterItalic(ops[i - 1], op, end + p.gap) : end + p.gap);
            EXPECT_FLOAT_EQ(op.y, y0 + p.dy);
            if (p.moves)
                end = testsupport::isMinus(op) ? testsupport::endOfMinus(op) : op.x + op.w;
        }
        EXPECT_FLOAT_EQ(curX, end + row.after);
        EXPECT_EQ(curY, y0);
        testsupport::FontState expected = before;
        if (row.italicOff)
            expected.italic = false;
        EXPECT_EQ(testsupport::fontState(*canvas), expected);
        EXPECT_EQ(canvas->foreColor(), ink);
        EXPECT_EQ(draw.supRaise, e.supRaise);
    }

    void checkAll()
    {
        for (const Entry& e : entries) {
            enter(e);
            for (const Row& row : rows(e)) {
                SCOPED_TRACE(std::string(e.name) + ", " + row.name);
                enter(e);
                check(e, row);
            }
        }
    }
};

TEST_F(Writers, AdvanceAndRestoreWithBookman)
{
    if (draw.bookmanState != 1)
        GTEST_SKIP() << "no stand-in serves Bookman Old Style";
    checkAll();
}

TEST_F(Writers, AdvanceAndRestoreWithTheTimesFallback)
{
    testsupport::WithoutBookman hidden(draw);
    checkAll();
}

// An upright mark right after a single italic letter, an italic script or a tall closing parenthesis
// keeps clear of it, and an italic letter of a tall closing delimiter, moving right by no more than
// it must; elsewhere it stays where the listing puts it.
TEST_F(Writers, UprightMarksKeepClearOfWhatLeansOrRisesIntoThem)
{
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> mark;
        bool touches;   // the listed position would bring the mark nearer than the gap
        bool byPen;     // the gap ends at the mark's pen, not at its ink
        float gap;      // the clear space wanted
        float maxStep;  // and the most the mark may move for it
    };
    const Case cases[] = {
        {"p+", [this] { putVar("p"); }, [this] { putText("+"); }, true, false, 1, 2},
        {"f は", [this] { putVar("f"); }, [this] { putText("は"); }, true, false, 1, 2},
        {"k)", [this] { putVar("k"); }, [this] { putText(")"); }, true, false, 1, 2},
        {"a−", [this] { putVar("a"); }, [this] { putUpright("-"); }, true, false, 1, 2},
        {"x = ", [this] { putVar("x"); }, [this] { putText("   = "); }, false, false, 1, 2},
        {"ε_T は", [this] { putEpsilon(); putSub("T"); }, [this] { putText("は"); }, true, false, 1, 2},
        {"C_E は", [this] { putVar("C"); putSub("E"); }, [this] { putText("は"); }, false, false, 1, 2},
        {"φ へ", [this] { putPhi(); }, [this] { putText("へ"); }, true, false, 1, 2},
        {") ＋", [this] { delimiters.putBigParenR(curX, curY); }, [this] { putText("  ＋  "); }, true, true, 1, metrics.charW},
        {") x", [this] { delimiters.putBigParenR(curX, curY); putSkipChars(1.0f); }, [this] { putText("x"); }, false, true, 1, metrics.charW},
        {"] d", [this] { delimiters.putBigBracketR(curX, curY, 0); putSkip(4); }, [this] { putVar("d"); }, true, false, 3, metrics.charW},
        {") f", [this] { delimiters.putBigParenR(curX, curY); putSkip(2); }, [this] { putVar("f"); }, true, false, 3, metrics.charW},
        {"] dx", [this] { delimiters.putBigBracketR(curX, curY, 0); putSkip(12); }, [this] { putVar("d"); }, false, false, 3, metrics.charW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->cls();
        curX = x0;
        curY = y0;
        c.before();
        const float listed = curX;
        const float before = float(render::inkRect(canvas->displayList().back()).right());
        c.mark();
        const DrawOp& mark = canvas->displayList().back();
        const float step = mark.x - listed - (testsupport::isMinus(mark) ? testsupport::minusAt(mark.size).inset : 0);
        const float clear = (c.byPen ? mark.x : float(render::inkRect(mark).left())) - before;
        if (c.touches) {
            EXPECT_GT(step, 0);
            EXPECT_TRUE(clear >= c.gap - 0.01f || step >= c.maxStep - 0.01f) << clear << " clear after a step of " << step;
        } else {
            EXPECT_EQ(step, 0);
        }
        EXPECT_LE(step, c.maxStep);
    }
    // Only the next mark on the line: a superscript or a new line takes the listed position.
    canvas->cls();
    curX = x0;
    curY = y0;
    putVar("f");
    putSup("2");
    const float afterSup = curX;
    putText("+");
    EXPECT_EQ(canvas->displayList().back().x, afterSup);
}


}  // namespace

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/context.h"
#include "render/faces.h"
#include "render/primitives.h"
#include "support/display_list.h"
#include "support/render_fixture.h"
#include "support/hidden_face.h"

#include <QImage>

#include <functional>

namespace {

using render::Canvas;
using render::DrawOp;
using testsupport::fontState;
using testsupport::FontState;
namespace face = render::face;

// A full-width comma. When body text is written in the body face, this character is split off and
// drawn in the gothic face.
const QString comma = QStringLiteral("，");

// Sets all four font properties, so nothing of the earlier font remains and the canvas can be
// compared with the state as a whole.
void apply(Canvas& c, const FontState& s)
{
    c.setFontName(s.name);
    c.setFontSize(s.size);
    c.setFontBold(s.bold);
    c.setFontItalic(s.italic);
}

// Measures on a canvas of its own, so working out an expected value never touches the font of the
// canvas under test. Nothing is drawn, so the small size does not matter.
float widthIn(const FontState& s, const QString& text)
{
    Canvas probe(10, 10);
    apply(probe, s);
    return probe.textWidth(text);
}

float heightIn(const FontState& s)
{
    Canvas probe(10, 10);
    apply(probe, s);
    return probe.textHeight(QStringLiteral("A"));
}

// What a run draws, given the font state on entry.
struct Drawn {
    FontState state;
    QString text;
    float dy;  // cell top below y
};

// Pairs a call with its expected result. The call moves the x it gets by reference, while the
// expectation is worked out from the entry state alone, so the table can be run from any starting
// font.
struct RunCase {
    const char* name;
    std::function<void(render::Primitives&, Canvas&, float&, float)> run;
    std::function<Drawn(const FontState&)> drawn;
};

// The state is taken by value, so the change applies to a copy and the caller's entry state stays
// as it was for later comparisons.
FontState with(FontState s, std::function<void(FontState&)> change)
{
    change(s);
    return s;
}

const std::vector<RunCase>& runs()
{
    // Built on the first call and shared afterwards. Each expectation changes only the properties
    // the run is meant to change; the rest, such as bold in the symbol face, must carry over from
    // the entry state.
    static const std::vector<RunCase> table = {
        {"dspPlainText", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspPlainText(c, render::styleOf(c), x, y, "ab"); },
         [](const FontState& e) {
             return Drawn{e, "ab", 0};
         }},
        {"dspFontText", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspFontText(c, render::styleOf(c), face::courier, x, y, "ab"); },
         [](const FontState& e) {
             return Drawn{with(e, [](FontState& s) { s.name = face::courier; }), "ab", 0};
         }},
        {"dspSymbolText", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspSymbolText(c, x, y, "p"); },
         [](const FontState& e) {
             return Drawn{with(e, [](FontState& s) { s.name = face::symbol; }), "p", 0};
         }},
        {"dspSymbolItalic", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspSymbolItalic(c, x, y, "a"); },
         [](const FontState& e) {
             return Drawn{with(e, [](FontState& s) { s.name = face::symbol, s.italic = true; }), "a", 0};
         }},
        {"dspGothicText", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspGothicText(c, render::styleOf(c), x, y, comma); },
         [](const FontState& e) {
             return Drawn{with(e, [](FontState& s) { s.name = face::gothic; }), comma, 0};
         }},
        {"dspCourierText", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspCourierText(c, x, y, "-"); },
         [](const FontState& e) {
             // The factor is applied in double and the result narrowed to float: 12.75 becomes
             // 15.3.
             return Drawn{with(e, [](FontState& s) { s.name = face::courier, s.size = float(double(s.size) * 1.2); }),
                          "-", 0};
         }},
        {"dspVarText", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspVarText(c, x, y, "x"); },
         [](const FontState& e) {
             // Expects the Bookman face, so this row holds only while that face is available.
             // Italic is switched on and bold stays as on entry; 12.75 grows to 14.6625.
             return Drawn{with(e,
                               [](FontState& s) {
                                   s.name = face::bookman, s.size = float(double(s.size) * 1.15), s.italic = true;
                               }),
                          "x", 0};
         }},
        {"dspBodyText", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspBodyText(c, x, y, "ab"); },
         [](const FontState& e) {
             return Drawn{e, "ab", 0};
         }},
        {"dspPi", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspPi(c, x, y); },
         [](const FontState& e) {
             // The order matters: the height is measured at the enlarged size but still in the
             // entry face, and only then does the face change to symbol. The letter is raised by
             // 8% of that height, so a height of 20 gives -1.6.
             const FontState big = with(e, [](FontState& s) { s.size = float(double(s.size) * 1.2); });
             Canvas probe(10, 10);
             apply(probe, big);
             const float h = probe.textHeight(QStringLiteral("p"));
             return Drawn{with(big, [](FontState& s) { s.name = face::symbol; }), "p", -float(double(h) * 0.08)};
         }},
        {"dspEpsilon", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspEpsilon(c, x, y); },
         [](const FontState& e) {
             // The raise is a fixed two units and does not grow with the font size, unlike those
             // of pi and omega.
             return Drawn{with(e, [](FontState& s) { s.size = float(double(s.size) * 1.05); }), "ε", -2};
         }},
        {"dspOmega", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspOmega(c, x, y); },
         [](const FontState& e) {
             // The 5% raise is taken from the height of the italic font, not of the font on entry.
             const FontState slanted = with(e, [](FontState& s) { s.italic = true; });
             return Drawn{slanted, "ω", -float(double(heightIn(slanted)) * 0.05)};
         }},
    };
    return table;
}

// The fixture is itself a render::Primitives, so the tests can call the runs directly or pass
// *this to the table. The canvas and bookmanState come from it too.
class TextRuns : public testsupport::RenderTest {};

TEST_F(TextRuns, EachRunDrawsInItsFaceAdvancesAndPutsTheFontBack)
{
    // Covers the plain body font, bold and italic each alone, and another face with both, so a run
    // that resets a property instead of restoring it is caught.
    const std::vector<FontState> entries = {
        {face::body, 12.75f, false, false},
        {face::body, 12.75f, true, false},
        {face::body, 12.75f, false, true},
        {face::times, 10.5f, true, true},
    };
    // With another state the variable and omega runs draw differently, and their rows in the table
    // would not match.
    ASSERT_EQ(bookmanState, 1) << "needs the Bookman stand-in";
    for (const RunCase& r : runs()) {
        for (const FontState& entry : entries) {
            SCOPED_TRACE(testing::Message() << r.name << " from " << entry);
            // Empties the list left by the previous round, so that exactly one entry is expected
            // below.
            canvas.cls();
            apply(canvas, entry);
            const Drawn want = r.drawn(entry);
            float x = 20.5f;
            r.run(*this, canvas, x, 30);
            // The run may switch face, size or style while drawing, but must hand the canvas back
            // with the font it received.
            EXPECT_EQ(fontState(canvas), entry);
            ASSERT_EQ(canvas.displayList().size(), 1u);
            const DrawOp& op = canvas.displayList().front();
            // Gives the entry expected in the list for this text and font, with its own text,
            // face, size and inset. From here to the end of the block r means this result and no
            // longer the table row.
            const testsupport::Recorded r = testsupport::recorded(want.state.name, want.text, want.state.size,
                                                                  want.state.bold, want.state.italic);
            EXPECT_EQ(op.text, r.text);
            EXPECT_EQ(op.face, r.face);
            EXPECT_FLOAT_EQ(op.size, r.size);
            EXPECT_EQ(op.bold, want.state.bold);
            EXPECT_EQ(op.italic, want.state.italic);
            EXPECT_FLOAT_EQ(op.x, 20.5f + r.inset);
            EXPECT_NEAR(op.y, 30 + want.dy, 1e-4);
            // The advance is the width of the requested text in the requested font, counted from
            // 20.5; the inset shifts the drawn entry but not the pen.
            EXPECT_FLOAT_EQ(x, 20.5f + widthIn(want.state, want.text));
        }
    }
}

TEST_F(TextRuns, AnEmptyTextDrawsNothingAndLeavesX)
{
    using Run = void (render::Primitives::*)(Canvas&, const render::Style&, float&, float, const QString&);
    using P = render::Primitives;
    // The element type selects the overload that takes a style wherever a name has several, which
    // lets one loop call them all.
    const Run runs[] = {&P::dspPlainText,   &P::dspSymbolText, &P::dspSymbolItalic, &P::dspGothicText,
                        &P::dspCourierText, &P::dspVarText,    &P::dspBodyText};
    for (const Run run : runs) {
        float x = 7.25f;
        (this->*run)(canvas, render::styleOf(canvas), x, 3, QString());
        EXPECT_EQ(x, 7.25f);
    }
    // This run also takes a face, so it does not fit the pointer type and is called separately.
    float x = 7.25f;
    dspFontText(canvas, render::styleOf(canvas), face::courier, x, 3, QString());
    EXPECT_EQ(x, 7.25f);
    EXPECT_TRUE(canvas.displayList().empty());
}

// One piece of a body-text run: face, text, size factor, lowered as a comma.
struct Piece {
    // The face and text are those requested; recorded() turns them into the entry that the list
    // should hold.
    QString face;
    QString text;
    // Multiplies the canvas's font size: 1.2 for the swapped minus, 1 for the rest.
    double size;
    bool lowered;
};

struct BodyCase {
    QString text;
    std::vector<Piece> pieces;
};

TEST_F(TextRuns, BodyTextSwapsALeadingMinusAndLowersFullWidthCommas)
{
    const float s = canvas.fontSize();
    // Commas sit lower by 15% of the text height, measured in the font on entry: a height of 20
    // gives a drop of 3.
    const float drop = float(double(canvas.textHeight(QStringLiteral("A"))) * 0.15);
    // Only a minus at the very start is swapped: "a-2" stays one piece and "--" swaps just its
    // first sign. Commas split the text wherever they stand, and no empty piece is drawn before a
    // leading comma or after a trailing one.
    const std::vector<BodyCase> cases = {
        {"-2", {{face::courier, "-", 1.2, false}, {face::body, "2", 1, false}}},
        {"a-2", {{face::body, "a-2", 1, false}}},
        {"a，b，",
         {{face::body, "a", 1, false},
          {face::gothic, comma, 1, true},
          {face::body, "b", 1, false},
          {face::gothic, comma, 1, true}}},
        {"，x", {{face::gothic, comma, 1, true}, {face::body, "x", 1, false}}},
        {"-，1", {{face::courier, "-", 1.2, false}, {face::gothic, comma, 1, true}, {face::body, "1", 1, false}}},
        {"--", {{face::courier, "-", 1.2, false}, {face::body, "-", 1, false}}},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        canvas.cls();
        const FontState entry = fontState(canvas);
        float x = 10;
        dspBodyText(canvas, x, 40, c.text);
        EXPECT_EQ(fontState(canvas), entry);
        const auto& ops = canvas.displayList();
        // Stops here on a wrong count, because the loop below uses one index for both lists.
        ASSERT_EQ(ops.size(), c.pieces.size());
        float pen = 10;
        for (size_t i = 0; i < ops.size(); ++i) {
            const testsupport::Recorded r =
                testsupport::recorded(c.pieces[i].face, c.pieces[i].text, float(double(s) * c.pieces[i].size));
            EXPECT_EQ(ops[i].face, r.face);
            EXPECT_EQ(ops[i].text, r.text);
            EXPECT_FLOAT_EQ(ops[i].size, r.size);
            EXPECT_FLOAT_EQ(ops[i].x, pen + r.inset);
            EXPECT_EQ(ops[i].y, c.pieces[i].lowered ? 40 + drop : 40.0f);
            // The next piece must start where this entry ends, so a gap or overlap between pieces
            // fails at the following x check, and one after the last piece fails at the final
            // comparison of x.
            pen = testsupport::penAfter(ops[i]);
        }
        EXPECT_EQ(x, pen);
    }
}

TEST_F(TextRuns, BodyTextInAnotherFacePrintsCommasAndMinusAsTheyAre)
{
    canvas.setFontName(face::times);
    canvas.setFontBold(true);
    // Holds both things that are treated specially in the body face, a leading minus and a
    // full-width comma, yet a single unchanged entry is expected in Times.
    const QString text = QStringLiteral("-a，b-");
    float x = 10;
    dspBodyText(canvas, x, 40, text);
    ASSERT_EQ(canvas.displayList().size(), 1u);
    const DrawOp& op = canvas.displayList().front();
    EXPECT_EQ(op.face, face::times);
    EXPECT_TRUE(op.bold);
    EXPECT_EQ(op.text, text);
    EXPECT_EQ(op.y, 40.0f);
    EXPECT_EQ(x, 10 + canvas.textWidth(text));
}

TEST_F(TextRuns, VarTextWithoutBookmanIsBoldTimesAndACenturyV)
{
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement instead
    // of lasting for the whole test.
    const testsupport::WithoutBookman without(*this);
    struct Case {
        QString text;
        QString face;
        float dy;
    };
    const float s = canvas.fontSize();
    // Only a lone lower-case "v" goes to the Century face, raised by one unit. "V" and "vv" show
    // that neither the capital nor a longer text starting with the letter does.
    for (const Case& c : {Case{"v", face::century, -1}, Case{"V", face::times, 0}, Case{"vv", face::times, 0},
                          Case{"x", face::times, 0}}) {
        SCOPED_TRACE(c.text.toStdString());
        canvas.cls();
        const FontState entry = fontState(canvas);
        float x = 10;
        dspVarText(canvas, x, 40, c.text);
        EXPECT_EQ(fontState(canvas), entry);
        ASSERT_EQ(canvas.displayList().size(), 1u);
        const DrawOp& op = canvas.displayList().front();
        EXPECT_EQ(op.face, c.face);
        // Compares the resolved family as well, since the face is only the name that was asked
        // for.
        EXPECT_EQ(op.family, render::FaceResolver::instance().family(c.face));
        EXPECT_TRUE(op.bold);
        EXPECT_TRUE(op.italic);
        EXPECT_FLOAT_EQ(op.size, float(double(s) * 1.15));
        EXPECT_EQ(op.y, 40 + c.dy);
        EXPECT_EQ(x, 10 + op.w);
    }
    // Omega turns bold without Bookman too.
    canvas.cls();
    float x = 0;
    dspOmega(canvas, x, 40);
    // Bold is set for the letter alone: the entry is bold while the canvas is not bold afterwards.
    EXPECT_TRUE(canvas.displayList().front().bold);
    EXPECT_FALSE(canvas.fontBold());
}

TEST_F(TextRuns, VarTextFindsOutTheBookmanStateOnFirstUse)
{
    float x = 0;
    // Zero stands for not yet looked up. The first variable run then stores 1 when Bookman is
    // found or -1 when it is not.
    bookmanState = 0;
    dspVarText(canvas, x, 0, "x");
    EXPECT_EQ(bookmanState, 1);
    EXPECT_EQ(canvas.displayList().back().face, face::bookman);
    {
        const testsupport::WithoutBookman without(*this);
        // Zero again forces a new lookup, now without the face, so the state ends at -1 and the
        // letter falls back to Times.
        bookmanState = 0;
        dspVarText(canvas, x, 0, "x");
        EXPECT_EQ(bookmanState, -1);
        EXPECT_EQ(canvas.displayList().back().face, face::times);
    }
}

}  // namespace

namespace {

// The ink of everything drawn, in surface pixels: columns and rows at least half covered.
QRectF inkBox(const QImage& img, qreal scale)
{
    // The limits start out crossed so that the first dark pixel sets all four. An image without
    // ink therefore gives a box of negative size.
    int left = img.width(), right = -1, top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(img.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // The last column and row are inclusive, hence the + 1: at scale 4, columns 40 to 47 give a
    // left edge of 10 and a width of 2.
    return QRectF(left / scale, top / scale, (right + 1 - left) / scale, (bottom + 1 - top) / scale);
}

TEST_F(TextRuns, TheMinusIsAsLongAsThePlusAndOnItsAxis)
{
    // Four image pixels per surface unit let positions be measured to a quarter of a unit.
    constexpr qreal scale = 4;
    Canvas plus(60, 60);
    plus.setBackColor(Qt::white);
    plus.setForeColor(Qt::black);
    plus.setFontSize(canvas.fontSize());
    plus.setCurrentX(10);
    plus.setCurrentY(10);
    plus.print(QStringLiteral("+"));
    const QImage plusImage = plus.toImage(scale);
    const QRectF plusInk = inkBox(plusImage, scale);
    // The plus's bar: the rows as wide as the whole sign.
    int barTop = -1, barBottom = -1;
    for (int y = 0; y < plusImage.height(); ++y) {
        int wide = 0;
        for (int x = 0; x < plusImage.width(); ++x)
            wide += qGray(plusImage.pixel(x, y)) < 128;
        // One pixel less than the full width is accepted, which allows for rounding. Rows that
        // cross only the upright stroke are far narrower and drop out.
        if (wide >= int(plusInk.width() * scale) - 1) {
            // The top keeps the first matching row while the bottom moves on to just past the
            // latest one. Rows 80 to 83 give 80 and 84, so the axis is 82 / 4 = 20.5.
            barTop = barTop < 0 ? y : barTop;
            barBottom = y + 1;
        }
    }
    // Without a matching row both limits stay at -1 and the axis would be meaningless.
    ASSERT_GE(barTop, 0);
    const qreal axis = (barTop + barBottom) / 2.0 / scale;
    // The pen must still move by the width of the Courier hyphen at 1.2 times the size, even
    // though the ink is compared with the plus.
    const float advance = widthIn({face::courier, render::scaled(canvas.fontSize(), 1.2), false, false}, QStringLiteral("-"));
    const std::pair<const char*, std::function<void(render::Primitives&, Canvas&, float&)>> writers[] = {
        {"dspCourierText", [](render::Primitives& p, Canvas& c, float& x) { p.dspCourierText(c, x, 10, QStringLiteral("-")); }},
        {"dspBodyText", [](render::Primitives& p, Canvas& c, float& x) { p.dspBodyText(c, x, 10, QStringLiteral("-")); }},
    };
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        // A fresh canvas for each writer keeps the ink of one out of the box measured for the
        // other.
        Canvas minus(60, 60);
        minus.setBackColor(Qt::white);
        minus.setForeColor(Qt::black);
        minus.setFontSize(canvas.fontSize());
        float x = 10;
        write(*this, minus, x);
        EXPECT_FLOAT_EQ(x, 10 + advance);
        const QRectF ink = inkBox(minus.toImage(scale), scale);
        // The tolerances are in surface units: one unit is four image pixels for the length, half
        // a unit two pixels for the height of the axis.
        EXPECT_NEAR(ink.width(), plusInk.width(), 1.0);
        EXPECT_NEAR(ink.center().y(), axis, 0.5);
    }
}

}  // namespace

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/context.h"
#include "render/faces.h"
#include "render/primitives.h"
#include "render/numeric.h"
#include "support/display_list.h"
#include "support/render_fixture.h"
#include "support/hidden_face.h"

#include <QDir>
#include <QImage>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace {

using render::Canvas;
using render::DrawOp;
using render::nearest;
using testsupport::fontState;
namespace face = render::face;

// NaN can't be mistaken for a real position. It is not equal even to itself, so it has to be
// recognised with std::isnan and not with ==.
const double chained = std::numeric_limits<double>::quiet_NaN();
const QString inf = QStringLiteral("∞");

// One expected op: x is chained to the previous op's end when NaN; size is in points.
struct Expect {
    QString face;
    QString text;
    // Kept as double so that factors such as 0.85 * 1.15 are multiplied without float rounding;
    // checkOps narrows it once, when it asks for the recorded form.
    double size;
    double x;
    double y;
    // Zero means a text op. With any other value checkOps expects a glyph op and leaves its text
    // uncompared.
    int code = 0;  // a glyph's code
};

// Checks the text and glyph ops against the expectations and returns the last op's right end.
double checkOps(const Canvas& canvas, const std::vector<Expect>& want)
{
    // Lines are checked on their own.
    std::vector<DrawOp> ops;
    for (const DrawOp& op : canvas.displayList()) {
        if (op.kind != DrawOp::Kind::Line)
            ops.push_back(op);
    }
    // ASSERT macros can't be used in a function that returns a value, so a wrong count is only
    // noted here and the loop stops at the shorter of the two lists.
    EXPECT_EQ(ops.size(), want.size());
    double pen = 0;
    for (size_t i = 0; i < std::min(ops.size(), want.size()); ++i) {
        const Expect& e = want[i];
        SCOPED_TRACE(testing::Message() << "op " << i << ' ' << e.text.toStdString());
        EXPECT_EQ(ops[i].kind, e.code ? DrawOp::Kind::Glyph : DrawOp::Kind::Text);
        EXPECT_EQ(ops[i].code, e.code);
        // Turns the logical face, text and size into what the op is expected to hold. Bold and
        // italic are taken from the op itself, so the style is not tested here; a test that cares
        // about it has to check it separately.
        const testsupport::Recorded r = testsupport::recorded(e.face, e.text, float(e.size), ops[i].bold, ops[i].italic);
        EXPECT_EQ(ops[i].face, r.face);
        if (!e.code) {
            EXPECT_EQ(ops[i].text, r.text);
        }
        EXPECT_NEAR(ops[i].size, r.size, 1e-4);
        // A chained op starts at the previous op's pen, any other at its listed x; the inset is
        // added in both cases.
        const float listed = float((std::isnan(e.x) ? pen : e.x) + r.inset);
        // The start also depends on the op before it, so the first op is compared with its listed
        // position directly.
        EXPECT_NEAR(ops[i].x, i > 0 ? testsupport::afterItalic(ops[i - 1], ops[i], listed) : listed, 1e-3);
        EXPECT_NEAR(ops[i].y, e.y, 1e-3);
        // The pen follows the drawn op and not the expected one, so one misplaced op doesn't shift
        // the expectation for all chained ops after it.
        pen = testsupport::penAfter(ops[i]);
    }
    // Stays 0 when there was nothing to compare.
    return pen;
}

// The fixture is itself a render::Primitives, so tests call the dsp functions as members and can
// pass *this to the gallery. Expected positions are written as multiples of the measures that
// SetUp takes from the canvas, not as fixed pixels.
class Constructs : public testsupport::RenderTest {
protected:
    // A radical sign drawn for a cell top joins its overbar one pixel below it: raised at most a
    // pixel, its tip's ink reaches the bar's line and the bar starts within the tip.
    static void expectJoined(const DrawOp& sign, const DrawOp& bar, float cellTop)
    {
        // The ink box is used because the sign's advance box says nothing about where its tip is
        // really painted. For a cell top of 40 the sign may lie between 39 and 40, and its ink
        // must reach up to the bar's line.
        const QRectF ink = render::inkRect(sign);
        EXPECT_LE(sign.y, cellTop);
        EXPECT_GE(sign.y, cellTop - 1);
        EXPECT_LE(ink.top(), bar.y + 0.01);
        EXPECT_LE(bar.x, ink.right());
        EXPECT_GE(bar.x, ink.right() - 1);
        EXPECT_LE(bar.x, sign.x + sign.w);
    }

    void SetUp() override
    {
        // All three are read before the test draws, so they belong to the entry font. A
        // construct's own font changes must not leak into the expectations.
        s = canvas.fontSize();
        w = canvas.textWidth(QStringLiteral("A"));
        h = canvas.textHeight(QStringLiteral("A"));
    }
    // Measured in a face at a size on a scratch surface.
    static float widthIn(const QString& f, double size, const QString& text)
    {
        // A separate surface keeps the font of the canvas under test untouched, which matters
        // because the tests compare its font state before and after a call.
        Canvas probe(10, 10);
        probe.setFontName(f);
        probe.setFontSize(float(size));
        return probe.textWidth(text);
    }
    static float symbolHeight(double size)
    {
        // Needed because the integral's halves are placed by the height of the Symbol face, not by
        // that of the entry font which h holds.
        Canvas probe(10, 10);
        probe.setFontName(face::symbol);
        probe.setFontSize(float(size));
        return probe.textHeight(QStringLiteral("A"));
    }
    // The distance a large sign moves the pen: the width of a Symbol "2" at the sign's size,
    // rounded to whole pixels.
    static int step(double size) { return nearest(widthIn(face::symbol, size, QStringLiteral("2"))); }
    // The two halves of the integral sign at (x, y); returns the sign's step end.
    std::vector<Expect> integral(float x, float y, int& end) const
    {
        const double hs = symbolHeight(s);
        // The start is rounded before the step is added, and the step is whole already, so the end
        // is a whole pixel too.
        end = nearest(x) + step(s);
        // Both halves share one rounded x, while each y is rounded after its own offset: 0.28 of
        // the Symbol height up for the upper half, 0.38 down for the lower.
        return {{face::symbol, "", s, double(nearest(x)), double(nearest(y - 0.28 * hs)), 243},
                {face::symbol, "", s, double(nearest(x)), double(nearest(y + 0.38 * hs)), 245}};
    }
    // Size in points, then width and height of "A", all in the entry font.
    float s = 0, w = 0, h = 0;
};

TEST_F(Constructs, IntegralHalvesShareTheirXAndTheSignEndsOneStepLater)
{
    // Two ties on either side of 11, a value just below a tie and a whole number, so that the
    // rounding of the shared x is tried in each way.
    for (float x : {10.5f, 11.5f, 10.4f, 20.0f}) {
        SCOPED_TRACE(x);
        canvas.cls();
        // Taken before each draw and compared at the end: a construct may change face and size
        // while it works but has to put them back.
        const auto entry = fontState(canvas);
        int end = 0;
        const auto want = integral(x, 50.5f, end);
        // The construct moves the x it is given, so it gets a copy and the loop's value stays as
        // the start.
        float pen = x;
        dspIntegralSign(canvas, pen, 50.5f);
        checkOps(canvas, want);
        EXPECT_EQ(pen, float(end));
        EXPECT_EQ(fontState(canvas), entry);
    }
}

TEST_F(Constructs, BigSigmaIsOneGlyphAtTwiceTheSize)
{
    const auto entry = fontState(canvas);
    float x = 12.5f;
    dspBigSigma(canvas, x, 30.5f);
    // Position 12.5, 30.5 is expected at 12, 30: nearest does not simply round halves up.
    checkOps(canvas, {{face::symbol, "", 2 * s, 12, 30, 229}});
    // The step counts from the rounded 12, not from 12.5, and is measured at the doubled size.
    EXPECT_EQ(x, float(12 + step(2 * s)));
    EXPECT_EQ(fontState(canvas), entry);
}

// The two limit strings as a page passes them; an empty one draws nothing.
struct IntegralCase {
    QString upper, lower;
};

TEST_F(Constructs, IntegralLimits)
{
    const float x0 = 30, y = 60;
    const double small = 0.8 * s;
    // Cell tops of limits in the small size: half a line above y and 0.7 of a line below. A pi is
    // placed by its own offset of 0.6 in some of the cases.
    const double yu = y - 0.5 * h, yl = y + 0.7 * h;
    for (const IntegralCase& c : {IntegralCase{"pi/2", "0"}, IntegralCase{"1", "-1"}, IntegralCase{"", "-pi"},
                                  IntegralCase{"", "pi"}, IntegralCase{"_0", "_n"}, IntegralCase{"", ""}}) {
        SCOPED_TRACE(testing::Message() << c.upper.toStdString() << " / " << c.lower.toStdString());
        canvas.cls();
        const auto entry = fontState(canvas);
        int end = 0;
        // The list opens with the sign's two halves, and each branch appends the limits in drawing
        // order, upper before lower. The last case, with both limits empty, takes no branch and
        // expects the sign alone.
        std::vector<Expect> want = integral(x0, y, end);
        // The upper limit starts half a w to the right of the sign's end, while the lower one
        // starts right at it.
        const double xu = end + 0.5 * w;
        double trailing = 0;  // a subscript's own gap after its last letter
        if (c.upper == "pi/2") {
            // The pi keeps the full size and has its own height; only the "/2" after it is small
            // and follows on from the pi's end.
            want.push_back({face::symbol, "p", s, xu, y - 0.6 * h});
            want.push_back({face::body, "/", small, chained, yu});
            want.push_back({face::body, "2", small, chained, yu});
            want.push_back({face::body, "0", small, double(end), yl});
        } else if (c.upper == "1") {
            want.push_back({face::body, "1", small, xu, yu});
            // Only "-pi" is special below: this minus goes through the math-text printer.
            want.push_back({face::courier, "-", small * 1.2, double(end), yl});
            want.push_back({face::body, "1", small, chained, yl});
        } else if (c.lower == "-pi") {
            // This minus is 1.2 s, against 0.8 * 1.2 = 0.96 s for the one in "-1", because the pi
            // beside it is full size as well.
            want.push_back({face::courier, "-", s * 1.2, double(end), yl});
            want.push_back({face::symbol, "p", s, chained, y + 0.6 * h});
        } else if (c.lower == "pi") {
            want.push_back({face::symbol, "p", s, double(end), yl});
        } else if (c.upper == "_0") {
            // The underscore makes a subscript: 0.85 of the size and 0.3 h lower. It is taken from
            // the full size s, not from the small size of other limits.
            want.push_back({face::body, "0", 0.85 * s, xu, yu + 0.3 * h});
            // A letter goes to Bookman and is enlarged by 1.15, so it ends up at 0.85 * 1.15 =
            // 0.9775 s.
            want.push_back({face::bookman, "n", 0.85 * 1.15 * s, double(end), yl + 0.3 * h});
            trailing = 0.2 * w;
        }
        float x = x0;
        dspIntegralLimits(canvas, x, y, c.upper, c.lower);
        // The lower limit is drawn last, so the returned end is its end. When it is empty the last
        // op is half of the sign, whose own width is not the rounded step, and the sign's end has
        // to be put in instead.
        double lowerEnd = checkOps(canvas, want);
        if (c.lower.isEmpty())
            lowerEnd = end;
        EXPECT_NEAR(x, lowerEnd + trailing + 0.5 * w, 1e-3);
        EXPECT_EQ(fontState(canvas), entry);
    }
}

TEST_F(Constructs, AnIntegralsUpperLimitDoesNotMoveTheResult)
{
    float wide = 30, none = 30;
    // Ten letters reach far beyond the lower "0", so a result that took the wider of the two
    // limits would differ from the one without an upper limit.
    dspIntegralLimits(canvas, wide, 60, "abcdefghij", "0");
    dspIntegralLimits(canvas, none, 60, "", "0");
    EXPECT_EQ(wide, none);
}

TEST_F(Constructs, IntegralFromMinusInfinityToInfinity)
{
    const auto entry = fontState(canvas);
    const float y = 60;
    int end = 0;
    std::vector<Expect> want = integral(30, y, end);
    // Placed as in IntegralLimits: upper limit half a w after the sign, lower limit at its end,
    // and the result half a w after the lower one.
    want.push_back({face::body, inf, 0.8 * s, end + 0.5 * w, y - 0.5 * h});
    want.push_back({face::courier, "-", 0.8 * 1.2 * s, double(end), y + 0.7 * h});
    want.push_back({face::body, inf, 0.8 * s, chained, y + 0.7 * h});
    float x = 30;
    dspIntegralInf(canvas, x, y);
    EXPECT_NEAR(x, checkOps(canvas, want) + 0.5 * w, 1e-3);
    EXPECT_EQ(fontState(canvas), entry);
}

TEST_F(Constructs, SigmaLimitsAboveAndBelowWithoutMovingX)
{
    struct Case {
        QString lower, upper;
    };
    // The half pixel shows which parts are rounded: the limits keep the fraction, and the sign and
    // the returned x do not.
    const float x0 = 40.5f, y = 80;
    const double yl = y + 0.65 * h;
    for (const Case& c : {Case{"n=0", inf}, Case{"N=0", "N"}}) {
        SCOPED_TRACE(testing::Message() << c.lower.toStdString() << " / " << c.upper.toStdString());
        canvas.cls();
        const auto entry = fontState(canvas);
        std::vector<Expect> want;
        // The upper limit is raised in two parts, 0.8 h in all.
        const double yu = y - 0.6 * h - 0.2 * h;
        // Infinity has a fixed offset of 4 pixels. Other text is centred on x0 + 10, with its
        // width measured in the body face at full size although it is drawn smaller and in
        // Bookman.
        if (c.upper == inf)
            want.push_back({face::body, inf, 0.75 * s, x0 + 4.0, yu});
        else
            want.push_back(
                {face::bookman, c.upper, 0.75 * 1.15 * s, x0 + 10 - 0.5 * widthIn(face::body, s, c.upper), yu});
        // Each character of the lower limit is its own subscript: an upper-case letter's
        // smaller size and lower cell do not carry over to the "=".
        const double xl = x0 + 12 - 0.5 * widthIn(face::body, s, c.lower);
        // A lower-case letter is 0.85 * 1.15 s and 0.3 h down. An upper-case one is reduced by a
        // further 0.9 and sits at 0.4 h.
        if (c.lower.startsWith(u'n'))
            want.push_back({face::bookman, "n", 0.85 * 1.15 * s, xl, yl + 0.3 * h});
        else
            want.push_back({face::bookman, "N", 0.85 * 0.9 * 1.15 * s, xl, yl + 0.4 * h});
        want.push_back({face::body, "=", 0.85 * s, chained, yl + 0.3 * h});
        want.push_back({face::body, "0", 0.85 * s, chained, yl + 0.3 * h});
        // The sign comes last, after both limits, which makes index 2 the "=" that is adjusted
        // below.
        want.push_back({face::symbol, "", 2 * s, double(nearest(x0)), double(nearest(y - 0.5 * h)), 229});
        float x = x0;
        dspSigmaLimits(canvas, x, y, c.lower, c.upper);
        const auto& ops = canvas.displayList();
        // Has to stop the test on a wrong count, because ops[1] and want[2] are used next.
        ASSERT_EQ(ops.size(), want.size());
        // A lower-case letter in a subscript is followed by 0.2 w.
        if (c.lower.startsWith(u'n'))
            want[2].x = ops[1].x + ops[1].w + 0.2 * w;
        checkOps(canvas, want);
        EXPECT_EQ(x, float(nearest(x0) + step(2 * s)));
        EXPECT_EQ(fontState(canvas), entry);
    }
}

TEST_F(Constructs, InfinityBelowSigmaDropsByTheBookmanState)
{
    struct Case {
        long state;
        double drop;
    };
    const float y = 80;
    // The same limit is drawn in both states, and only its height may differ: one pixel lower for
    // state 1, three for state -1.
    for (const Case& c : {Case{1, 1}, Case{-1, 3}}) {
        canvas.cls();
        bookmanState = c.state;
        float x = 40;
        dspSigmaLimits(canvas, x, y, inf, "");
        // The empty upper limit adds no op, so the infinity is at the front and the sign behind
        // it.
        ASSERT_EQ(canvas.displayList().size(), 2u);
        const DrawOp& op = canvas.displayList().front();
        EXPECT_EQ(op.text, inf);
        // Double-byte in code page 932, so the subscript is smaller again.
        EXPECT_NEAR(op.size, 0.85 * 0.85 * s, 1e-4);
        // The drop for the state comes on top of both the limit's own offset of 0.65 h and the
        // subscript's 0.3 h.
        EXPECT_NEAR(op.y, y + 0.65 * h + c.drop + 0.3 * h, 1e-3);
    }
    bookmanState = 1;
}

TEST_F(Constructs, EmptySigmaLimitsDrawOnlyTheSign)
{
    float x = 40;
    dspSigmaLimits(canvas, x, 80, "", "");
    ASSERT_EQ(canvas.displayList().size(), 1u);
    EXPECT_EQ(canvas.displayList().front().code, 229);
    // Even without limits the pen moves by the sign's step at double size.
    EXPECT_EQ(x, float(40 + step(2 * s)));
}

TEST_F(Constructs, SquaredIsASmallRaisedTwo)
{
    Canvas probe(10, 10);
    probe.setFontSize(float(0.75 * s));
    // The raise is a tenth of the line height at the reduced size, so it has to be measured there;
    // h belongs to the full size and would give too much.
    const double h2 = probe.textHeight(QStringLiteral("2"));
    float x = 20;
    dspSquared(canvas, x, 40);
    EXPECT_NEAR(x, checkOps(canvas, {{face::body, "2", 0.75 * s, 20, 40 - 0.1 * h2}}), 1e-3);
    EXPECT_EQ(canvas.fontSize(), s);
}

TEST_F(Constructs, InlineFractionsAdvanceByTheBarOnly)
{
    struct Case {
        QString denominator;  // empty: dspHalf
        QString face;
        double size;
        // Digits start 1.2 w before the bar's end and letters 1.4 w. The distance doesn't grow
        // with the length of the text: "10" starts where "4" does.
        double back;  // the denominator starts this many w before the bar's end
    };
    const double small = 0.9 * s;
    for (const Case& c :
         {Case{"", face::body, small, 1.2}, Case{"4", face::body, small, 1.2}, Case{"10", face::body, small, 1.2},
          Case{"a", face::bookman, small * 1.15, 1.4}, Case{"N", face::bookman, small * 1.15, 1.4}}) {
        SCOPED_TRACE(c.denominator.toStdString());
        canvas.cls();
        const auto entry = fontState(canvas);
        float x = 20, y = 40;
        if (c.denominator.isEmpty())
            dspHalf(canvas, x, y);
        else
            dspOneOver(canvas, x, y, c.denominator);
        // The bar's cell lies 0.05 h below the line, and both numbers are placed from there: the
        // numerator 0.35 h up, the denominator 0.4 h down.
        const double a = 40 + 0.05 * h;
        const double barEnd = 20 + widthIn(face::body, s, QStringLiteral("―"));
        checkOps(canvas, {{face::body, "―", s, 20, a},
                          {face::body, "1", small, barEnd - 1.2 * w, a - 0.35 * h},
                          {c.face, c.denominator.isEmpty() ? QStringLiteral("2") : c.denominator, c.size,
                           barEnd - c.back * w, a + 0.4 * h}});
        // The numbers are drawn back over the bar, so only the bar's width may count, however wide
        // the denominator is.
        EXPECT_NEAR(x, barEnd, 1e-3);
        EXPECT_EQ(y, 40.0f);
        EXPECT_EQ(fontState(canvas), entry);
    }
}

TEST_F(Constructs, ArgumentXGetsTwoPixelsMoreWithoutBookman)
{
    for (bool bookman : {true, false}) {
        SCOPED_TRACE(bookman);
        // The optional lets the guard exist in the second pass only and destroys it at the end of
        // that pass. It has to be in place before the canvas is cleared and the font state is
        // read.
        std::optional<testsupport::WithoutBookman> without;
        if (!bookman)
            without.emplace(*this);
        canvas.cls();
        const auto entry = fontState(canvas);
        const QString var = bookman ? face::bookman : face::times;
        const double paren = widthIn(face::body, s, QStringLiteral("("));
        float x = 20;
        dspArgX(canvas, x, 40);
        // Where the "x" begins: right after the parenthesis with Bookman, two pixels further on in
        // Times.
        const double xEnd = 20 + paren + (bookman ? 0 : 2);
        const auto& ops = canvas.displayList();
        ASSERT_EQ(ops.size(), 3u);
        // The closing parenthesis keeps two pixels from the "x" in both faces. It is worked out
        // from the drawn op, so the shift before the "x" carries through.
        const double close = ops[1].x + ops[1].w + 2;
        EXPECT_NEAR(
            x,
            checkOps(canvas,
                     {{face::body, "(", s, 20, 40}, {var, "x", 1.15 * s, xEnd, 40}, {face::body, ")", s, close, 40}}),
            1e-3);
        EXPECT_EQ(fontState(canvas), entry);
    }
}

TEST_F(Constructs, FOfXPutsFivePixelsAfterTheF)
{
    float x = 20;
    dspFOfX(canvas, x, 40);
    const auto& ops = canvas.displayList();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].face, face::bookman);
    EXPECT_EQ(ops[0].text, "f");
    EXPECT_EQ(ops[0].x, 20.0f);
    // The gap is a fixed five pixels after the advance of the "f", whatever the font size.
    EXPECT_NEAR(ops[1].x, ops[0].x + ops[0].w + 5, 1e-3);
    EXPECT_EQ(ops[1].text, "(");
    EXPECT_EQ(ops[3].text, ")");
    EXPECT_NEAR(x, ops[3].x + ops[3].w, 1e-3);
}

TEST_F(Constructs, RadicalBarStartsAtTheSignsRightEdgeOnePixelBelowTheCellTop)
{
    // Bold is switched on so that two things show: the sign is drawn without it, and it is back on
    // afterwards.
    canvas.setFontBold(true);
    const auto entry = fontState(canvas);
    float x = 20.5f;
    dspRadical(canvas, x, 40, 33);
    // The sign's right edge by its advance. The fraction in 20.5 is kept here, unlike with the
    // sigma and integral signs.
    const double xs = 20.5 + widthIn(face::symbol, s, QString(QChar(214)));
    const DrawOp sign = canvas.displayList().front();
    // The sign's own y is handed back as the expected one, because its raise depends on the ink;
    // expectJoined sets the limits for it.
    checkOps(canvas, {{face::symbol, QString(QChar(214)), s, 20.5, sign.y}});
    EXPECT_FALSE(sign.bold);
    const auto lines = testsupport::opsOf(canvas, DrawOp::Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    expectJoined(sign, lines[0], 40);
    EXPECT_EQ(lines[0].y, 41.0f);
    // The length of 33 counts from the sign's right edge and not from the bar's start, which lies
    // a little to the left within the tip.
    EXPECT_NEAR(lines[0].x2, xs + 33, 1e-3);
    EXPECT_EQ(lines[0].y2, 41.0f);
    EXPECT_EQ(lines[0].color, colGrey);
    EXPECT_NEAR(x, xs + 33, 1e-3);
    EXPECT_EQ(fontState(canvas), entry);
}

TEST_F(Constructs, SqrtPiPutsPiUnderTheBarAndEndsAtPi)
{
    const auto entry = fontState(canvas);
    const float y = 40;
    Canvas probe(10, 10);
    probe.setFontSize(float(1.2 * s));
    // The pi is raised by 0.08 of the line height at its own size of 1.2 s, so that height is
    // measured on a probe.
    const double hp = probe.textHeight(QStringLiteral("p"));
    const double xs = 20 + widthIn(face::symbol, s, QString(QChar(214)));
    float x = 20;
    dspSqrtPi(canvas, x, y);
    const DrawOp sign = canvas.displayList().front();
    const double end = checkOps(canvas, {{face::symbol, QString(QChar(214)), s, 20, sign.y},
                                         {face::symbol, "p", 1.2 * s, xs + 0.4 * w, y - 0.08 * hp}});
    // The pen stops at the end of the pi, although the bar is set by its own rule and ends 1.5 w
    // after the sign.
    EXPECT_NEAR(x, end, 1e-3);
    const auto lines = testsupport::opsOf(canvas, DrawOp::Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    expectJoined(sign, lines[0], float(y + 0.1 * h));
    EXPECT_NEAR(lines[0].y, y + 0.1 * h + 1, 1e-3);
    EXPECT_NEAR(lines[0].x2, xs + 1.5 * w, 1e-3);
    EXPECT_EQ(fontState(canvas), entry);
}

TEST_F(Constructs, IkTextIsItalicIAndKThenMathText)
{
    // Measured before the call, in the entry font; the same gap follows the "i" and the "k", while
    // the parts of "x-1" follow one another without it.
    const double gap = 0.2 * canvas.textWidth(QStringLiteral("x"));
    float x = 20;
    dspIkText(canvas, render::styleOf(canvas), x, 40, "x-1");
    const auto& ops = canvas.displayList();
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_NEAR(x,
                checkOps(canvas, {{face::bookman, "i", 1.15 * s, 20, 40},
                                  {face::bookman, "k", 1.15 * s, ops[0].x + ops[0].w + gap, 40},
                                  {face::bookman, "x", 1.15 * s, ops[1].x + ops[1].w + gap, 40},
                                  {face::courier, "-", 1.2 * s, chained, 40},
                                  {face::body, "1", s, chained, 40}}),
                1e-3);
}

using Draw = std::function<void(render::Primitives&, Canvas&, float&, float)>;

// Each construct as a page would use it, with something after it.
const std::vector<std::pair<QString, Draw>>& gallery()
{
    // The entries take the Primitives as an argument, so one static table serves whichever fixture
    // object is running. The names also become file names and must stay distinct.
    static const std::vector<std::pair<QString, Draw>> table = {
        {"squared",
         [](render::Primitives& p, Canvas& c, float& x, float y) {
             p.dspVarText(c, x, y, "x");
             p.dspSquared(c, x, y);
         }},
        {"half",
         [](render::Primitives& p, Canvas& c, float& x, float y) {
             p.dspHalf(c, x, y);
             p.dspVarText(c, x, y, "x");
         }},
        {"one-over-4", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspOneOver(c, x, y, "4"); }},
        {"one-over-a", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspOneOver(c, x, y, "a"); }},
        {"arg-x", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspArgX(c, x, y); }},
        {"f-of-x", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspFOfX(c, x, y); }},
        {"radical",
         [](render::Primitives& p, Canvas& c, float& x, float y) {
             // The radical moves a copy that is then dropped. The text under the bar starts 14
             // pixels after the original x instead.
             float xr = x;
             p.dspRadical(c, xr, y, 40);
             x = x + 14;
             p.putMathText(c, x, y, "x+1");
         }},
        {"sqrt-pi", [](render::Primitives& p, Canvas& c, float& x, float y) { p.dspSqrtPi(c, x, y); }},
        {"ik-text",
         [](render::Primitives& p, Canvas& c, float& x, float y) {
             p.dspBodyText(c, x, y, "e");
             p.dspSuperscript(c, x, y, "-");
             // A copy again, so that the raised exponent leaves the caller's x where the
             // superscript ended.
             float xi = x;
             c.setFontSize(c.fontSize() * 0.75f);
             p.dspIkText(c, render::styleOf(c), xi, y - 4, "x");
             // Puts back the size that drawnAlone set; the factor 0.75 above would otherwise stay
             // on the surface.
             c.setFontSize(12.75f);
         }},
        {"big-sigma",
         [](render::Primitives& p, Canvas& c, float& x, float y) {
             p.dspBigSigma(c, x, y - 10);
             p.dspVarText(c, x, y, "a");
         }},
        {"sigma-limits",
         [](render::Primitives& p, Canvas& c, float& x, float y) {
             p.dspSigmaLimits(c, x, y, "n=0", QString(QChar(0x221E)));
             p.dspVarText(c, x, y, "a");
         }},
        {"integral-sign",
         [](render::Primitives& p, Canvas& c, float& x, float y) {
             p.dspIntegralSign(c, x, y);
             p.dspVarText(c, x, y, "f");
         }},
        {"integral-inf",
         [](render::Primitives& p, Canvas& c, float& x, float y) {
             p.dspIntegralInf(c, x, y);
             p.dspVarText(c, x, y, "f");
         }},
        {"integral-pi-half",
         [](render::Primitives& p, Canvas& c, float& x, float y) {
             p.dspIntegralLimits(c, x, y, "pi/2", "0");
             p.dspVarText(c, x, y, "f");
         }},
        {"integral-1-minus-1",
         [](render::Primitives& p, Canvas& c, float& x, float y) {
             p.dspIntegralLimits(c, x, y, "1", "-1");
             p.dspVarText(c, x, y, "f");
         }},
        {"math-text", [](render::Primitives& p, Canvas& c, float& x, float y) { p.putMathText(c, x, y, "(x-y)-pialphax+j"); }},
    };
    return table;
}

// A construct drawn alone on a scratch surface of its own.
Canvas drawnAlone(render::Primitives& primitives, const Draw& draw)
{
    Canvas scratch(160, 80);
    // The ik-text entry returns to this same size by its number, so the two have to be changed
    // together.
    scratch.setFontSize(12.75f);
    scratch.setForeColor(Qt::black);
    float x = 20;
    // Starting at 20, 28 leaves room on the surface for parts that reach above or left of the
    // start, such as upper limits.
    draw(primitives, scratch, x, 28);
    return scratch;
}

// With PELINDOR_CONSTRUCT_PNG naming a folder, each construct is also written there at three
// times the size, so it can be looked at.
TEST_F(Constructs, NoConstructDrawsAMissingGlyph)
{
    const QString folder = qEnvironmentVariable("PELINDOR_CONSTRUCT_PNG");
    if (!folder.isEmpty()) {
        // Also succeeds when the folder exists, so the images can be written again over earlier
        // ones.
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    for (const auto& [name, draw] : gallery()) {
        const Canvas scratch = drawnAlone(*this, draw);
        // The glyph check runs with or without a folder; writing images is an extra and doesn't
        // replace it.
        for (const DrawOp& op : scratch.displayList())
            EXPECT_FALSE(render::hasMissingGlyph(op)) << name.toStdString() << ": " << op.text.toStdString();
        if (!folder.isEmpty()) {
            const QString path = QDir(folder).filePath(name + ".png");
            EXPECT_TRUE(scratch.toImage(3).save(path)) << path.toStdString();
        }
    }
}

}  // namespace

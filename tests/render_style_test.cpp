// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/faces.h"
#include "render/style.h"
#include "support/hidden_face.h"
#include "support/render_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <type_traits>

namespace {

namespace face = render::face;
using render::Canvas;
using render::Style;

// Checks that a style, meaning a face, size, weight, slant and colour held as a plain value, can
// stand in for the state of a drawing surface. Measurements taken from a style are compared with
// those of a canvas set to the same font, and primitives given a style are compared with the same
// primitives drawn on a canvas already in that style. In the drawing comparison the canvas under
// test carries a deliberately different font and pen, so anything read from the surface instead of
// the style shows up. The broad comparisons run twice, first with Bookman available and then with
// it hidden.
class Styles : public testsupport::RenderTest {};

// A style measures what a surface in that face, size, weight and slant measures, without a
// surface and without drawing, with every face served and with Bookman hidden.
TEST_F(Styles, MeasureWhatASurfaceInThatStyleMeasures)
{
    // The with calls leave base as it is and can be chained, so each entry below differs from it
    // only in what it names.
    const render::Style base{face::body, 12.75f};
    const render::Style styles[] = {
        base,
        base.withSize(9.5f),
        base.withBold(true),
        base.withFace(face::times).withBold(true),
        base.withFace(face::symbol).withBold(true),
        base.withFace(face::bookman).withItalic(true),
        base.withFace(face::times).withSize(11.475f).withItalic(true),
        base.withFace(face::courier),
        base.withFace(face::gothic).withSize(15.3f),
    };
    // The empty string is included because its advance must also agree with the canvas.
    const QString texts[] = {QStringLiteral("A"), QStringLiteral("x^2 ＋ y"), QStringLiteral("─"), QString()};
    for (bool hidden : {false, true}) {
        // Filled only on the second pass. It is declared inside the loop, so the hiding object is
        // destroyed when that pass ends and does not reach later code.
        std::optional<testsupport::WithoutBookman> without;
        if (hidden)
            without.emplace(*this);
        for (const render::Style& style : styles) {
            SCOPED_TRACE((style.face + ' ' + QString::number(style.size)).toStdString() + (hidden ? " hidden" : ""));
            // All four font properties are set every time, because the canvas still has those of
            // the previous style.
            canvas.setFontName(style.face);
            canvas.setFontSize(style.size);
            canvas.setFontBold(style.bold);
            canvas.setFontItalic(style.italic);
            // Compared exactly and without a tolerance, so a style measurement that rounds
            // differently from the canvas fails. Layout worked out from a style has to match what
            // is later drawn.
            EXPECT_EQ(render::cellHeight(style), canvas.textHeight(QStringLiteral("A")));
            EXPECT_EQ(render::cellAscent(style), canvas.ascent());
            for (const QString& text : texts)
                EXPECT_EQ(render::advance(style, text), canvas.textWidth(text)) << text.toStdString();
        }
    }
    // Nothing above may have drawn, neither the style measurements nor those of the canvas.
    EXPECT_TRUE(canvas.displayList().empty());
}

// Deriving a part's style changes that one property and keeps the rest, the colour included.
TEST(Style, DerivingChangesOnlyWhatItNames)
{
    // The colour is written out in each expected value below, so a derivation that lost it would
    // fail there.
    const render::Style entry{face::body, 12.75f, false, false, QColor(0, 0, 255)};
    EXPECT_EQ(entry.withFace(face::symbol), (render::Style{face::symbol, 12.75f, false, false, QColor(0, 0, 255)}));
    EXPECT_EQ(entry.withSize(9.0f), (render::Style{face::body, 9.0f, false, false, QColor(0, 0, 255)}));
    EXPECT_EQ(entry.withBold(true), (render::Style{face::body, 12.75f, true, false, QColor(0, 0, 255)}));
    EXPECT_EQ(entry.withItalic(true), (render::Style{face::body, 12.75f, false, true, QColor(0, 0, 255)}));
}

// A surface's style is its font state and pen colour; putting a style's font on a surface sets
// all four font properties and leaves the pen colour.
TEST_F(Styles, ASurfaceTakesAStylesFontAndKeepsItsPen)
{
    const QColor pen(0, 128, 0);
    canvas.setForeColor(pen);
    const render::Style entry = render::styleOf(canvas);
    EXPECT_EQ(entry.face, canvas.fontName());
    EXPECT_EQ(entry.size, canvas.fontSize());
    EXPECT_EQ(entry.colour, pen);
    // Its red differs from the green pen set above, so a setFont that also copied the colour would
    // be noticed.
    const render::Style part{face::symbol, 9.5f, true, true, QColor(255, 0, 0)};
    render::setFont(canvas, part);
    EXPECT_EQ(canvas.fontName(), face::symbol);
    EXPECT_EQ(canvas.fontSize(), 9.5f);
    EXPECT_TRUE(canvas.fontBold());
    EXPECT_TRUE(canvas.fontItalic());
    EXPECT_EQ(canvas.foreColor(), pen);
    // The style read back is a mix: the font comes from part and the colour from the canvas.
    EXPECT_EQ(render::styleOf(canvas), (render::Style{face::symbol, 9.5f, true, true, pen}));
}

// One primitive drawn once in a given style (style set) and once in its surface's (null); an
// interpreter gives back the style it leaves.
using Draw = std::function<std::optional<Style>(Canvas&, const Style*, float&)>;

// Joins the two forms of a primitive into one Draw, so that the test can run either form of every
// table entry through the same call. A null style selects the form that reads the surface;
// otherwise the style is passed on.
template <class InStyle, class InPen>
Draw both(InStyle inStyle, InPen inPen)
{
    // The callables are copied in, because the returned function outlives the parameters of both.
    // Those in the table below capture the test's locals by reference, so a Draw made from them
    // must not outlive the test body.
    return [=](Canvas& on, const Style* style, float& x) -> std::optional<Style> {
        if (!style) {
            inPen(on, x);
            return std::nullopt;
        }
        // Interpreters return a Style and plain primitives return nothing. The choice is made at
        // compile time because returning the result of a void call from this lambda would not
        // compile.
        if constexpr (std::is_same_v<std::invoke_result_t<InStyle, Canvas&, const Style&, float&>, Style>)
            return inStyle(on, *style, x);
        else
            inStyle(on, *style, x);
        // Reached only for primitives that return nothing; the empty result tells the caller that
        // there is no style to compare.
        return std::nullopt;
    };
}

// A primitive given a style draws exactly what it draws on a surface in that style, whatever the
// surface's own font and pen are, and leaves them as they were; an interpreter gives back what a
// surface in that style is left with (upright after a phi). Constructs drawn in the surface's
// style leave it as they found it. With every face served and with Bookman hidden.
TEST_F(Styles, APrimitiveDrawsInTheStyleItIsGivenAndLeavesTheSurface)
{
    // Shared by all entries and constant. The constructs that need a variable for y get a fresh
    // copy named at, so no draw can move the line for the next one.
    const float y = 100;
    // Each entry must make the same call in both of its forms, with equal text and position, or
    // the comparison says nothing. The first superscript entry passes supRaise explicitly in the
    // style form, because the other form takes that value by itself; the second passes 0.3 to
    // both.
    const struct {
        const char* name;
        Draw draw;
    } runs[] = {
        {"variable", both([&](Canvas& c, const Style& s, float& x) { dspVarText(c, s, x, y, "x"); },
                          [&](Canvas& c, float& x) { dspVarText(c, x, y, "x"); })},
        {"variable v", both([&](Canvas& c, const Style& s, float& x) { dspVarText(c, s, x, y, "v"); },
                            [&](Canvas& c, float& x) { dspVarText(c, x, y, "v"); })},
        {"body with comma", both([&](Canvas& c, const Style& s, float& x) { dspBodyText(c, s, x, y, "a，b"); },
                                 [&](Canvas& c, float& x) { dspBodyText(c, x, y, "a，b"); })},
        {"body with minus", both([&](Canvas& c, const Style& s, float& x) { dspBodyText(c, s, x, y, "-1"); },
                                 [&](Canvas& c, float& x) { dspBodyText(c, x, y, "-1"); })},
        {"courier name", both([&](Canvas& c, const Style& s, float& x) { dspCourierText(c, s, x, y, "sin"); },
                              [&](Canvas& c, float& x) { dspCourierText(c, x, y, "sin"); })},
        {"symbol", both([&](Canvas& c, const Style& s, float& x) { dspSymbolText(c, s, x, y, "p"); },
                        [&](Canvas& c, float& x) { dspSymbolText(c, x, y, "p"); })},
        {"symbol italic", both([&](Canvas& c, const Style& s, float& x) { dspSymbolItalic(c, s, x, y, "a"); },
                               [&](Canvas& c, float& x) { dspSymbolItalic(c, x, y, "a"); })},
        {"pi", both([&](Canvas& c, const Style& s, float& x) { dspPi(c, s, x, y); }, [&](Canvas& c, float& x) { dspPi(c, x, y); })},
        {"epsilon", both([&](Canvas& c, const Style& s, float& x) { dspEpsilon(c, s, x, y); },
                         [&](Canvas& c, float& x) { dspEpsilon(c, x, y); })},
        {"omega", both([&](Canvas& c, const Style& s, float& x) { dspOmega(c, s, x, y); },
                       [&](Canvas& c, float& x) { dspOmega(c, x, y); })},
        {"math text", both([&](Canvas& c, const Style& s, float& x) { putMathText(c, s, x, y, "-pialpha x,2omegaj"); },
                           [&](Canvas& c, float& x) { putMathText(c, x, y, "-pialpha x,2omegaj"); })},
        {"superscript phi", both([&](Canvas& c, const Style& s, float& x) { return dspSuperscript(c, s, x, y, "phi2", supRaise); },
                                 [&](Canvas& c, float& x) { dspSuperscript(c, x, y, "phi2"); })},
        {"superscript pi", both([&](Canvas& c, const Style& s, float& x) { return dspSuperscript(c, s, x, y, "n-pi2", 0.3f); },
                                [&](Canvas& c, float& x) { dspSuperscript(c, x, y, "n-pi2", 0.3f); })},
        {"subscript", both([&](Canvas& c, const Style& s, float& x) { return dspSubscript(c, s, x, y, "jAx+1"); },
                           [&](Canvas& c, float& x) { dspSubscript(c, x, y, "jAx+1"); })},
        {"subscript phi pi", both([&](Canvas& c, const Style& s, float& x) { return dspSubscript(c, s, x, y, "phipix"); },
                                  [&](Canvas& c, float& x) { dspSubscript(c, x, y, "phipix"); })},
    };
    // These are drawn only in the surface's own style, so there is no second form to compare with.
    // They are checked for drawing something and for restoring the font and pen.
    const struct {
        const char* name;
        std::function<void(Canvas&, float&)> draw;
    } constructs[] = {
        {"squared", [&](Canvas& c, float& x) { dspSquared(c, x, y); }},
        {"half", [&](Canvas& c, float& x) { float at = y; dspHalf(c, x, at); }},
        {"one over", [&](Canvas& c, float& x) { float at = y; dspOneOver(c, x, at, "x"); }},
        {"radical", [&](Canvas& c, float& x) { dspRadical(c, x, y, 20); }},
        {"root of pi", [&](Canvas& c, float& x) { dspSqrtPi(c, x, y); }},
        {"f of x", [&](Canvas& c, float& x) { dspFOfX(c, x, y); }},
        {"sum", [&](Canvas& c, float& x) { dspSigmaLimits(c, x, y, "n=0", "∞"); }},
        {"integral", [&](Canvas& c, float& x) { dspIntegralInf(c, x, y); }},
        {"integral with limits", [&](Canvas& c, float& x) { dspIntegralLimits(c, x, y, "_0", "-pi"); }},
    };
    // The second style differs from the first in size, weight, slant and colour, so a property
    // that is ignored shows up in at least one of the two.
    const Style given[] = {Style{face::body, 12.75f, false, false, QColor(0, 0, 255)},
                           Style{face::body, 15.3f, true, true, QColor(0, 128, 0)}};
    // Differs from both given styles in face, size and colour. A primitive that took any of these
    // from the surface would produce a different display list.
    const Style decoy{face::courier, 9.0f, true, true, QColor(255, 0, 0)};
    for (bool hidden : {false, true}) {
        std::optional<testsupport::WithoutBookman> without;
        if (hidden)
            without.emplace(*this);
        for (const Style& style : given) {
            for (const auto& run : runs) {
                SCOPED_TRACE(testing::Message() << run.name << ' ' << style.size << (hidden ? " hidden" : ""));
                // A new canvas for each run, so the reference list holds this primitive's
                // operations and nothing from earlier ones.
                Canvas pen(675, 722);
                render::setFont(pen, style);
                pen.setForeColor(style.colour);
                float penX = 40;
                // The null style selects the form that draws with the canvas's own font and pen,
                // which were set to the given style just above.
                run.draw(pen, nullptr, penX);
                // The fixture's canvas is reused, so the operations of the previous run have to go
                // before the lists are compared.
                canvas.cls();
                render::setFont(canvas, decoy);
                canvas.setForeColor(decoy.colour);
                float x = 40;
                const std::optional<Style> left = run.draw(canvas, &style, x);
                // Two empty lists would compare equal, so the reference must have drawn something.
                ASSERT_FALSE(pen.displayList().empty());
                EXPECT_TRUE(canvas.displayList() == pen.displayList());
                // Both pens start at 40 and must stop at exactly the same place, because whatever
                // is printed next starts from there.
                EXPECT_EQ(x, penX);
                // The whole style is compared, pen colour included: a primitive that switches
                // fonts while drawing has to put the decoy back.
                EXPECT_EQ(render::styleOf(canvas), decoy);
                // An interpreter may end in a style other than the one it was given, and the
                // canvas drawn in its own style shows which. For "phi2" in the italic style that
                // canvas ends upright, so the returned style must be upright too. Without a
                // returned style, the reference canvas must still be in the given style.
                if (left)
                    EXPECT_EQ(*left, render::styleOf(pen));
                else
                    EXPECT_EQ(render::styleOf(pen), style);
            }
            for (const auto& construct : constructs) {
                SCOPED_TRACE(testing::Message() << construct.name << ' ' << style.size << (hidden ? " hidden" : ""));
                canvas.cls();
                render::setFont(canvas, style);
                canvas.setForeColor(style.colour);
                float x = 40;
                construct.draw(canvas, x);
                // Shows that the construct really ran; otherwise the unchanged style checked next
                // would prove nothing.
                EXPECT_FALSE(canvas.displayList().empty());
                EXPECT_EQ(render::styleOf(canvas), style);
            }
        }
    }
}

}  // namespace

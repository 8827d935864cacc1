// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "pages/catalogue.h"
#include "render/context.h"
#include "render/faces.h"
#include "support/display_list.h"
#include "support/page_fixture.h"

#include <gtest/gtest.h>

using render::DrawOp;

namespace {

// One drawing target as the tests see it: the name goes into failure traces, the width is the
// right-hand limit for marks, and paper chooses between the fixture's two canvases and
// typesetters.
struct Surface {
    const char* name;
    int width;
    bool paper;
};

// The widths are written out rather than read from the canvases, so the limit in the edge test
// does not move along when a canvas changes its width.
const Surface bothSurfaces[] = {{"screen", 675, false}, {"paper", 736, true}};

// Compares floats exactly, since the same page drawn the same way should repeat the same
// arithmetic. The requested face is compared but not the family serving it. A field added to
// DrawOp has to be added here, or differences in it go unnoticed.
bool sameOp(const DrawOp& a, const DrawOp& b)
{
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2 && a.r == b.r
           && a.text == b.text && a.code == b.code && a.face == b.face && a.size == b.size && a.bold == b.bold
           && a.italic == b.italic && a.color == b.color && a.w == b.w && a.h == b.h;
}

::testing::AssertionResult sameList(const render::DisplayList& a, const render::DisplayList& b)
{
    // Has to come first: the loop indexes both lists by the size of a.
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " ops against " << b.size();
    for (size_t i = 0; i < a.size(); ++i) {
        if (!sameOp(a[i], b[i]))
            return ::testing::AssertionFailure() << "op " << i << " differs (" << a[i].text.toStdString() << " / "
                                                 << b[i].text.toStdString() << ")";
    }
    return ::testing::AssertionSuccess();
}

class PageInvariants : public testsupport::PageTest {
protected:
    // Zero on screen, so one expectation of the form "margin plus offset" serves both surfaces.
    int margin(const Surface& s) const { return s.paper ? paperMargin() : 0; }
    render::Canvas& surface(const Surface& s) { return s.paper ? paper : canvas; }
    const pages::Scripts& typesetter(const Surface& s) const { return s.paper ? surfaces.paper : surfaces.screen; }
    // Returns the list by value, so the caller keeps it while later pages are drawn on the same
    // canvas.
    render::DisplayList draw(const Surface& s, const QString& number) { return drawPage(number, s.paper).displayList(); }
};

// The page drawn on fresh surfaces, after the given pages were drawn on both of them.
render::DisplayList drawnAfter(const QStringList& before, const Surface& s, const QString& number)
{
    // Built anew for each call, so nothing the fixture or another call drew can reach the result.
    pages::Surfaces fresh;
    // Each earlier page goes onto both surfaces, so state that leaks from one surface to the other
    // shows up as well as state left on the same one.
    for (const QString& earlier : before) {
        fresh.draw(earlier, false);
        fresh.draw(earlier, true);
    }
    return fresh.draw(number, s.paper).displayList();
}

TEST_F(PageInvariants, EveryPageStartsWithItsBlueHeaderAtTheResetCursor)
{
    for (const Surface& s : bothSurfaces) {
        for (const pages::PageEntry& page : pages::catalogue()) {
            SCOPED_TRACE(std::string(s.name) + " " + page.number.toStdString());
            const render::DisplayList ops = draw(s, page.number);
            ASSERT_FALSE(ops.empty());
            const DrawOp& first = ops.front();
            EXPECT_EQ(first.text, pages::listText(page.number) + page.reference);
            EXPECT_EQ(first.color, scripts.draw.colBlue);
            EXPECT_FLOAT_EQ(first.x, float(margin(s)));
            // The same height is expected on both surfaces, as the margin shifts the page sideways
            // and not down.
            EXPECT_FLOAT_EQ(first.y, float(0.5 * double(scripts.metrics.lineH)));
        }
    }
}

TEST_F(PageInvariants, NothingCrossesTheEdgesAndNoGlyphIsMissing)
{
    for (const Surface& s : bothSurfaces) {
        for (const pages::PageEntry& page : pages::catalogue()) {
            const render::DisplayList ops = draw(s, page.number);
            for (const DrawOp& op : ops) {
                SCOPED_TRACE(std::string(s.name) + " " + page.number.toStdString() + " \"" + op.text.toStdString()
                             + "\"");
                switch (op.kind) {
                case DrawOp::Kind::Text:
                case DrawOp::Kind::Glyph:
                    EXPECT_GE(op.x, 0.0f);
                    // For example, a run at x 600 that is 80 wide ends at 680 and fails on the
                    // screen's 675 but passes on the paper's 736.
                    EXPECT_LE(op.x + op.w, float(s.width));
                    EXPECT_GE(op.y, 0.0f);
                    EXPECT_LE(op.y + op.h, 722.0f);
                    EXPECT_FALSE(render::hasMissingGlyph(op));
                    break;
                case DrawOp::Kind::Line:
                case DrawOp::Kind::Box:
                    // The two ends may be given in either order, so the larger coordinate is the
                    // one held against the limit.
                    EXPECT_LE(std::max(op.x, op.x2), float(s.width));
                    EXPECT_LE(std::max(op.y, op.y2), 722.0f);
                    break;
                case DrawOp::Kind::Circle:
                    // Here x is taken as the centre, so adding the radius gives the rightmost
                    // point.
                    EXPECT_LE(op.x + op.r, float(s.width));
                    break;
                }
            }
        }
    }
}

// Every mark keeps its relation to the prose on paper: the page moves as a whole, by the margin.
TEST_F(PageInvariants, ThePrintPageIsTheScreenPageMovedByTheMargin)
{
    const float margin = float(paperMargin());
    // With a margin of zero the comparison would reduce to a page against itself and prove nothing
    // about the shift.
    ASSERT_GT(margin, 0.0f);
    for (const pages::PageEntry& page : pages::catalogue()) {
        SCOPED_TRACE(page.number.toStdString());
        const render::DisplayList screen = drawPage(page.number, false).displayList();
        const render::DisplayList onPaper = drawPage(page.number, true).displayList();
        ASSERT_FALSE(screen.empty());
        // An assertion rather than an expectation, because the loop reads both lists by the same
        // index.
        ASSERT_EQ(onPaper.size(), screen.size());
        for (size_t i = 0; i < screen.size(); ++i) {
            const DrawOp& a = screen[i];
            const DrawOp& b = onPaper[i];
            SCOPED_TRACE("op " + std::to_string(i) + " \"" + a.text.toStdString() + "\"");
            EXPECT_EQ(b.kind, a.kind);
            EXPECT_EQ(b.x, a.x + margin);
            // The second x is compared for lines and boxes alone, whereas the second y below is
            // compared for every kind of mark.
            if (a.kind == DrawOp::Kind::Line || a.kind == DrawOp::Kind::Box) {
                EXPECT_EQ(b.x2, a.x2 + margin);
            }
            EXPECT_EQ(b.y, a.y);
            EXPECT_EQ(b.y2, a.y2);
            EXPECT_EQ(b.text, a.text);
            EXPECT_EQ(b.w, a.w);
        }
    }
}

// The sines, cosines and signs of the Courier New role are Courier glyphs on every page, not the
// larger ones of its metric-compatible stand-in.
TEST_F(PageInvariants, TheCourierNewRoleDrawsNimbusMonoPSGlyphsOnEveryPage)
{
    if (render::FaceResolver::instance().family(render::face::courier) == render::face::courier)
        GTEST_SKIP() << "the original Courier New serves itself";
    int pagesWithCourier = 0;
    for (const Surface& s : bothSurfaces) {
        for (const pages::PageEntry& page : pages::catalogue()) {
            SCOPED_TRACE(std::string(s.name) + " " + page.number.toStdString());
            int courier = 0;
            for (const DrawOp& op : draw(s, page.number)) {
                // The face is the role the page asked for, and the family checked below is the
                // font that actually serves it.
                if (op.face != render::face::courier)
                    continue;
                ++courier;
                EXPECT_EQ(op.family, QStringLiteral("Nimbus Mono PS")) << op.text.toStdString();
            }
            pagesWithCourier += courier > 0 ? 1 : 0;
        }
    }
    // Ten pages on each of the two surfaces. The count is exact, so a page that starts or stops
    // using the role has to be reflected here.
    EXPECT_EQ(pagesWithCourier, 2 * 10);
}

// A solution's heading ends in "：" and a full-width space before what follows on its line, and
// nothing runs on into it: where the heading carries no space, what follows stands an em after it.
TEST_F(PageInvariants, NoSolutionHeadingRunsOnIntoItsText)
{
    for (const Surface& s : bothSurfaces) {
        for (const pages::PageEntry& page : pages::catalogue()) {
            SCOPED_TRACE(std::string(s.name) + " " + page.number.toStdString());
            const render::DisplayList ops = draw(s, page.number);
            const QString bare = QStringLiteral("[解 %1]：").arg(page.number);
            size_t at = 0;
            // The search leaves off the closing "：", so for 5.12 it looks for "[解 5.12]". A
            // heading without its colon is still found and then fails on its text below, instead
            // of being reported as missing.
            while (at < ops.size() && !ops[at].text.startsWith(bare.chopped(1)))
                ++at;
            ASSERT_LT(at, ops.size()) << "no heading";
            const DrawOp& heading = ops[at];
            EXPECT_EQ(heading.color, typesetter(s).draw.colBlue);
            const DrawOp* next = nullptr;
            for (size_t i = at + 1; i < ops.size() && !next; ++i) {
                // Takes the first mark in drawing order, not the nearest, that overlaps the
                // heading's height and starts no further left. With a heading at y 100 and 20
                // high, a mark at 115 counts and one at 120 does not. Blank text is passed over.
                if (ops[i].y < heading.y + heading.h && ops[i].y + ops[i].h > heading.y && ops[i].x >= heading.x
                    && !(ops[i].kind == DrawOp::Kind::Text && ops[i].text.trimmed().isEmpty()))
                    next = &ops[i];
            }
            if (!next) {
                EXPECT_EQ(heading.text.toStdString(), bare.toStdString()) << "nothing follows on its line";
                continue;
            }
            const bool carriesSpace = heading.text == bare + QStringLiteral("　");
            EXPECT_TRUE(carriesSpace || heading.text == bare) << heading.text.toStdString();
            // Half a pixel of tolerance absorbs rounding in the measured width.
            const bool adjoins = next->x <= heading.x + heading.w + 0.5f;
            const bool startsBlank = next->text.startsWith(u' ') || next->text.startsWith(u'　');
            if (carriesSpace) {
                // The heading already ends in a space, so text that touches it must not open with
                // another.
                EXPECT_FALSE(adjoins && startsBlank) << "a second blank: \"" << next->text.toStdString() << "\"";
            } else if (!(adjoins && next->text.startsWith(u'　'))) {
                // Points become pixels by 96/72, so at 12.75 points an em is 17 pixels and the gap
                // must be at least 16.5. Text that adjoins the heading and brings its own
                // full-width space is exempt.
                EXPECT_GE(next->x, heading.x + heading.w + heading.size * 96.0f / 72.0f - 0.5f)
                    << "nearer than a full-width space: \"" << next->text.toStdString() << "\"";
            }
        }
    }
}

TEST_F(PageInvariants, EveryPageLeavesTheCanvasAsItFoundIt)
{
    const testsupport::FontState base{render::face::body, 12.75f, false, false};
    for (const Surface& s : bothSurfaces) {
        for (const pages::PageEntry& page : pages::catalogue()) {
            SCOPED_TRACE(std::string(s.name) + " " + page.number.toStdString());
            // The returned list is dropped; the page is drawn for what it leaves on the canvas and
            // in the typesetter.
            draw(s, page.number);
            const render::Canvas& c = surface(s);
            EXPECT_EQ(testsupport::fontState(c), base);
            EXPECT_EQ(c.foreColor(), typesetter(s).draw.colText);
            // The typesetter's settings outlive the page, so a page that changes the base size or
            // the raise of superscripts has to put it back.
            EXPECT_FLOAT_EQ(typesetter(s).metrics.baseFontSize, 12.75f);
            EXPECT_FLOAT_EQ(typesetter(s).draw.supRaise, 0.2f);
        }
    }
}

// Each order starts from fresh surfaces, so a page that leans on what an earlier page left
// behind differs between being drawn first and being drawn after that page.
TEST_F(PageInvariants, APageIsTheSameDrawnFirstTwiceOrAfterAnyOtherPage)
{
    for (const Surface& s : bothSurfaces) {
        for (const pages::PageEntry& page : pages::catalogue()) {
            SCOPED_TRACE(std::string(s.name) + " " + page.number.toStdString());
            // The baseline: the page as the first thing drawn on new surfaces.
            const render::DisplayList first = drawnAfter({}, s, page.number);
            EXPECT_TRUE(sameList(first, drawnAfter({page.number}, s, page.number))) << "drawn twice";
            // With n pages this makes n × (n − 1) ordered pairs per surface, each on surfaces of
            // its own, so the running time grows with the square of the catalogue.
            for (const pages::PageEntry& before : pages::catalogue()) {
                if (before.number == page.number)
                    continue;
                EXPECT_TRUE(sameList(first, drawnAfter({before.number}, s, page.number)))
                    << "after " << before.number.toStdString();
            }
        }
    }
}

TEST_F(PageInvariants, AnUnknownNumberDrawsAnEmptyPage)
{
    // A real page is drawn first, so the empty list at the end shows that the unknown number
    // cleared it rather than that nothing had been drawn yet.
    drawPage(QStringLiteral("1.8"), false);
    EXPECT_FALSE(pages::drawProblem(surfaces.screen, QStringLiteral("9.99"), QStringLiteral("[問題 9.99]")));
    EXPECT_TRUE(canvas.displayList().empty());
}

}  // namespace

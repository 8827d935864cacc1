#include "formula/cursor.h"
#include "pages/catalogue.h"
#include "render/context.h"
#include "render/faces.h"
#include "support/display_list.h"

#include <gtest/gtest.h>

using render::DrawOp;

namespace {

struct Surface {
    const char* name;
    int width;
    bool paper;
};

const Surface surfaces[] = {{"screen", 675, false}, {"paper", 736, true}};

bool sameOp(const DrawOp& a, const DrawOp& b)
{
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2 && a.r == b.r
           && a.text == b.text && a.code == b.code && a.face == b.face && a.size == b.size && a.bold == b.bold
           && a.italic == b.italic && a.color == b.color && a.w == b.w && a.h == b.h;
}

::testing::AssertionResult sameList(const render::DisplayList& a, const render::DisplayList& b)
{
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
    int margin(const Surface& s) const { return s.paper ? paperMargin() : 0; }
    render::Canvas& surface(const Surface& s) { return s.paper ? paper : canvas; }
    render::DisplayList draw(const Surface& s, const QString& number) { return drawPage(number, s.paper).displayList(); }
};

TEST_F(PageInvariants, EveryPageStartsWithItsBlueHeaderAtTheResetCursor)
{
    for (const Surface& s : surfaces) {
        for (const pages::PageEntry& page : pages::catalogue()) {
            SCOPED_TRACE(std::string(s.name) + " " + page.number.toStdString());
            const render::DisplayList ops = draw(s, page.number);
            ASSERT_FALSE(ops.empty());
            const DrawOp& first = ops.front();
            EXPECT_EQ(first.text, pages::listText(page.number) + page.reference);
            EXPECT_EQ(first.color, render::colBlue);
            EXPECT_FLOAT_EQ(first.x, float(margin(s)));
            EXPECT_FLOAT_EQ(first.y, float(0.5 * double(formula::lineH)));
        }
    }
}

TEST_F(PageInvariants, NothingCrossesTheEdgesAndNoGlyphIsMissing)
{
    for (const Surface& s : surfaces) {
        for (const pages::PageEntry& page : pages::catalogue()) {
            const render::DisplayList ops = draw(s, page.number);
            for (const DrawOp& op : ops) {
                SCOPED_TRACE(std::string(s.name) + " " + page.number.toStdString() + " \"" + op.text.toStdString()
                             + "\"");
                switch (op.kind) {
                case DrawOp::Kind::Text:
                case DrawOp::Kind::Glyph:
                    EXPECT_GE(op.x, 0.0f);
                    EXPECT_LE(op.x + op.w, float(s.width));
                    EXPECT_GE(op.y, 0.0f);
                    EXPECT_LE(op.y + op.h, 722.0f);
                    EXPECT_FALSE(render::hasMissingGlyph(op));
                    break;
                case DrawOp::Kind::Line:
                case DrawOp::Kind::Box:
                    EXPECT_LE(std::max(op.x, op.x2), float(s.width));
                    EXPECT_LE(std::max(op.y, op.y2), 722.0f);
                    break;
                case DrawOp::Kind::Circle:
                    EXPECT_LE(op.x + op.r, float(s.width));
                    break;
                }
            }
        }
    }
}

TEST_F(PageInvariants, EveryPageLeavesTheCanvasAsItFoundIt)
{
    const testsupport::FontState base{render::face::body, 12.75f, false, false};
    for (const Surface& s : surfaces) {
        for (const pages::PageEntry& page : pages::catalogue()) {
            SCOPED_TRACE(std::string(s.name) + " " + page.number.toStdString());
            draw(s, page.number);
            const render::Canvas& c = surface(s);
            EXPECT_EQ(testsupport::fontState(c), base);
            EXPECT_EQ(c.foreColor(), render::colText);
            EXPECT_FLOAT_EQ(formula::baseFontSize, 12.75f);
            EXPECT_FLOAT_EQ(render::supRaise, 0.2f);
        }
    }
}

TEST_F(PageInvariants, APageIsTheSameDrawnTwiceOrAfterAnyOtherPage)
{
    for (const Surface& s : surfaces) {
        for (const pages::PageEntry& page : pages::catalogue()) {
            SCOPED_TRACE(std::string(s.name) + " " + page.number.toStdString());
            const render::DisplayList first = draw(s, page.number);
            EXPECT_TRUE(sameList(first, draw(s, page.number)));
            for (const pages::PageEntry& before : pages::catalogue()) {
                draw(s, before.number);
                EXPECT_TRUE(sameList(first, draw(s, page.number))) << "after " << before.number.toStdString();
            }
        }
    }
}

TEST_F(PageInvariants, AnUnknownNumberDrawsAnEmptyPage)
{
    testsupport::drawProblem(canvas, QStringLiteral("9.99"), 0);
    EXPECT_TRUE(canvas.displayList().empty());
}

}  // namespace

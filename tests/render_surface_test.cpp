// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/faces.h"
#include "support/display_list.h"

#include <QImage>

namespace {

using render::Canvas;
using render::DrawOp;
using testsupport::fontState;

// The surface is set to this colour and the next one is passed with the call, so the colour of a
// recorded entry shows which of the two was used. Both differ from white, so either counts as ink.
const QColor fore(0, 0, 255);
const QColor given(255, 0, 0);

// Pixels in [x0, x1) x [y0, y1) that differ from the background.
int inkIn(const QImage& img, int x0, int y0, int x1, int y1, QRgb back = qRgb(255, 255, 255))
{
    // The bounds are clamped to the image, so a rectangle reaching past an edge is cut short and
    // an empty one counts zero.
    int n = 0;
    // Both values get a full alpha byte before the comparison, so pixels that differ in alpha
    // alone are not ink.
    for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x)
            n += (img.pixel(x, y) | 0xff000000) != (back | 0xff000000);
    return n;
}

// Counts exact matches only: a pixel blended with the background by antialiasing is ink for
// inkIn() but is not counted here. Alpha is ignored.
int pixelsOf(const QImage& img, int x0, int y0, int x1, int y1, const QColor& c)
{
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x)
            n += QColor(img.pixel(x, y)).rgb() == c.rgb();
    return n;
}

// A white surface drawing black 12.75 pt text from (x, y).
Canvas textCanvas(int width, int height, float x, float y)
{
    Canvas canvas(width, height);
    canvas.setBackColor(Qt::white);
    canvas.setForeColor(Qt::black);
    canvas.setFontSize(12.75f);
    canvas.setCurrentX(x);
    canvas.setCurrentY(y);
    return canvas;
}

// The expected points follow from three bits. With 4 the line starts at the first point passed,
// without it at the end of the previous line; with 8 the second point is an offset from that
// start; with 2 the passed colour replaces the surface's.
struct LineCase {
    int flags;
    DrawOp::Kind kind;
    QPointF start, end;  // expected, after a first line that ended at (30, 40)
    QColor colour;
};

class LineFlags : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineFlags, PointsColourAndKindFollowTheFlagBits)
{
    const LineCase& c = GetParam();
    Canvas canvas(200, 200);
    canvas.setForeColor(fore);
    // Leaves the line position at (30, 40), which is where a case without bit 4 must start.
    canvas.line(Canvas::FirstPointGiven, 1, 2, 30, 40);
    // Both points and the colour are passed in every case, so it is the flags alone that decide
    // which of them count.
    canvas.line(c.flags, 5, 6, 7, 8, given);
    ASSERT_EQ(canvas.displayList().size(), 2u);
    const DrawOp& op = canvas.displayList().back();
    EXPECT_EQ(op.kind, c.kind);
    EXPECT_EQ(QPointF(op.x, op.y), c.start);
    EXPECT_EQ(QPointF(op.x2, op.y2), c.end);
    EXPECT_EQ(op.color, c.colour);
    // The next continued line starts where this one ended.
    canvas.line(0, 0, 0, 100, 100);
    EXPECT_EQ(QPointF(canvas.displayList().back().x, canvas.displayList().back().y), c.end);
}

// Flags 8 start at (30, 40) and add (7, 8), giving (37, 48). Flags 12 are 8 + 4, so they start at
// (5, 6) and end at (12, 14). Flags 46 are 32 + 8 + 4 + 2: the same points in the passed colour,
// with 32 making the entry a box.
INSTANTIATE_TEST_SUITE_P(Surface, LineFlags,
                         ::testing::Values(LineCase{0, DrawOp::Kind::Line, {30, 40}, {7, 8}, fore},
                                           LineCase{4, DrawOp::Kind::Line, {5, 6}, {7, 8}, fore},
                                           LineCase{8, DrawOp::Kind::Line, {30, 40}, {37, 48}, fore},
                                           LineCase{10, DrawOp::Kind::Line, {30, 40}, {37, 48}, given},
                                           LineCase{12, DrawOp::Kind::Line, {5, 6}, {12, 14}, fore},
                                           LineCase{14, DrawOp::Kind::Line, {5, 6}, {12, 14}, given},
                                           LineCase{46, DrawOp::Kind::Box, {5, 6}, {12, 14}, given}));

TEST(Surface, CircleHasCentreRadiusAndColour)
{
    Canvas canvas(100, 100);
    canvas.setForeColor(fore);
    canvas.circle(2, 10, 20, 2, given);
    // The colour is passed here as well, but without bit 2 it is ignored and the circle takes the
    // surface's colour.
    canvas.circle(0, 30, 40, 5, given);
    const auto& ops = canvas.displayList();
    ASSERT_EQ(ops.size(), 2u);
    for (const DrawOp& op : ops)
        EXPECT_EQ(op.kind, DrawOp::Kind::Circle);
    EXPECT_EQ(QPointF(ops[0].x, ops[0].y), QPointF(10, 20));
    EXPECT_EQ(ops[0].r, 2.0f);
    EXPECT_EQ(ops[0].color, given);
    EXPECT_EQ(ops[1].r, 5.0f);
    EXPECT_EQ(ops[1].color, fore);
}

TEST(Surface, ClsClearsTheListAndSendsThePenHome)
{
    Canvas canvas(100, 100);
    canvas.setCurrentX(40);
    canvas.setCurrentY(50);
    canvas.print(QStringLiteral("a"));
    // The text, the line and the circle fill the list, and the line leaves its end at (60, 70), so
    // cls() has both entries and a position to reset.
    canvas.line(Canvas::FirstPointGiven, 1, 2, 60, 70);
    canvas.circle(0, 5, 5, 2);
    canvas.cls();
    EXPECT_TRUE(canvas.displayList().empty());
    EXPECT_EQ(canvas.currentX(), 0.0f);
    EXPECT_EQ(canvas.currentY(), 0.0f);
    // With flags 0 the line starts at the current position, so its start at (0, 0) shows that
    // cls() also reset the point from which continued lines are drawn.
    canvas.line(0, 0, 0, 9, 9);
    EXPECT_EQ(QPointF(canvas.displayList().back().x, canvas.displayList().back().y), QPointF(0, 0));
}

TEST(Surface, WritingBackSavedFontValuesRestoresThatState)
{
    Canvas canvas(100, 100);
    canvas.setFontSize(12.75f);
    const auto saved = fontState(canvas);
    // Width, height and family are kept next to the saved values, because equal font properties
    // alone would not show that the measuring font was switched back too.
    const float width = canvas.textWidth(QStringLiteral("Ag"));
    const float height = canvas.textHeight(QStringLiteral("Ag"));
    const QString family = canvas.family();

    canvas.setFontName(render::face::courier);
    canvas.setFontSize(12.75f * 1.15f);
    canvas.setFontBold(true);
    canvas.setFontItalic(true);
    // If the changed font measured the same, the width check after restoring would prove nothing.
    ASSERT_NE(canvas.textWidth(QStringLiteral("Ag")), width);

    canvas.setFontName(saved.name);
    canvas.setFontSize(saved.size);
    canvas.setFontBold(saved.bold);
    canvas.setFontItalic(saved.italic);
    EXPECT_EQ(fontState(canvas), saved);
    EXPECT_EQ(canvas.textWidth(QStringLiteral("Ag")), width);
    EXPECT_EQ(canvas.textHeight(QStringLiteral("Ag")), height);
    EXPECT_EQ(canvas.family(), family);
}

TEST(Surface, PrintDrawsAtThePrintPositionAndAdvancesX)
{
    Canvas canvas(200, 100);
    canvas.setFontSize(12.75f);
    canvas.setFontBold(true);
    canvas.setForeColor(fore);
    canvas.setCurrentX(12.5f);
    canvas.setCurrentY(7);
    const QString text = QStringLiteral("ab，");
    // Measured before printing in the same font, so it can be compared with both the recorded
    // width and the distance the position moves.
    const float w = canvas.textWidth(text);
    canvas.print(text);
    ASSERT_EQ(canvas.displayList().size(), 1u);
    const DrawOp& op = canvas.displayList().front();
    EXPECT_EQ(op.kind, DrawOp::Kind::Text);
    EXPECT_EQ(op.text, text);
    EXPECT_EQ(QPointF(op.x, op.y), QPointF(12.5, 7));
    // No font name was set on this canvas, so this also fixes the face a new canvas starts with.
    EXPECT_EQ(op.face, render::face::body);
    EXPECT_EQ(op.family, canvas.family());
    EXPECT_EQ(op.size, 12.75f);
    EXPECT_TRUE(op.bold);
    EXPECT_FALSE(op.italic);
    EXPECT_EQ(op.color, fore);
    EXPECT_EQ(op.w, w);
    EXPECT_EQ(op.h, canvas.textHeight(text));
    EXPECT_FLOAT_EQ(canvas.currentX(), 12.5f + w);
    // Printing moves the position along the line and does not start a new one.
    EXPECT_EQ(canvas.currentY(), 7.0f);
}

TEST(Surface, PrintWithAnEmptyTextChangesNothing)
{
    Canvas canvas(100, 100);
    canvas.setCurrentX(3);
    canvas.setCurrentY(4);
    canvas.print(QString());
    EXPECT_TRUE(canvas.displayList().empty());
    EXPECT_EQ(canvas.currentX(), 3.0f);
    EXPECT_EQ(canvas.currentY(), 4.0f);
}

TEST(Surface, ReplayPutsInkWhereTheListSays)
{
    Canvas canvas = textCanvas(200, 100, 50, 20);
    canvas.print(QStringLiteral("H"));
    // Taken as a copy, since the calls below add more entries to the list.
    const DrawOp text = canvas.displayList().back();
    canvas.line(Canvas::FirstPointGiven | Canvas::ColourGiven, 10, 80, 150, 80, given);
    // Flags 46 make the second pair an offset: the box runs from (160, 10) to (190, 30).
    canvas.line(46, 160, 10, 30, 20, given);
    canvas.circle(2, 100, 60, 5, given);
    ASSERT_FALSE(render::hasMissingGlyph(text));

    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QImage img = canvas.toImage(scale);
        ASSERT_EQ(img.size(), QSize(200 * scale, 100 * scale));
        // The near edges are rounded down and the far edges up, so the rectangle holds the whole
        // text cell even when its size is fractional.
        const int x0 = int(text.x) * scale, y0 = int(text.y) * scale;
        const int x1 = int(std::ceil((text.x + text.w) * scale)), y1 = int(std::ceil((text.y + text.h) * scale));
        // The threshold grows with the area: 10 pixels at scale 1, 40 at scale 2.
        EXPECT_GT(inkIn(img, x0, y0, x1, y1), 10 * scale * scale);
        // Nothing of the letter leaks out of its cell.
        EXPECT_EQ(inkIn(img, 0, 0, 150 * scale, 18 * scale), 0);
        // The strip ends at y = 70, above the line at y = 80, and two pixels short of the cell,
        // which leaves room for a soft edge on the letter.
        EXPECT_EQ(inkIn(img, 0, 0, x0 - 2, 70 * scale), 0);
        // The baseline lies the cell's ascent below its top: "H" stands on it.
        int bottom = -1;
        // Keeps the last row of the cell that has ink. Its lower edge is bottom + 1, which is
        // divided by the scale to compare it with the baseline in surface units.
        for (int y = y0; y < y1; ++y) {
            if (inkIn(img, x0, y, x1, y + 1) > 0)
                bottom = y;
        }
        EXPECT_NEAR((bottom + 1) / double(scale), text.y + canvas.ascent(), 1.0);
        // The line, the box outline and the circle.
        EXPECT_EQ(pixelsOf(img, 10 * scale, 80 * scale, 150 * scale, 81 * scale, given), 140 * scale * scale);
        // The left side is 20 units tall and the lower side 30 long; asking for more than 18 and
        // 28 leaves some play at the corners.
        EXPECT_GT(pixelsOf(img, 160 * scale, 10 * scale, 161 * scale, 30 * scale, given), 18 * scale);
        EXPECT_GT(pixelsOf(img, 160 * scale, 30 * scale, 190 * scale, 31 * scale, given), 28 * scale);
        // This area lies inside the outline, so ink here would mean the box was filled.
        EXPECT_EQ(inkIn(img, 163 * scale, 13 * scale, 188 * scale, 28 * scale), 0);
        EXPECT_GT(inkIn(img, 94 * scale, 54 * scale, 108 * scale, 68 * scale), 0);
        // The farthest corner of this square is about 4.2 units from the centre, inside the radius
        // of 5, so an unfilled circle leaves it blank.
        EXPECT_EQ(inkIn(img, 98 * scale, 58 * scale, 103 * scale, 63 * scale), 0);
    }
}

// Rows of the image that hold the line's colour across its length.
std::vector<int> rowsOfLine(const QImage& img, int x0, int x1, const QColor& c)
{
    std::vector<int> rows;
    for (int y = 0; y < img.height(); ++y) {
        // A row counts only when every pixel in the span has the exact colour, so a blurred or
        // broken row is missing from the result.
        if (pixelsOf(img, x0, y, x1, y + 1, c) == x1 - x0)
            rows.push_back(y);
    }
    return rows;
}

TEST(Surface, LinesStayAtLeastOneDevicePixelWideAndCrisp)
{
    Canvas canvas(200, 100);
    canvas.setBackColor(Qt::white);
    canvas.line(Canvas::FirstPointGiven | Canvas::ColourGiven, 10, 80, 150, 80, given);
    canvas.line(Canvas::FirstPointGiven | Canvas::ColourGiven, 170, 10, 170, 90, given);
    struct Case {
        qreal scale;
        std::vector<int> rows;
    };
    // The line at y = 80 lands on row 40 at scale 0.5, where half a pixel of width is still drawn
    // as a full row, and on rows 160 and 161 at scale 2.
    for (const Case& c : {Case{0.5, {40}}, Case{1, {80}}, Case{2, {160, 161}}}) {
        SCOPED_TRACE(c.scale);
        const QImage img = canvas.toImage(c.scale);
        // The span stays two units inside the ends at 10 and 150 and clear of the vertical line at
        // 170, so neither line ends nor the other line disturb the row checks.
        const int x0 = int(12 * c.scale), x1 = int(148 * c.scale);
        EXPECT_EQ(rowsOfLine(img, x0, x1, given), c.rows);
        // No blur beside the line.
        EXPECT_EQ(inkIn(img, x0, 0, x1, c.rows.front()), 0);
        EXPECT_EQ(inkIn(img, x0, c.rows.back() + 1, x1, img.height()), 0);
        // The vertical line is as wide as the horizontal one is tall.
        const int row = int(50 * c.scale);
        EXPECT_EQ(pixelsOf(img, 0, row, img.width(), row + 1, given), int(c.rows.size()));
    }
}

TEST(Surface, BarsBuiltOfBoxPiecesAreOneEvenStroke)
{
    // Runs that overlap as the pages build bars, followed by text that must still be drawn.
    Canvas canvas = textCanvas(200, 60, 10, 10);
    canvas.print(QStringLiteral("───"));
    // Stepping back six units makes the next piece start on top of the previous one, so a joint
    // drawn twice would show as a darker or thicker column.
    canvas.setCurrentX(canvas.currentX() - 6);
    canvas.print(QStringLiteral("─ x"));
    // The last print also moved past the space and the letter; taking off their width gives the
    // right end of the bar.
    const float end = canvas.currentX() - canvas.textWidth(QStringLiteral(" x"));
    EXPECT_FALSE(render::hasMissingGlyph(canvas.displayList().front()));
    for (qreal scale : {1.0, 2.0, 4.0}) {
        SCOPED_TRACE(scale);
        const QImage img = canvas.toImage(scale);
        // Every column of the bar is the same as its first: no joints, no gaps, crisp.
        const int x0 = int(std::ceil(10 * scale)), x1 = int(end * scale);
        for (int x = x0 + 1; x < x1; ++x) {
            for (int y = 0; y < img.height(); ++y)
                ASSERT_EQ(img.pixel(x, y), img.pixel(x0, y)) << "column " << x << " row " << y;
        }
        // One column holds as many ink pixels as the scale, so the bar is one surface unit thick,
        // with no half-toned rows beside it.
        EXPECT_EQ(inkIn(img, x0, 0, x0 + 1, img.height()), int(scale));
        EXPECT_GT(inkIn(img, x1, 0, img.width(), img.height()), 0);
    }
}

}  // namespace

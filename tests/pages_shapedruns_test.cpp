// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/faces.h"
#include "render/fontcache.h"
#include "render/shapedruns.h"
#include "support/display_list.h"
#include "support/page_fixture.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>

#include <set>

namespace {

using render::Canvas;
using render::DrawOp;
namespace face = render::face;

// One run to draw: a font choice and the text printed in it. The face is held by reference, so a
// row must name a string that outlives the static table, as the face:: constants do.
struct Variant {
    const QString& face;
    float size;
    bool bold;
    bool italic;
    QString text;
};

// Runs that differ in one part of the key only, and texts whose advance a layout could get wrong:
// trailing and full-width blanks, a Symbol code, a run of mixed scripts.
const std::vector<Variant>& variants()
{
    // The first row is the yardstick for the next four, which change bold, italic, size and face
    // in turn. A cache key that left one of these out would hand a later row the width or glyphs
    // of an earlier one.
    static const std::vector<Variant> table = {
        {face::bookman, 14.6625f, false, true, QStringLiteral("x")},
        {face::bookman, 14.6625f, true, true, QStringLiteral("x")},
        {face::bookman, 14.6625f, false, false, QStringLiteral("x")},
        {face::bookman, 16.8619f, false, true, QStringLiteral("x")},
        {face::times, 14.6625f, false, true, QStringLiteral("x")},
        {face::body, 12.75f, false, false, QStringLiteral("ab ")},
        {face::body, 12.75f, false, false, QStringLiteral("ab")},
        {face::body, 12.75f, false, false, QStringLiteral("　p. 13.　")},
        {face::body, 12.75f, true, false, QStringLiteral("[問題 1.8]　p. 13.")},
        {face::symbol, 25.5f, false, false, QString(QChar(229))},
        {face::symbol, 12.75f, false, true, QStringLiteral("p")},
        {face::courier, 15.3f, false, false, QStringLiteral("sin ")},
    };
    return table;
}

void setFont(Canvas& canvas, const Variant& v)
{
    canvas.setFontName(v.face);
    canvas.setFontSize(v.size);
    canvas.setFontBold(v.bold);
    canvas.setFontItalic(v.italic);
}

class RunCache : public testsupport::PageTest {};

TEST_F(RunCache, EachRunMeasuresAndDrawsInItsOwnFontWhateverCameBefore)
{
    const render::FaceResolver& resolver = render::FaceResolver::instance();
    // Twice over: the second pass is served from the caches, in another order.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < variants().size(); ++i) {
            // With twelve rows the second pass runs from row 11 down to row 0, so each run now
            // comes after a different one than in the first pass.
            const Variant& v = variants()[pass == 0 ? i : variants().size() - 1 - i];
            setFont(canvas, v);
            const QFont font = resolver.font(v.face, v.size, v.bold, v.italic);
            const QFontMetricsF metrics(font, &render::measureDevice());
            EXPECT_EQ(canvas.currentFont(), font) << v.text.toStdString();
            // The expected width is measured afresh by Qt on the same device and compared exactly,
            // so a cached width may not be rounded or adjusted on its way out.
            EXPECT_EQ(canvas.textWidth(v.text), float(metrics.horizontalAdvance(v.text))) << v.text.toStdString();
            // Emptying the display list first makes its front op the one printed next.
            canvas.cls();
            canvas.print(v.text);
            const DrawOp& op = canvas.displayList().front();
            EXPECT_EQ(op.w, canvas.textWidth(v.text));
            for (const QGlyphRun& run : op.shaped->glyphs)
                EXPECT_EQ(run.rawFont().familyName(), QRawFont::fromFont(font).familyName());
            // Without this check the loop above would pass on a run that has no glyphs.
            EXPECT_FALSE(op.shaped->glyphs.isEmpty()) << v.text.toStdString();
        }
    }
}

TEST_F(RunCache, ARevisitShapesNothingAndSharesTheFirstVisitsRuns)
{
    // Collects the addresses of the shaped runs behind the printed ops. They serve as identities
    // and are not followed, so equal lists mean shared runs and not merely equal ones.
    const auto shapedOf = [](const Canvas& c) {
        std::vector<const render::ShapedRun*> out;
        for (const DrawOp& op : c.displayList()) {
            if (testsupport::isPrinted(op))
                out.push_back(op.shaped.get());
        }
        return out;
    };
    const auto first = shapedOf(drawPage(QStringLiteral("1.8"), false));
    drawPage(QStringLiteral("5.13"), false);
    // Counted after both pages, so the revisit has to find all its runs already there.
    const std::size_t known = render::ShapedRunCache::instance().size();
    EXPECT_EQ(shapedOf(drawPage(QStringLiteral("1.8"), false)), first);
    EXPECT_EQ(render::ShapedRunCache::instance().size(), known);
    // Runs of the same text and font are one shaping, within a page too.
    EXPECT_LT(std::set(first.begin(), first.end()).size(), first.size());
}

}  // namespace

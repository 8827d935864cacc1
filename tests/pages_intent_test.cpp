// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

// How every page on both surfaces sets its formulas against their intent, measured on ink from the
// formula model.

#include "pages/catalogue.h"
#include "render/canvas.h"
#include "support/intent_measures.h"
#include "support/page_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using testsupport::Measure;

namespace {

// Sums over the pages of one surface. Each Measure carries the number of places looked at
// (candidates) and one line per place found wrong (off), so a result of nothing off means
// something only beside a candidate count above zero.
struct Totals {
    Measure fractions, bars, relations, binaries, commas, scripts, scriptSigns, limits, prose, glyphs, delimiters, margin;
    // These two count pages, not findings: a page with three lines in its glyph measure adds three
    // to glyphs.off but 1 here.
    int pagesMixing = 0;
    int pagesInMargin = 0;
};

class PageIntent : public testsupport::PageTest {
protected:
    // Draws each page once and runs the measures over that one tree. The root is a reference into
    // the surface's model, so they have to read it before the next drawPage redraws the surface.
    Totals measureAll(bool onPaper)
    {
        Totals t;
        for (const pages::PageEntry& page : pages::catalogue()) {
            const render::Node& root = drawPage(page.number, onPaper).model().root();
            // Takes the measure by value and puts the page number before each finding. This has to
            // happen before add, because the merged sum no longer tells which page a line came
            // from.
            const auto tagged = [&](Measure m) {
                for (QString& line : m.off)
                    line = page.number + u' ' + line;
                return m;
            };
            t.fractions.add(tagged(testsupport::fractionCentring(root)));
            t.bars.add(tagged(testsupport::barReach(root)));
            t.relations.add(tagged(testsupport::relationSpacing(root)));
            t.binaries.add(tagged(testsupport::binarySpacing(root)));
            t.commas.add(tagged(testsupport::commaSpacing(root)));
            t.scripts.add(tagged(testsupport::scriptAttachment(root)));
            t.scriptSigns.add(tagged(testsupport::scriptSigns(root)));
            t.limits.add(tagged(testsupport::limitClearance(root)));
            t.prose.add(tagged(testsupport::proseSpacing(root)));
            t.delimiters.add(tagged(testsupport::delimiterCover(root)));
            // Kept apart from the sum because the page count needs this page's findings alone:
            // once one page had mixed glyphs, t.glyphs.off would be non-empty for each page after
            // it.
            const Measure glyphs = tagged(testsupport::glyphPerSign(root));
            t.pagesMixing += glyphs.off.isEmpty() ? 0 : 1;
            t.glyphs.add(glyphs);
            // On screen the margin measure is skipped, so both margin totals stay at their
            // defaults there.
            if (onPaper) {
                const Measure margin = tagged(testsupport::marginInk(root, float(paperMargin())));
                t.pagesInMargin += margin.off.isEmpty() ? 0 : 1;
                t.margin.add(margin);
            }
        }
        return t;
    }
};

// One finding per line, and an empty string when nothing is off.
std::string listed(const Measure& m)
{
    return m.off.join(u'\n').toStdString();
}

// What the others read: every measure's count on both surfaces, including those not yet at zero.
TEST_F(PageIntent, Report)
{
    for (const bool onPaper : {false, true}) {
        const Totals t = measureAll(onPaper);
        const auto line = [](const char* what, const Measure& m) {
            // The size of a Qt list is a qsizetype, so it is cast to match %lld; candidates goes
            // to %d as it is.
            std::printf("  %-34s %4lld of %4d\n", what, static_cast<long long>(m.off.size()), m.candidates);
        };
        std::printf("%s\n", onPaper ? "paper" : "screen");
        line("fraction parts off their bar", t.fractions);
        line("bars reaching far past their parts", t.bars);
        line("relations spaced off the band", t.relations);
        line("binary signs spaced off the band", t.binaries);
        line("commas spaced off the band", t.commas);
        line("scripts detached from their base", t.scripts);
        line("script signs apart from what follows", t.scriptSigns);
        line("limits crowding their sign", t.limits);
        line("kana meeting Latin without space", t.prose);
        line("delimiters shorter than their content", t.delimiters);
        line("signs with two glyphs on a page", t.glyphs);
        std::printf("  %-34s %4d of 22\n", "pages mixing glyphs for a sign", t.pagesMixing);
        if (onPaper) {
            line("leaves inking the print margin", t.margin);
            std::printf("  %-34s %4d of 22\n", "pages inking the print margin", t.pagesInMargin);
        }
        // The variable's value is a page number such as 5.12, and that page's outline is printed
        // for each surface. Drawing it again here is harmless to the totals, which are already
        // complete and hold their own strings.
        if (const QString number = qEnvironmentVariable("PELINDOR_INTENT_OUTLINE"); !number.isEmpty())
            std::printf("%s\n", qPrintable(render::outline(drawPage(number, onPaper).model().root())));
        // Being set is enough here, even to an empty value. A measure with no findings prints a
        // blank line.
        if (qEnvironmentVariableIsSet("PELINDOR_INTENT_LIST")) {
            for (const Measure* m : {&t.fractions, &t.bars, &t.relations, &t.binaries, &t.commas, &t.scripts, &t.scriptSigns, &t.limits, &t.prose, &t.delimiters, &t.glyphs, &t.margin})
                std::printf("%s\n", listed(*m).c_str());
        }
        // Findings do not fail the report. It fails when the three measures together found nothing
        // to look at, which would make the printed counts meaningless.
        EXPECT_GT(t.fractions.candidates + t.relations.candidates + t.scripts.candidates, 0);
    }
}

// The print page's margin stays clear: no leaf of any page inks it.
TEST_F(PageIntent, NothingStandsInThePrintMargin)
{
    for (const pages::PageEntry& page : pages::catalogue()) {
        SCOPED_TRACE(page.number.toStdString());
        // Measured page by page rather than through measureAll, so that each page must have
        // candidates of its own and a failure is traced to its page.
        const Measure margin = testsupport::marginInk(drawPage(page.number, true).model().root(), float(paperMargin()));
        EXPECT_GT(margin.candidates, 0);
        EXPECT_TRUE(margin.off.isEmpty()) << listed(margin);
    }
}

// Setting by intent moves what follows a wider space right: nothing of any page, on either surface,
// crosses the page's right edge.
TEST_F(PageIntent, NothingCrossesTheRightEdge)
{
    for (const bool onPaper : {false, true}) {
        for (const pages::PageEntry& page : pages::catalogue()) {
            const render::Canvas& surface = drawPage(page.number, onPaper);
            int leaves = 0;
            surface.model().root().forEachLeaf([&](const render::Node& leaf) {
                const QRectF ink = render::markInk(*leaf.mark());
                // Marks without ink, such as blanks, cannot cross the edge. They are left out of
                // the count too, so a page of nothing but blanks fails the check after the loop.
                if (ink.isEmpty())
                    return;
                ++leaves;
                EXPECT_LE(ink.right(), surface.width()) << (onPaper ? "paper " : "screen ") << page.number.toStdString()
                                                        << ": «" << leaf.text().toStdString() << "»";
            });
            EXPECT_GT(leaves, 0) << page.number.toStdString();
        }
    }
}

// A radical is one sign: its overbar and the strokes raising it are drawn in the sign's colour.
TEST_F(PageIntent, RadicalsDrawTheirOverbarInTheirSignsColour)
{
    for (const bool onPaper : {false, true}) {
        int bars = 0;
        for (const pages::PageEntry& page : pages::catalogue()) {
            // A std::function because the lambda calls itself. Children are visited before the
            // node, so a radical nested in another is compared with its own sign.
            const std::function<void(const render::Node&)> visit = [&](const render::Node& node) {
                for (const auto& c : node.children())
                    visit(*c);
                const render::Node* sign = node.kind() == render::NodeKind::Radical ? node.child(render::Role::Sign) : nullptr;
                // Ends the visit for nodes that are not radicals, and for radicals whose sign
                // holds no leaf to take a colour from.
                if (!sign || !sign->lastLeaf())
                    return;
                for (const auto& part : node.children()) {
                    // Looking at direct children in the Bar role keeps the strokes of a radical
                    // inside the radicand from being compared with the outer sign.
                    if (part->role() != render::Role::Bar)
                        continue;
                    part->forEachLeaf([&](const render::Node& leaf) {
                        if (leaf.mark()->kind != render::DrawOp::Kind::Line)
                            return;
                        ++bars;
                        EXPECT_EQ(leaf.mark()->color, sign->lastLeaf()->mark()->color)
                            << (onPaper ? "paper " : "screen ") << page.number.toStdString();
                    });
                }
            };
            visit(drawPage(page.number, onPaper).model().root());
        }
        // Counted over all pages of a surface, since a single page may have no radical. Strokes
        // are counted, not radicals, so an overbar with one raising stroke adds two.
        EXPECT_GT(bars, 10);
    }
}

// Every formula of every page, on both surfaces, stands as it is meant to: each measure finds what
// it measures and nothing off.
TEST_F(PageIntent, FormulasStandAsTheyAreMeantTo)
{
    for (const bool onPaper : {false, true}) {
        SCOPED_TRACE(onPaper ? "paper" : "screen");
        const Totals t = measureAll(onPaper);
        // The margin is not in this table: it has no candidates on screen, where the check below
        // would fail, and it has a test of its own.
        const std::pair<const char*, const Measure*> measures[] = {
            {"fraction parts centred on their bars", &t.fractions},
            {"bars a little longer than their parts", &t.bars},
            {"relations spaced evenly", &t.relations},
            {"binary signs spaced evenly", &t.binaries},
            {"commas spaced alike", &t.commas},
            {"scripts against their base", &t.scripts},
            {"a script's sign close to what follows it", &t.scriptSigns},
            {"limits clear of their sign", &t.limits},
            {"a quarter em between kana and Latin", &t.prose},
            {"delimiters as tall as what they enclose", &t.delimiters},
            {"one glyph per sign", &t.glyphs},
        };
        for (const auto& [what, m] : measures) {
            SCOPED_TRACE(what);
            // A measure that stops recognising its construct would report nothing off. Requiring
            // at least 21 candidates per surface turns that into a failure.
            EXPECT_GT(m->candidates, 20);
            EXPECT_TRUE(m->off.isEmpty()) << listed(*m);
        }
    }
}

}  // namespace

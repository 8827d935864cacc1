// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

// The formula model of every page: each formula a page draws, by a construct or by hand, is held as
// the construct it is, and what the model holds is what the surface draws.

#include "pages/catalogue.h"
#include "render/formulamodel.h"
#include "support/hidden_face.h"
#include "support/page_fixture.h"

#include <gtest/gtest.h>

#include <optional>

using render::DrawOp;
using render::Node;
using render::NodeKind;
using render::Role;

namespace {

// Climbs from the parent to the root, so the node's own kind does not count. One ancestor of any
// of the given kinds is enough.
bool within(const Node& node, std::initializer_list<NodeKind> kinds)
{
    for (const Node* at = node.parent(); at; at = at->parent()) {
        for (NodeKind k : kinds) {
            if (at->kind() == k)
                return true;
        }
    }
    return false;
}

// A bar may be written as text, as a run of U+2500 or U+2015. The first character decides,
// whatever follows it.
bool isBarRun(const DrawOp& op)
{
    return op.kind == DrawOp::Kind::Text
           && (op.text.startsWith(QChar(0x2500)) || op.text.startsWith(QChar(0x2015)));
}

// A horizontal stroke with text right above and right below it: a fraction's bar, wherever it is drawn.
bool looksLikeBar(const DrawOp& line, const render::DisplayList& ops)
{
    // Slanted strokes and strokes shorter than 8 are ruled out before any text is looked at.
    if (line.kind != DrawOp::Kind::Line || line.y != line.y2 || std::abs(line.x2 - line.x) < 8)
        return false;
    const float left = std::min(line.x, line.x2);
    const float right = std::max(line.x, line.x2);
    bool above = false;
    bool below = false;
    for (const DrawOp& op : ops) {
        if (op.kind != DrawOp::Kind::Text || op.unicode.trimmed().isEmpty())
            continue;
        const QRectF ink = render::inkRect(op);
        // Overlapping the stroke's span at some point is enough; the text need not lie wholly
        // within it.
        if (ink.right() < left || ink.left() > right)
            continue;
        // Ink must come within 8 of the stroke. For a stroke at y 100, text above must end after
        // 92 and by 100, and text below must start from 100 to just before 108. The two sides may
        // be met by different runs.
        above = above || (ink.bottom() <= line.y && ink.bottom() > line.y - 8);
        below = below || (ink.top() >= line.y && ink.top() < line.y + 8);
    }
    return above && below;
}

// What the model holds wrongly, one line each, with the outline of the node around it.
QStringList faults(const Node& root, const render::DisplayList& ops)
{
    QStringList found;
    const auto fault = [&](const Node& node, const QString& what) {
        // The node itself, and its parent where that is no bigger than a formula.
        const Node* around = node.parent() && node.parent()->kind() != NodeKind::Page ? node.parent() : &node;
        found << what + QStringLiteral(" at\n") + render::outline(*around);
    };
    std::size_t leaves = 0;
    // This pass looks up from the leaves and catches parts drawn without their construct; the
    // visit further down looks from the constructs and catches those lacking a part.
    root.forEachLeaf([&](const Node& leaf) {
        ++leaves;
        const DrawOp& op = *leaf.mark();
        // Radicals are accepted as well as fractions, because an overbar can look the same as a
        // fraction's bar.
        if (isBarRun(op) && !within(leaf, {NodeKind::Fraction, NodeKind::Radical}))
            fault(leaf, QStringLiteral("a bar of pieces outside a fraction"));
        if (looksLikeBar(op, ops) && !within(leaf, {NodeKind::Fraction, NodeKind::Radical}))
            fault(leaf, QStringLiteral("a bar line outside a fraction"));
        if (leaf.role() == Role::Sign && !within(leaf, {NodeKind::Radical}))
            fault(leaf, QStringLiteral("a radical sign outside a radical"));
        if ((leaf.role() == Role::Open || leaf.role() == Role::Close) && !within(leaf, {NodeKind::Delimited}))
            fault(leaf, QStringLiteral("a tall delimiter outside a group"));
    });
    const std::function<void(const Node&)> visit = [&](const Node& node) {
        // A part that exists but has no ink counts as absent, so a fraction with a blank numerator
        // is a fault. Delimiters and radical signs below need only exist.
        const auto shows = [](const Node* part) { return part && !part->box().ink.isEmpty(); };
        if (node.kind() == NodeKind::Fraction && !(shows(node.child(Role::Numerator)) && shows(node.child(Role::Denominator))))
            fault(node, QStringLiteral("a fraction without numerator or denominator"));
        if (node.kind() == NodeKind::Delimited && !(node.child(Role::Open) && node.child(Role::Close)))
            fault(node, QStringLiteral("a group without its opening or closing delimiter"));
        if (node.kind() == NodeKind::Radical && !node.child(Role::Sign))
            fault(node, QStringLiteral("a radical without its sign"));
        for (const auto& c : node.children())
            visit(*c);
    };
    visit(root);
    // Each operation on the surface must have exactly one leaf. A difference means something was
    // drawn that the model does not hold, or held that was not drawn.
    if (leaves != ops.size())
        found << QStringLiteral("%1 leaves for %2 ops").arg(leaves).arg(ops.size());
    return found;
}

class PageModel : public testsupport::PageTest {};

TEST_F(PageModel, EveryFormulaOfEveryPageIsHeldAsTheConstructItIs)
{
    for (const bool bookman : {true, false}) {
        // Lives for one pass of the loop, so the face is hidden from here to the end of the pass
        // without Bookman and the pass before it runs with the face in place.
        std::optional<testsupport::WithoutFace> hidden;
        // Both typesetters' contexts are handed over, since the pages are drawn on screen and on
        // paper within the same pass.
        if (!bookman)
            hidden.emplace(render::face::bookman, std::initializer_list<render::Context*>{&surfaces.screen.draw, &surfaces.paper.draw});
        for (const bool onPaper : {false, true}) {
            for (const pages::PageEntry& page : pages::catalogue()) {
                SCOPED_TRACE(page.number.toStdString() + (onPaper ? " paper" : " screen") + (bookman ? "" : " without Bookman"));
                const render::Canvas& drawn = drawPage(page.number, onPaper);
                // The tree and the list are read from the same drawing, which the comparison of
                // leaves with operations depends on.
                const QStringList wrong = faults(drawn.model().root(), drawn.displayList());
                EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
            }
        }
    }
}

}  // namespace

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/readingorder.h"

#include "render/formulamodel.h"
#include "render/formulatext.h"
#include "render/pagelines.h"

#include <QHashFunctions>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace render {

namespace {

// What a node counts as when its line is divided into units; a Tag ends up as a prose unit.
enum class Part { Prose, Formula, Tag };

// Prose is Japanese text; spaces and Japanese punctuation go with what they follow, an item number
// "(1)" starting a line is prose, a number such as "(5.38)" a formula's tag.
Part partOf(const Node& node, const std::vector<Part>& before)
{
    static const QRegularExpression joining(QStringLiteral(R"(^[\s\x{3000}-\x{303F}\x{FF0C}\x{FF0E}\x{FF1A}\x{FF1B}]*$)"));
    static const QRegularExpression item(QStringLiteral(R"(^\(\d+\)\s*$)"));
    static const QRegularExpression tag(QStringLiteral(R"(^\s*\(\d+\.\d+\)\s*$)"));
    const QString text = node.text();
    // A node with children is judged by its kind alone, whatever its text looks like.
    if (!node.isLeaf())
        return node.kind() == NodeKind::Text ? Part::Prose : Part::Formula;
    // This pattern also matches empty text, so an empty leaf starting a line is prose; further
    // along it goes by its kind.
    if (before.empty() && (text.contains(joining) || text.contains(item)))
        return Part::Prose;
    if (text.contains(tag))
        return Part::Tag;
    // before cannot be empty here, as the test for a line's start has already taken such text.
    // After a tag the text becomes prose, so a full stop behind "(5.38)" does not join the tag.
    if (text.contains(joining) && !text.isEmpty())
        return before.back() == Part::Tag ? Part::Prose : before.back();
    return node.kind() == NodeKind::Text ? Part::Prose : Part::Formula;
}

// The display list's index of each drawn operation, found by what it draws where.
class DrawnIndex {
public:
    // The keys point into the strings of drawn, which must outlive the index and stay unchanged.
    // Of two operations with equal keys, the later index is kept.
    explicit DrawnIndex(const std::vector<DrawOp>& drawn)
    {
        index_.reserve(drawn.size());
        for (size_t i = 0; i < drawn.size(); ++i)
            index_.insert_or_assign(Key(drawn[i]), int(i));
    }
    // Floats are compared exactly, so the operation must carry the very coordinates of the display
    // list; otherwise nothing is found. Colour takes no part.
    std::optional<int> of(const DrawOp& op) const
    {
        const auto it = index_.find(Key(op));
        return it == index_.end() ? std::nullopt : std::optional<int>(it->second);
    }

private:
    // Refers to the op's strings; lives no longer than the op.
    struct Key {
        explicit Key(const DrawOp& op)
            : kind(op.kind), x(op.x), y(op.y), x2(op.x2), y2(op.y2), size(op.size), code(op.code), face(&op.face),
              text(&op.text)
        {
        }
        DrawOp::Kind kind;
        float x, y, x2, y2, size;
        int code;
        const QString* face;
        const QString* text;
        bool operator==(const Key& o) const
        {
            return std::tie(kind, x, y, x2, y2, size, code, *face, *text)
                   == std::tie(o.kind, o.x, o.y, o.x2, o.y2, o.size, o.code, *o.face, *o.text);
        }
    };
    struct Hash {
        // The face is left out of the hash but not out of the comparison: operations differing in
        // face alone share a hash and are still told apart.
        size_t operator()(const Key& k) const { return qHashMulti(0, int(k.kind), k.x, k.y, k.x2, k.y2, k.size, k.code, *k.text); }
    };
    std::unordered_map<Key, int, Hash> index_;
};

// Gathers the operations and the cell of all leaves under the nodes. Prose gets its text here; a
// formula's text is left empty for the caller to fill from its forms.
TextUnit unitOf(TextUnit::Kind kind, const std::vector<const Node*>& nodes, const DrawnIndex& drawn)
{
    TextUnit unit;
    unit.kind = kind;
    for (const Node* node : nodes) {
        node->forEachLeaf([&](const Node& leaf) {
            const DrawOp& op = *leaf.mark();
            // Bars and drawing pieces have no Unicode text and add no index, yet they still widen
            // the cell below.
            if (const std::optional<int> at = drawn.of(op); at && !op.unicode.isEmpty())
                unit.ops.push_back(*at);
            unit.cell |= markCell(op);
        });
        if (kind == TextUnit::Kind::Prose)
            unit.text += node->text();
    }
    // Nodes come in reading order, which need not be drawing order; sorting puts the indices in
    // display-list order.
    std::sort(unit.ops.begin(), unit.ops.end());
    return unit;
}

}  // namespace

PageText readingOrder(const Model& model, const std::vector<DrawOp>& drawn)
{
    const DrawnIndex index(drawn);
    PageText out;
    for (const PageLine& line : pageLines(model.root())) {
        if (line.items.empty())
            continue;
        // Taken from the first line that has items, since empty lines were skipped above.
        if (out.lines.empty())
            out.header = line.items.front().node->text();
        std::vector<Part> parts;
        for (const LineItem& item : line.items)
            parts.push_back(partOf(*item.node, parts));
        // Runs of the same part, a tag moved behind the formula it follows or precedes.
        std::vector<std::pair<Part, std::vector<const Node*>>> runs;
        // Tags are held back and added after the line's other runs. They do not close a run:
        // formula, tag, prose gives formula, prose, tag, and several tags on a line become one
        // unit.
        std::vector<const Node*> tags;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i] == Part::Tag) {
                tags.push_back(line.items[i].node);
                continue;
            }
            if (runs.empty() || runs.back().first != parts[i])
                runs.push_back({parts[i], {}});
            runs.back().second.push_back(line.items[i].node);
        }
        if (!tags.empty())
            runs.push_back({Part::Tag, tags});
        TextLine units;
        for (const auto& [part, nodes] : runs) {
            if (part == Part::Formula) {
                TextUnit unit = unitOf(TextUnit::Kind::Formula, nodes, index);
                unit.formula = formulaText(nodes);
                unit.text = unit.formula.linear;
                units.units.push_back(std::move(unit));
            } else {
                TextUnit unit = unitOf(TextUnit::Kind::Prose, nodes, index);
                // The space parts the tag from what precedes it when copied, as in "x = 1 (5.38)";
                // a tag alone on its line gets none.
                if (part == Part::Tag)
                    unit.text = (units.units.empty() ? QString() : QStringLiteral(" ")) + unit.text.trimmed();
                units.units.push_back(std::move(unit));
            }
        }
        // Each start is the text's length before the unit is added, so units "ab" and "x+1" start
        // at 0 and 2, and the next line at 6. The line break belongs to no piece.
        for (const TextUnit& unit : units.units) {
            out.pieces.push_back({out.text.size(), unit.text.size(), unit.cell});
            out.text += unit.text;
        }
        out.text += u'\n';
        out.lines.push_back(std::move(units));
    }
    return out;
}

}  // namespace render

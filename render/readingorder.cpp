// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/readingorder.h"

#include "render/faces.h"
#include "render/formulamodel.h"
#include "render/formulatext.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace render {

namespace {

struct Item {
    const Node* node;
    Box box;
    float centre;
    float reach;
};

struct Line {
    float top, centre;
    std::vector<Item> items;
};

bool isProseRun(const Node& node)
{
    return node.isLeaf() && node.mark()->kind == DrawOp::Kind::Text && node.mark()->face == face::body;
}

// Where a node stands for finding its line: a run by its text cell, a construct by its ink.
Item itemOf(const Node& node)
{
    const Box box = node.box();
    if (node.isLeaf() && !node.mark()->unicode.isEmpty())
        return {&node, box, node.mark()->y + node.mark()->h / 2, node.mark()->h};
    return {&node, box, float(box.ink.center().y()), std::max(float(box.ink.height()), 1.0f)};
}

// The most used size of the body face: the size prose is set in.
float proseSize(const Node& root)
{
    QHash<float, int> counts;
    root.forEachLeaf([&](const Node& leaf) {
        if (isProseRun(leaf) && !leaf.mark()->unicode.trimmed().isEmpty())
            ++counts[leaf.mark()->size];
    });
    float best = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most || (it.value() == most && it.key() > best)) {
            best = it.key();
            most = it.value();
        }
    }
    return best;
}

// The line whose centre is nearest, if within reach.
Line* nearest(std::vector<Line>& lines, float centre, float reach)
{
    Line* best = nullptr;
    for (Line& line : lines) {
        if (std::abs(line.centre - centre) < reach && (!best || std::abs(line.centre - centre) < std::abs(best->centre - centre)))
            best = &line;
    }
    return best;
}

bool isJapanese(const QString& text)
{
    static const QRegularExpression japanese(QStringLiteral(R"([\p{Hiragana}\p{Katakana}\p{Han}])"));
    return text.contains(japanese);
}

std::vector<Line> linesOf(const Node& root)
{
    const float size = proseSize(root);
    // Rows of prose-sized body text make the lines, rows holding Japanese first: a row of digits
    // above or below one (a fraction's) belongs to its line.
    std::map<float, std::vector<const Node*>> rows;
    for (const auto& child : root.children()) {
        if (isProseRun(*child) && child->mark()->size == size && !child->mark()->unicode.trimmed().isEmpty())
            rows[child->mark()->y].push_back(child.get());
    }
    std::vector<std::pair<bool, const Node*>> anchors;
    for (const auto& [y, row] : rows)
        anchors.push_back({!std::any_of(row.begin(), row.end(), [](const Node* n) { return isJapanese(n->text()); }), row.front()});
    std::stable_sort(anchors.begin(), anchors.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Line> lines;
    for (const auto& [plain, node] : anchors) {
        const Item item = itemOf(*node);
        if (!nearest(lines, item.centre, item.reach))
            lines.push_back({node->mark()->y, item.centre, {}});
    }
    for (const auto& child : root.children()) {
        if (child->kind() == NodeKind::Figure)
            continue;
        const Item item = itemOf(*child);
        Line* line = nearest(lines, item.centre, item.reach);
        if (!line) {
            lines.push_back({float(item.box.ink.top()), item.centre, {}});
            line = &lines.back();
        }
        line->items.push_back(item);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.top < b.top; });
    for (Line& line : lines)
        std::stable_sort(line.items.begin(), line.items.end(), [](const Item& a, const Item& b) { return a.box.x < b.box.x; });
    return lines;
}

enum class Part { Prose, Formula, Tag };

// Prose is Japanese text; spaces and Japanese punctuation go with what they follow, an item number
// "(1)" starting a line is prose, a number such as "(5.38)" a formula's tag.
Part partOf(const Node& node, const std::vector<Part>& before)
{
    static const QRegularExpression joining(QStringLiteral(R"(^[\s\x{3000}-\x{303F}\x{FF0C}\x{FF0E}\x{FF1A}\x{FF1B}]*$)"));
    static const QRegularExpression item(QStringLiteral(R"(^\(\d+\)\s*$)"));
    static const QRegularExpression tag(QStringLiteral(R"(^\s*\(\d+\.\d+\)\s*$)"));
    const QString text = node.text();
    if (!node.isLeaf())
        return node.kind() == NodeKind::Text ? Part::Prose : Part::Formula;
    if (before.empty() && (text.contains(joining) || text.contains(item)))
        return Part::Prose;
    if (text.contains(tag))
        return Part::Tag;
    if (text.contains(joining) && !text.isEmpty())
        return before.back() == Part::Tag ? Part::Prose : before.back();
    return node.kind() == NodeKind::Text ? Part::Prose : Part::Formula;
}

// The display list's index of each drawn operation, found by what it draws where.
class DrawnIndex {
public:
    explicit DrawnIndex(const std::vector<DrawOp>& drawn)
    {
        for (qsizetype i = 0; i < qsizetype(drawn.size()); ++i)
            index_.insert(key(drawn[size_t(i)]), int(i));
    }
    std::optional<int> of(const DrawOp& op) const
    {
        const auto it = index_.constFind(key(op));
        return it == index_.cend() ? std::nullopt : std::optional<int>(it.value());
    }

private:
    static QString key(const DrawOp& op)
    {
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
            .arg(int(op.kind))
            .arg(double(op.x))
            .arg(double(op.y))
            .arg(double(op.x2))
            .arg(double(op.y2))
            .arg(double(op.size))
            .arg(op.code)
            .arg(op.face, op.text);
    }
    QHash<QString, int> index_;
};

TextUnit unitOf(TextUnit::Kind kind, const std::vector<const Node*>& nodes, const DrawnIndex& drawn)
{
    TextUnit unit;
    unit.kind = kind;
    for (const Node* node : nodes) {
        node->forEachLeaf([&](const Node& leaf) {
            const DrawOp& op = *leaf.mark();
            if (const std::optional<int> at = drawn.of(op); at && !op.unicode.isEmpty())
                unit.ops.push_back(*at);
            if (op.kind == DrawOp::Kind::Text || op.kind == DrawOp::Kind::Glyph)
                unit.cell |= QRectF(op.x, op.y, op.w, op.h);
            else
                unit.cell |= markInk(op);
        });
        if (kind == TextUnit::Kind::Prose)
            unit.text += node->text();
    }
    std::sort(unit.ops.begin(), unit.ops.end());
    return unit;
}

}  // namespace

PageText readingOrder(const Model& model, const std::vector<DrawOp>& drawn)
{
    const DrawnIndex index(drawn);
    PageText out;
    for (const Line& line : linesOf(model.root())) {
        if (line.items.empty())
            continue;
        if (out.lines.empty())
            out.header = line.items.front().node->text();
        std::vector<Part> parts;
        for (const Item& item : line.items)
            parts.push_back(partOf(*item.node, parts));
        // Runs of the same part, a tag moved behind the formula it follows or precedes.
        std::vector<std::pair<Part, std::vector<const Node*>>> runs;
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
                if (part == Part::Tag)
                    unit.text = (units.units.empty() ? QString() : QStringLiteral(" ")) + unit.text.trimmed();
                units.units.push_back(std::move(unit));
            }
        }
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

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/pagelines.h"

#include "render/faces.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>

namespace render {

bool isProseRun(const Node& node)
{
    return node.isLeaf() && node.mark()->kind == DrawOp::Kind::Text && node.mark()->face == face::body;
}

namespace {

// Where a node stands for finding its line: a run by its text cell, a construct by its ink.
LineItem itemOf(Node& node)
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
PageLine* nearest(std::vector<PageLine>& lines, float centre, float reach)
{
    PageLine* best = nullptr;
    for (PageLine& line : lines) {
        if (std::abs(line.centre - centre) < reach && (!best || std::abs(line.centre - centre) < std::abs(best->centre - centre)))
            best = &line;
    }
    return best;
}

}  // namespace

std::vector<PageLine> pageLines(const Node& root)
{
    const float size = proseSize(root);
    // Rows of prose-sized body text make the lines, rows holding Japanese first: a row of digits
    // above or below one (a fraction's) belongs to its line.
    std::map<float, std::vector<Node*>> rows;
    for (const auto& child : root.children()) {
        if (isProseRun(*child) && child->mark()->size == size && !child->mark()->unicode.trimmed().isEmpty())
            rows[child->mark()->y].push_back(child.get());
    }
    std::vector<std::pair<bool, Node*>> anchors;
    for (const auto& [y, row] : rows)
        anchors.push_back({!std::any_of(row.begin(), row.end(), [](const Node* n) { return isJapanese(n->text()); }), row.front()});
    std::stable_sort(anchors.begin(), anchors.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PageLine> lines;
    for (const auto& [plain, node] : anchors) {
        const LineItem item = itemOf(*node);
        if (!nearest(lines, item.centre, item.reach))
            lines.push_back({node->mark()->y, item.centre, {}});
    }
    for (const auto& child : root.children()) {
        if (child->kind() == NodeKind::Figure)
            continue;
        const LineItem item = itemOf(*child.get());
        PageLine* line = nearest(lines, item.centre, item.reach);
        if (!line) {
            lines.push_back({float(item.box.ink.top()), item.centre, {}});
            line = &lines.back();
        }
        line->items.push_back(item);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const PageLine& a, const PageLine& b) { return a.top < b.top; });
    for (PageLine& line : lines)
        std::stable_sort(line.items.begin(), line.items.end(), [](const LineItem& a, const LineItem& b) { return a.box.x < b.box.x; });
    return lines;
}

}  // namespace render

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/pagetext.h"

#include "render/canvas.h"
#include "render/faces.h"
#include "render/formulatext.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

namespace render {

namespace {

struct Line {
    float top, centre;
    std::vector<const DrawOp*> runs;
};

bool isShown(const DrawOp& op)
{
    return (op.kind == DrawOp::Kind::Text || op.kind == DrawOp::Kind::Glyph) && !op.unicode.isEmpty();
}

bool isJapanese(const QString& text)
{
    static const QRegularExpression japanese(QStringLiteral(R"([\p{Hiragana}\p{Katakana}\p{Han}])"));
    return text.contains(japanese);
}

// Spaces and the punctuation of Japanese text belong to what they follow; an item number "(1)"
// starting a line is prose.
TextUnit::Kind kindOf(const QString& text, const TextLine& line)
{
    static const QRegularExpression joining(QStringLiteral(R"(^[\s\x{3000}-\x{303F}\x{FF0C}\x{FF0E}\x{FF1A}\x{FF1B}]*$)"));
    static const QRegularExpression item(QStringLiteral(R"(^\(\d+\)\s*$)"));
    if (line.units.empty() && (text.contains(joining) || text.contains(item)))
        return TextUnit::Kind::Prose;
    if (text.contains(joining))
        return line.units.back().kind;
    return isJapanese(text) ? TextUnit::Kind::Prose : TextUnit::Kind::Formula;
}

float centreOf(const DrawOp& op)
{
    return op.y + op.h / 2;
}

// The most used size of the body face: the size prose is set in.
float proseSize(const DisplayList& ops)
{
    QHash<float, int> counts;
    for (const DrawOp& op : ops) {
        if (isShown(op) && op.face == face::body)
            ++counts[op.size];
    }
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

}  // namespace

PageText pageText(const Canvas& canvas)
{
    const DisplayList& ops = canvas.displayList();
    const float size = proseSize(ops);
    // Rows of prose-sized body text make the lines, rows holding Japanese first: a row of
    // brackets above or below one (a fraction's) belongs to its line.
    std::map<float, std::vector<const DrawOp*>> rows;
    for (const DrawOp& op : ops) {
        if (isShown(op) && op.face == face::body && op.size == size)
            rows[op.y].push_back(&op);
    }
    std::vector<std::pair<bool, const DrawOp*>> anchors;
    for (const auto& [y, row] : rows)
        anchors.push_back({!std::any_of(row.begin(), row.end(), [](const DrawOp* op) { return isJapanese(op->unicode); }), row.front()});
    std::stable_sort(anchors.begin(), anchors.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Line> lines;
    for (const auto& [plain, op] : anchors) {
        if (!nearest(lines, centreOf(*op), op->h))
            lines.push_back({op->y, centreOf(*op), {}});
    }
    // Everything else goes with the nearest line within its own height.
    for (const DrawOp& op : ops) {
        if (!isShown(op))
            continue;
        Line* line = nearest(lines, centreOf(op), op.h);
        if (!line) {
            lines.push_back({op.y, centreOf(op), {}});
            line = &lines.back();
        }
        line->runs.push_back(&op);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.top < b.top; });
    PageText out;
    for (const Line& line : lines) {
        if (line.runs.empty())
            continue;
        if (out.lines.empty())
            out.header = line.runs.front()->unicode;
        TextLine units;
        for (const DrawOp* op : line.runs) {
            const TextUnit::Kind kind = kindOf(op->unicode, units);
            if (units.units.empty() || units.units.back().kind != kind)
                units.units.push_back({kind, {}, {}, {}, {}});
            TextUnit& unit = units.units.back();
            unit.text += op->unicode;
            unit.ops.push_back(int(op - ops.data()));
            unit.cell |= QRectF(op->x, op->y, op->w, op->h);
        }
        for (TextUnit& unit : units.units) {
            if (unit.kind == TextUnit::Kind::Formula)
                unit.formula = drawnFormula(unit.text);
            out.pieces.push_back({out.text.size(), unit.text.size(), unit.cell});
            out.text += unit.text;
        }
        out.text += u'\n';
        out.lines.push_back(std::move(units));
    }
    return out;
}

QString latexText(const PageText& page)
{
    QString out;
    for (const TextLine& line : page.lines) {
        if (line.isDisplay()) {
            out += QStringLiteral("\\[ %1 \\]").arg(line.units.front().formula.latex);
        } else {
            for (const TextUnit& unit : line.units)
                out += unit.kind == TextUnit::Kind::Prose ? latexEscaped(unit.text) : u'$' + unit.formula.latex + u'$';
        }
        out += QLatin1String("\n\n");
    }
    return out;
}

}  // namespace render

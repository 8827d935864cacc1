// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/signglyphs.h"

#include "render/canvas.h"
#include "render/numeric.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace render {

namespace {

void eachLeaf(Node& node, const std::function<void(Node&)>& at)
{
    if (node.isLeaf())
        at(node);
    for (const auto& c : node.children())
        eachLeaf(*c, at);
}

bool isFormulaRun(const Node& leaf)
{
    const DrawOp& op = *leaf.mark();
    return op.kind == DrawOp::Kind::Text && leaf.kind() != NodeKind::Text;
}

const QString& primes()
{
    static const QString ranked = QStringLiteral("\u2032'\u2019");
    return ranked;
}

bool isPrime(const DrawOp& op)
{
    const QString shown = op.unicode.trimmed();
    return op.text == op.unicode && shown.size() == 1 && primes().contains(shown);
}

// The same run in another text and style, on the same baseline, its ink centred where the old
// ink was.
DrawOp redrawnAs(const DrawOp& old, const DrawOp& style)
{
    DrawOp op = old;
    op.text = style.text;
    op.unicode = style.unicode;
    op.face = style.face;
    op.bold = style.bold;
    op.italic = style.italic;
    shapeRun(op);
    op.y = old.y + old.ascent - op.ascent;
    op.x += float(nearest(inkRect(old).center().x() - inkRect(op).center().x()));
    return op;
}

}  // namespace

void oneGlyphPerSign(Node& page)
{
    static const QString fullWidth = QStringLiteral("\uFF1D\uFF0B\uFF0D");
    static const QString math = QStringLiteral("=+\u2212");
    std::optional<DrawOp> prime;
    // A true prime first, then the formula's italic face over an upright one, then the first drawn.
    const auto rankOf = [](const DrawOp& op) { return primes().indexOf(op.unicode.trimmed()) * 2 + (op.italic ? 0 : 1); };
    qsizetype rank = primes().size() * 2;
    eachLeaf(page, [&](Node& leaf) {
        const DrawOp& op = *leaf.mark();
        if (isFormulaRun(leaf) && isPrime(op) && rankOf(op) < rank) {
            rank = rankOf(op);
            prime = op;
        }
    });
    eachLeaf(page, [&](Node& leaf) {
        if (!isFormulaRun(leaf))
            return;
        const DrawOp& op = *leaf.mark();
        if (std::any_of(op.text.cbegin(), op.text.cend(), [&](QChar c) { return fullWidth.contains(c); })) {
            // The run starts where it did; the spacing step sets what follows by its ink.
            DrawOp redrawn = op;
            for (qsizetype i = 0; i < fullWidth.size(); ++i) {
                redrawn.text.replace(fullWidth[i], math[i]);
                redrawn.unicode.replace(fullWidth[i], math[i]);
            }
            shapeRun(redrawn);
            leaf.setMark(std::move(redrawn));
        } else if (isPrime(op) && (op.text != prime->text || op.face != prime->face || op.italic != prime->italic
                                   || op.bold != prime->bold)) {
            leaf.setMark(redrawnAs(op, *prime));
        }
    });
}

}  // namespace render

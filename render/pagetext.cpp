// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/pagetext.h"

#include "render/canvas.h"
#include "render/formulatext.h"
#include "render/readingorder.h"

namespace render {

// Turns a drawn canvas into text: readingOrder builds the lines from the node model and the
// display list, and latexText writes them out as LaTeX.
PageText pageText(const Canvas& canvas)
{
    return readingOrder(canvas.model(), canvas.displayList());
}

QString latexText(const PageText& page)
{
    QString out;
    for (const TextLine& line : page.lines) {
        if (line.isDisplay()) {
            out += QStringLiteral("\\[ %1 \\]").arg(line.units.front().formula.latex);
        } else {
            // Only prose is escaped; a formula's latex is already markup, and escaping would spoil
            // its commands.
            for (const TextUnit& unit : line.units)
                out += unit.kind == TextUnit::Kind::Prose ? latexEscaped(unit.text) : u'$' + unit.formula.latex + u'$';
        }
        out += QLatin1String("\n\n");
    }
    return out;
}

}  // namespace render

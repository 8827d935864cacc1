// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRectF>
#include <QString>

#include <vector>

namespace render {

class Canvas;

// A formula as every reader gets it: a linear text form in Unicode, LaTeX (without the $ or
// display delimiters around it) and presentation MathML, the content of its <math> element
// (mathElement() in formulatext.h), carrying that LaTeX as its annotation.
struct FormulaText {
    QString linear;
    QString latex;
    QString mathml;
    // What the model held that no form can say; the forms are then the text its runs draw.
    QString error;
};

// A piece of a line read as one: prose, or a formula.
struct TextUnit {
    enum class Kind { Prose, Formula };
    Kind kind = Kind::Prose;
    // What copying and screen readers get: the words, or the formula's linear form.
    QString text;
    // A formula's forms; empty for prose.
    FormulaText formula;
    // The display-list operations it shows, for writers that tag what they draw.
    std::vector<int> ops;
    // Where it sits on the surface: its runs' cells together.
    QRectF cell;
};

struct TextLine {
    std::vector<TextUnit> units;
    // A formula on a line of its own.
    bool isDisplay() const { return units.size() == 1 && units.front().kind == TextUnit::Kind::Formula; }
};

// The text a page shows, line by line in reading order: what copying, the accessible text, the PDF's
// tags and the web page all read, so that each gives every formula in the same form.
struct PageText {
    // Where a unit's text sits in text.
    struct Piece {
        qsizetype start;
        qsizetype length;
        QRectF cell;
    };
    // The first line is the page's heading.
    std::vector<TextLine> lines;
    // The page's first run: the problem's header.
    QString header;
    QString text;  // the lines' units, each line ended by '\n'
    std::vector<Piece> pieces;
};

// The text of the surface's formula model in reading order (readingorder.h).
PageText pageText(const Canvas& canvas);

// The page as LaTeX: a paragraph a line, prose as text, formulas in $…$, a formula on a line of its
// own as a display formula.
QString latexText(const PageText& page);

}  // namespace render

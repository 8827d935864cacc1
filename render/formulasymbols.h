// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <vector>

namespace render {

class Node;

// A formula as its text forms read it: nodes of a page's model, in reading order.
using Formula = std::vector<const Node*>;

// One text form of a formula, or what kept it from being made.
struct FormulaForm {
    QString text;
    QString error;  // the node no form can say, described; empty when the form is whole
};

// What a character of a formula is to the forms that tell digits, letters and signs apart.
enum class MathChar { Space, Digit, Letter, Symbol, Sign, Prose };

// The listing writes full-width forms and ideographic spaces inside formulas; the forms read them as
// the ASCII characters they stand for, the full-width hyphen as the minus sign.
QString mathText(const QString& text);
MathChar classOf(QChar c);

// What a sign shows that a construct names (an operator, a delimiter, a radical's sign): its text,
// else what the construct was given for it, else what its drawing pieces build (∫ from the
// integral's halves, a bracket from a bracket's pieces, | from an upright line); empty when none
// says.
QString signText(const Node& node);

// The LaTeX of one character in math mode ("\partial", "x", "-"), or empty where LaTeX has none and
// the character goes into \text{}.
QString latexOf(QChar c);
// The LaTeX of a delimiter after \left or \right, or empty where it is none KaTeX knows.
QString latexDelimiter(const QString& sign);

// The children of a node without a role in reading order: row by row where they stand in rows one
// below another (a determinant's entries; a run by its text cell, a construct by its ink), each row
// left to right by where they stand, building order where they start at the same place.
std::vector<const Node*> partsInOrder(const Node& node);

// A part of a node that shows text but has a role no form reads in that node (a fraction's bar
// drawn in one run with the sign after it), or null: the forms fail on it rather than drop text.
const Node* unreadPart(const Node& construct);

// What a hand-built fraction's bar shows besides its pieces: the listing draws the last piece and
// the sign after the fraction as one run. The forms read it after the fraction; empty where none.
QString barTail(const Node& fraction);

// What a form says of a node it cannot make: its kind, where it stands and what it shows, and what
// it lacks (missing, for example "its denominator") or that no form says it.
QString formError(const Node& node, const char* missing = nullptr);

// Where a node is drawing only, which the forms never read: a fraction's bar, a radical's overbar.
// A bar that no fraction or radical holds is no such node: it stands for a fraction the model
// does not know.
bool isDrawingOnly(const Node& node);

}  // namespace render

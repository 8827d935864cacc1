// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/formulamodel.h"

#include <QString>

#include <vector>

namespace render {

// A node of the page on a line, and where it stands for finding its line: a run by its text cell, a
// construct by its ink.
struct LineItem {
    Node* node;
    Box box;
    float centre;
    float reach;
};

struct PageLine {
    float top, centre;
    // Left to right by where their advances start.
    std::vector<LineItem> items;
};

// The lines of a page as a reader finds them: a line is a row of the page's prose runs (the body face
// at its most used size) with what stands about it; a fraction, a large operator or a script goes with
// the line its middle is nearest, and what is near no prose makes a line of its own. Figures belong to
// no line. Top to bottom.
std::vector<PageLine> pageLines(const Node& root);

// A run of the body face: prose, a label, a heading.
bool isProseRun(const Node& node);
}  // namespace render

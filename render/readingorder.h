// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/pagetext.h"

namespace render {

class Model;
struct DrawOp;

// The page text of a surface's formula model, in reading order. A line is a row of the page's prose
// runs (the body face at its most used size) with what stands about it: a fraction, a large
// operator or a script goes with the line its middle is nearest. Within a line the page's nodes
// are read left to right by where they stand; the nodes between two pieces of prose make one
// formula, whose forms are made from its nodes, and a tag such as "(5.38)" follows the formula it
// stands beside. A unit's ops are the display list's indices of its leaves that show text; bars
// and drawing pieces stay out, as what a writer draws untagged.
PageText readingOrder(const Model& model, const std::vector<DrawOp>& drawn);

}  // namespace render

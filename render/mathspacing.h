// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/formulamodel.h"

namespace render {

// What a node is to the spacing of the sequence it stands in.
enum class Atom {
    Ordinary,     // a symbol, variable, number, radical
    Inner,        // a fraction, a group between tall delimiters
    Function,     // a function's name: sin, cos, log
    LargeOp,      // ∑ or ∫ with its limits
    Binary,
    Relation,
    Open,
    Close,
    Punctuation,
    Prose,        // running text
    Label,        // an item number such as "(1)"
    Tag,          // an equation number such as "(5.38)"
    Other,        // a rule or a figure: keeps its place
};

// What a node is on one side: a run ending in a comma is punctuation on its right, prose ending in
// "=" a relation.
enum class Side { Left, Right };
Atom atomOf(const Node& node, Side side);

// The left neighbour of a node in its sequence, and what stands before that: a binary sign after
// an opening, a relation, a sign or nothing is unary.
struct Neighbour {
    const Node* node;
    const Node* before;
};

// The ink gap a node wants after its left neighbour, in pixels, given the gap the listing set and
// the ems of the two: relations and binary signs with equal space each side (less for a binary
// sign, none after a unary one), a function's argument and an opening after a symbol close, a large
// operator a thin space from a factor before it and its body clear of its limits, juxtaposed factors
// a thin space at most, a quarter em between Japanese and a formula, a tag an em after its formula.
// Gaps over two em separate two formulas and stay. A sign's space is in its own em, other space in
// the smaller em of the two.
double wantedGap(const Neighbour& left, const Node& right, double listed, float emLeft, float emRight);

// The ink gap before a group that has no node of its own (a determinant between its rules): a
// relation's space after a relation, a thin space after anything else.
double gapBeforeGroup(const Node& left, float em);

// How far a tag stands from its formula at least, in em.
inline constexpr double tagGap = 1.0;

// How far a superscript or subscript stands from its base's ink, in pixels.
inline constexpr double scriptGap = 1.0;

// How far a large operator's limits stand at least from its sign's ink, in the sign's em.
inline constexpr double upperLimitGap = 0.11;
inline constexpr double lowerLimitGap = 0.17;

// How far what a script's leading sign (its unary minus) comes before stands from the sign's ink,
// in the sign's em: scripts set their signs close, as TeX's script styles do.
inline constexpr double unaryScriptGap = 0.1;

}  // namespace render

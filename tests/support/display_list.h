// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

// The font state that every run and construct must put back.
struct FontState {
    QString name;
    float size;
    bool bold;
    bool italic;
    bool operator==(const FontState&) const = default;
};
FontState fontState(const render::Canvas& canvas);
std::ostream& operator<<(std::ostream& os, const FontState& s);

// Ops of one kind, in drawing order.
std::vector<render::DrawOp> opsOf(const render::Canvas& canvas, render::DrawOp::Kind kind);
std::vector<render::DrawOp> texts(const render::Canvas& canvas);

// Text runs and glyphs: what prints characters.
inline bool isPrinted(const render::DrawOp& op)
{
    return op.kind == render::DrawOp::Kind::Text || op.kind == render::DrawOp::Kind::Glyph;
}

// Index of the n-th printed op whose text starts with the given text, or -1.
int findText(const render::DisplayList& ops, const QString& start, int n = 0);

// A "-" written at a size is drawn as the body face's minus sign, centred in the advance of the
// Courier hyphen (at 1.2 times the size) that the pages were laid out with.
struct Minus {
    float advance;  // from the pen before to the pen after
    float inset;    // from the pen before to the sign's run
};
Minus minusAt(float size, bool bold = false, bool italic = false);
bool isMinus(const render::DrawOp& op);
// Where the pen stands after a minus sign.
inline float endOfMinus(const render::DrawOp& op)
{
    const Minus m = minusAt(op.size, op.bold, op.italic);
    return op.x - m.inset + m.advance;
}

// The op recorded for an expected piece: a Courier "-" at a size is the minus sign (minusAt).
struct Recorded {
    QString face;
    QString text;
    float size;
    float inset;  // from the pen to the op
};
Recorded recorded(const QString& face, const QString& text, float size, bool bold = false, bool italic = false);
// Where the pen stands after an op: its advance, or a minus sign's.
inline float penAfter(const render::DrawOp& op)
{
    return isMinus(op) ? endOfMinus(op) : op.x + op.w;
}

// Where a text run's advance ends.
inline float endOf(const render::DrawOp& op)
{
    return op.x + op.w;
}

// Where an upright mark listed at x stands when it follows an italic run on the same rows: a pixel
// clear of the run's ink where the listed place is nearer, by 2 px at most (an italic correction).
float afterItalic(const render::DrawOp& before, const render::DrawOp& mark, float listed);

}  // namespace testsupport

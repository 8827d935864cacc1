// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/formulamodel.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// How one page's formulas stand against how they are meant to stand, measured on ink from the
// formula model. Each measure counts what it looked at and lists, one line each, what is off.
struct Measure {
    int candidates = 0;
    QStringList off;
    void add(const Measure& other)
    {
        candidates += other.candidates;
        off += other.off;
    }
};

// Fraction parts narrower than their bar (all its parts together) whose ink centre is more than
// 1.5 px off the bar's.
Measure fractionCentring(const render::Node& page);
// Fraction bars reaching more than 10 px past their wider part, both sides together.
Measure barReach(const render::Node& page);
// Relation signs with an ink gap outside 3.5–8 px on a side, or sides differing by more than 2 px.
Measure relationSpacing(const render::Node& page);
// Binary signs (not unary ones) outside 2.5–7 px on a side, or sides differing by more than 2 px.
Measure binarySpacing(const render::Node& page);
// Sub- and superscripts more than 2 px from their base's ink.
Measure scriptAttachment(const render::Node& page);
// Sub- and superscripts that start with a sign (e^{−x⁴}) and stand more than 2 px from what follows it.
Measure scriptSigns(const render::Node& page);
// Limits set over or under a large operator's sign (Σ) nearer its ink than 2 px below or 1.5 px above.
Measure limitClearance(const render::Node& page);
// Places in prose where kana or kanji meet a Latin letter or digit: within one run (there is no
// quarter em there), or across two runs side by side on a line less than 0.3 em apart in ink.
Measure proseSpacing(const render::Node& page);
// Commas in formulas (not in scripts) whose ink gap to what follows, unless set apart by 0.8 em or
// more, is outside 0.24–0.42 of their em.
Measure commaSpacing(const render::Node& page);
// Signs drawn with two glyphs in the formulas of one page: one candidate per sign the page uses.
Measure glyphPerSign(const render::Node& page);
// Pairs of single-glyph delimiters on one line, siblings in one node, more than 3 px shorter than
// the ink they enclose (a superscript may reach a little over a plain parenthesis); groups between
// delimiters drawn from pieces whose pieces stop more than 2 px short of the top or bottom of what
// they enclose.
Measure delimiterCover(const render::Node& page);
// Ink left of the margin: one candidate per leaf that shows.
Measure marginInk(const render::Node& page, float margin);

}  // namespace testsupport

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRectF>
#include <QString>

#include <vector>

namespace render {

class Canvas;

// The text a page shows, line by line in reading order, for copying and assistive technology.
struct PageText {
    // Where a run's text sits in the page text, and the run's cell on the surface.
    struct Piece {
        qsizetype start;
        qsizetype length;
        QRectF cell;
    };
    QString text;  // the lines, each ended by '\n'
    std::vector<Piece> pieces;
};

// A line is a row of the surface's prose runs (the body face at its most used size) with what
// is drawn about it: fractions, scripts and signs go with the line they stand in. Runs keep their
// drawing order within a line, which is the order the page is written in.
PageText pageText(const Canvas& canvas);

}  // namespace render

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QString>


namespace render {

// What the primitives and the formula layout draw with; a new context is as start-up leaves it.
struct Context {
    Context();

    long bookmanState = 0;  // 1: Bookman Old Style served, -1: not, 0: not yet known
    QColor paperColour;
    QColor colText;
    QColor colBlue;
    QColor colGreen;
    QColor colGrey;
    QColor colWhite;
    float supRaise = 0;
    float supRatio = 0;
    float subDrop = 0;
    float subRatio = 0;

    void dspInitColours();
    // The colour of the page drawn on: colText is the system button-text colour where that is
    // readable on it, black otherwise.
    void setPageColour(const QColor& page);
};

// True when a face of exactly that name (case-sensitive) can be served.
bool dspFontExists(const QString& name);

}  // namespace render

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "formula/cursor.h"
#include "render/formulamodel.h"

#include <QString>

#include <functional>

namespace formula {

// The writers at the page cursor of one surface, on the pen itself, so that a page script writes
// putText or putVar as its listing does; the construct families take it as their pen.
class Writers : public Cursor {
public:
    using Cursor::Cursor;

    // Cursor writers: print at (curX, curY) on the canvas and move curX past the output.
    void putText(const QString& text);
    void putHeading(const QString& text);
    void putFactorial();
    void putVar(const QString& text);
    void putVarTilde(const QString& text);
    void putVarSquared(const QString& text);
    void putSup(const QString& markup);
    void putSup(const QString& markup, float raise);
    void putSub(const QString& markup);
    void putMinus();
    void putUpright(const QString& text);
    void putCos();
    void putSin();
    void putDiff(const QString& variable);
    void putDelta();
    void putEpsilon();
    void putKappa();
    void putTheta();
    void putLambda();
    void putPhi();
    // How far below its cell top the ink of a variable, as putVar writes it, reaches.
    float varInkDepth(const QString& text);

private:
    // An italic correction: when the node just built ends in an italic run, the next upright mark on
    // the line keeps a pixel clear of its ink.
    void italicCorrection(const render::Node* built);
    // The superscript or subscript of the script node just built.
    const render::Node* lastScript(render::Role part) const;
    // Steps the cursor where the mark before asked for space and what write draws would start nearer.
    void stepClear(const std::function<void(render::Canvas&, float&)>& write, bool italicLetter = false);
    void symbolLetter(const QString& code, double factor, float raise);
};

}  // namespace formula

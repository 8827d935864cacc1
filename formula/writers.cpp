// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/writers.h"

#include "render/canvas.h"
#include "render/faces.h"

#include <algorithm>


namespace formula {

using render::scaled;

// Writes text, variables, scripts and Greek letters at the cursor and looks after the gaps between
// slanted and upright marks. A writer that ends in italic ink hands italicCorrection the node it
// built, which asks through keepClear for room; the next putText or putUpright answers through
// stepClear before drawing, as putVar does for requests measured by the pen. A request counts only
// directly after the mark that made it and at the same height, so drawing anything in between
// cancels it.
void Writers::stepClear(const std::function<void(render::Canvas&, float&)>& write, bool italicLetter)
{
    const ClearAfter clear = clearAfter;
    // Cleared before the tests, so a request is spent by the first writer that checks it, even
    // when it turns out not to apply.
    clearAfter.set = false;
    // Only what comes straight after the mark that asked, with nothing made in between.
    const render::Node* last = canvas->model().lastLeaf();
    if (!clear.set || clear.after != (last ? last->serial() : 0) || clear.y != curY)
        return;
    // An italic letter has no blank of its own to keep it off a tall closing delimiter: its ink
    // keeps two pixels more than the delimiter asks of a run's pen.
    const float gap = italicLetter ? 2 : 0;
    if (clear.byPen && !italicLetter) {
        // The step never goes backwards and never exceeds maxStep. With clear.x 105 and maxStep 2,
        // a pen at 104 moves 1, one at 100 moves 2 and one at 107 stays.
        curX += std::clamp(clear.x - curX, 0.0f, clear.maxStep);
        return;
    }
    // A trial run finds where the ink would begin. It advances a copy of curX, so the real cursor
    // is still at the start for the actual drawing.
    const QRectF ink = canvas->measure([&] {
                                 float x = curX;
                                 write(*canvas, x);
                             })->box().ink;
    // Text without ink, such as spaces, is treated as starting a canvas width away, which normally
    // makes the step 0.
    const float left = ink.isEmpty() ? curX + float(canvas->width()) : float(ink.left());
    curX += std::clamp(clear.x + gap - left, 0.0f, clear.maxStep);
}

void Writers::putText(const QString& text)
{
    stepClear([&](render::Canvas& c, float& x) { draw.dspBodyText(c, x, curY, text); });
    draw.dspBodyText(*canvas, curX, curY, text);
}

void Writers::putHeading(const QString& text)
{
    const QColor kept = canvas->foreColor();
    canvas->setForeColor(draw.colBlue);
    draw.dspBodyText(*canvas, curX, curY, text);
    canvas->setForeColor(kept);
}

void Writers::putFactorial()
{
    putSkip(3);
    draw.dspBodyText(*canvas, curX, curY, QStringLiteral("!"));
}

// Does nothing for a null node or one whose last mark is upright, so callers may pass either.
void Writers::italicCorrection(const render::Node* built)
{
    const render::Node* last = built ? built->lastLeaf() : nullptr;
    if (!last || !last->mark()->italic)
        return;
    float right = -1;
    // Every leaf is checked, since an earlier mark may reach further right than the last. The -1
    // means no ink was found. Ink ending at 40.5 asks for a clear edge at 41.5, with a step of at
    // most 2.
    built->forEachLeaf([&](const render::Node& leaf) {
        const QRectF ink = render::inkRect(*leaf.mark());
        if (!ink.isEmpty())
            right = std::max(right, float(ink.right()));
    });
    if (right >= 0)
        keepClear(right + 1, 2);
}

const render::Node* Writers::lastScript(render::Role part) const
{
    const render::Node* script = canvas->model().lastChild();
    return script ? script->child(part) : nullptr;
}

// A single character is drawn without padding, and only a letter asks for clearance. Longer text
// is spread out: "ab" gets a skip of 2 before a, between the letters and after b. Empty text still
// skips 2.
void Writers::putVar(const QString& text)
{
    if (clearAfter.byPen)
        stepClear([&](render::Canvas& c, float& x) { draw.dspVarText(c, x, curY, text); }, true);
    if (text.size() == 1) {
        draw.dspVarText(*canvas, curX, curY, text);
        if (text.at(0).isLetter())
            italicCorrection(canvas->model().lastChild());
        return;
    }
    for (const QChar c : text) {
        putSkip(2);
        draw.dspVarText(*canvas, curX, curY, QString(c));
    }
    putSkip(2);
}

void Writers::putVarTilde(const QString& text)
{
    putVar(text);
    // The tilde is placed with a local x, so curX stays after the variable. Being the newest leaf,
    // it also cancels the clearance putVar asked for.
    float x = curX - 12;
    draw.dspBodyText(*canvas, x, curY - 15, QStringLiteral("~"));
}

void Writers::putVarSquared(const QString& text)
{
    putVar(text);
    putSup(QStringLiteral("2"), draw.bookmanState == 1 ? 0.2f : 0.12f);
}

void Writers::putSup(const QString& markup)
{
    putSup(markup, draw.supRaise);
}

void Writers::putSup(const QString& markup, float raise)
{
    putSkip(2);
    draw.dspSuperscript(*canvas, curX, curY, markup, raise);
    putSkip(2);
    // Must come right after the script is drawn, because lastScript looks at the model's newest
    // child.
    italicCorrection(lastScript(render::Role::Superscript));
}

void Writers::putSub(const QString& markup)
{
    draw.dspSubscript(*canvas, curX, curY, markup);
    italicCorrection(lastScript(render::Role::Subscript));
}

void Writers::putMinus()
{
    putSkip(4);
    draw.dspCourierText(*canvas, curX, curY, QStringLiteral("-"));
    putSkip(4);
}

void Writers::putUpright(const QString& text)
{
    stepClear([&](render::Canvas& c, float& x) { draw.dspCourierText(c, x, curY, text); });
    draw.dspCourierText(*canvas, curX, curY, text);
}

void Writers::putCos()
{
    putUpright(QStringLiteral("cos"));
    putSkip(2);
}

void Writers::putSin()
{
    putUpright(QStringLiteral("sin"));
    putSkip(2);
}

void Writers::putDiff(const QString& variable)
{
    putVar(QStringLiteral("d"));
    putSkip(2);
    putVar(variable);
}

// A Symbol-face Greek letter at a temporary size, raised by a few pixels.
void Writers::symbolLetter(const QString& code, double factor, float raise)
{
    const render::Style entry = render::styleOf(*canvas);
    // Only the height passed down is raised; curY is unchanged, so later marks stay on the line.
    draw.dspSymbolItalic(*canvas, entry.withSize(scaled(entry.size, factor)), curX, curY - raise, code);
    italicCorrection(canvas->model().lastChild());
}

void Writers::putDelta()
{
    symbolLetter(QStringLiteral("d"), 1.2, 1);
}

void Writers::putEpsilon()
{
    symbolLetter(QStringLiteral("e"), 1.3, 6);
}

void Writers::putKappa()
{
    symbolLetter(QStringLiteral("k"), 1.2, 2);
}

void Writers::putTheta()
{
    draw.dspSymbolItalic(*canvas, curX, curY, QStringLiteral("q"));
    italicCorrection(canvas->model().lastChild());
}

void Writers::putLambda()
{
    draw.dspSymbolItalic(*canvas, curX, curY, QStringLiteral("l"));
    italicCorrection(canvas->model().lastChild());
}

void Writers::putPhi()
{
    const render::Style entry = render::styleOf(*canvas);
    draw.dspBodyText(*canvas, entry.withItalic(true), curX, curY, QString(QChar(0x03C6)));
    // It leaves the pen upright.
    render::setFont(*canvas, entry.withItalic(false));
    italicCorrection(canvas->model().lastChild());
}

// Drawing at height 0 makes the bottom of the ink the depth itself. Only the last mark is
// measured, and text that produces no mark gives 0. putPartialHeld uses the result to keep a
// numerator off its bar.
float Writers::varInkDepth(const QString& text)
{
    // Measured in the start-up face, upright and light, at the current size.
    const render::Style upright = render::styleOf(*canvas).withFace(render::face::body).withBold(false).withItalic(false);
    const std::unique_ptr<render::Node> var = canvas->measure([&] {
        float x = 0;
        draw.dspVarText(*canvas, upright, x, 0, text);
    });
    const render::Node* last = var->lastLeaf();
    return last ? float(render::markInk(*last->mark()).bottom()) : 0.0f;
}

}  // namespace formula

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/fractions.h"

#include "formula/writers.h"

#include "render/canvas.h"
#include "render/faces.h"
#include "render/numeric.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

using render::Canvas;

namespace formula {

using render::nearest;
namespace face = render::face;

namespace {

const QChar barPiece(0x2500);

// Each word is measured as a single sign. The list serves widths alone: the print methods test for
// their own words, so a new one needs a branch there too.
const QString greekKeywords[] = {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("omega"),
                                 QStringLiteral("pi"), QStringLiteral("epsln")};

// Letters outside ASCII fail this test and are measured in the part's own style, without the
// letter factor.
bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

}  // namespace

// Prints from left to right, eating the markup from the front of rest. A ^ or _ takes all that
// remains as its script and ends the part: "x^2" prints x, steps 2 px and raises the 2. x is a
// copy, so the caller's position stays.
void Fractions::printNumerator(const render::Style& style, const QString& num, float x, float yN)
{
    Writers& p = pen_;
    QString rest = num;
    while (!rest.isEmpty()) {
        if (rest.startsWith(u'^')) {
            x += 2;
            p.draw.dspSuperscript(*p.canvas, style, x, yN, rest.mid(1), p.draw.supRaise);
            return;
        }
        if (rest.startsWith(u'_')) {
            p.draw.dspSubscript(*p.canvas, style, x, yN, rest.mid(1));
            return;
        }
        if (rest.startsWith(QLatin1String("alpha"))) {
            p.draw.dspSymbolItalic(*p.canvas, style, x, yN, QStringLiteral("a"));
            rest.remove(0, 5);
        } else {
            p.draw.putMathText(*p.canvas, style, x, yN, rest.left(1));
            rest.remove(0, 1);
        }
    }
}

// Unlike in the numerator, ^ raises a single character and printing goes on: "a^2b" prints a, a
// raised 2, then b on the row. A _ still takes the whole rest and ends the part.
void Fractions::printDenominator(const render::Style& style, const QString& den, float x, float yD)
{
    Writers& p = pen_;
    // What follows a superscript is written in the style the superscript leaves.
    render::Style current = style;
    QString rest = den;
    while (!rest.isEmpty()) {
        if (rest.startsWith(u'^')) {
            x += 2;
            current = p.draw.dspSuperscript(*p.canvas, current, x, yD, rest.mid(1, 1), p.draw.supRaise);
            // Drops the mark with its one character; a ^ at the very end is removed alone, so the
            // loop still finishes.
            rest.remove(0, 2);
        } else if (rest.startsWith(u'_')) {
            p.draw.dspSubscript(*p.canvas, current, x, yD, rest.mid(1));
            return;
        } else if (rest.startsWith(QLatin1String("omega"))) {
            // Greek signs get a small space before them, as a fraction of charW: 0.3 of 10 is 3
            // px.
            x = float(double(x) + 0.3 * double(p.metrics.charW));
            p.draw.dspOmega(*p.canvas, current, x, yD);
            rest.remove(0, 5);
        } else if (rest.startsWith(QLatin1String("pi"))) {
            x = float(double(x) + 0.4 * double(p.metrics.charW));
            // Raised slightly above the row, by 0.6 px with lineH 20.
            p.draw.dspPi(*p.canvas, current, x, float(double(yD) - 0.03 * double(p.metrics.lineH)));
            rest.remove(0, 2);
        } else if (rest.startsWith(QLatin1String("epsln"))) {
            x = float(double(x) + 0.4 * double(p.metrics.charW));
            p.draw.dspEpsilon(*p.canvas, current, x, float(double(yD) - 0.03 * double(p.metrics.lineH)));
            rest.remove(0, 5);
        } else {
            p.draw.putMathText(*p.canvas, current, x, yD, rest.left(1));
            rest.remove(0, 1);
        }
    }
}

int Fractions::markupWidth(const QString& text)
{
    return markupWidth(render::styleOf(*pen_.canvas), text);
}

// Adds up the text sign by sign without drawing. Scripts count at full size, so the result is an
// estimate: in "a^2", a letter 8 wide counts 10.4, the mark nothing and a figure 7 wide counts 7,
// which makes 17.4 and returns 17.
int Fractions::markupWidth(const render::Style& style, const QString& text)
{
    Writers& p = pen_;
    // Letters are measured in the variables' face.
    const render::Style letters = style.withFace(p.draw.bookmanState == 1 ? face::bookman : face::times);
    float total = 0;
    QString rest = text;
    while (!rest.isEmpty()) {
        // Words are tested before single characters; otherwise "pi" would be measured as the two
        // letters p and i.
        const QString* keyword = std::find_if(std::begin(greekKeywords), std::end(greekKeywords),
                                              [&](const QString& k) { return rest.startsWith(k); });
        if (keyword != std::end(greekKeywords)) {
            total += render::advance(style, QStringLiteral("w"));
            rest.remove(0, keyword->size());
            continue;
        }
        const QChar c = rest.at(0);
        if (c == u'^' || c == u'_') {
            // markup only
        } else if (isAsciiLetter(c)) {
            total = float(double(total) + 1.3 * double(render::advance(letters, QString(c))));
        } else {
            total += render::advance(style, QString(c));
        }
        rest.remove(0, 1);
    }
    // Rounded once at the end, so the fractions of single characters are not lost on the way.
    return nearest(total);
}

// Draws the whole pieces as one string, then a last piece set back from the end so that the bar
// stops exactly there.
void Fractions::putBar(float room, float left, float right)
{
    Writers& p = pen_;
    const float end = p.curX + room - right;
    float x = p.curX + left;
    // One piece fewer than would cover the length, the last being drawn apart. With pieces 12
    // wide, a length of 100 gives 8 and a length of 96 gives 7.
    const int whole = std::max(0, int(std::ceil((end - x) / pieces(1))) - 1);
    const render::Model::LeafKind bar(p.canvas->model(), render::NodeKind::Rule, render::Role::Bar);
    if (whole > 0)
        p.draw.dspBodyText(*p.canvas, x, p.curY, QString(whole, barPiece));
    // For the length of 100 the last piece starts at 88 and overlaps the others by 8. Where the
    // bar is shorter than one piece, it starts at the left end and runs past the right one.
    x = std::max(p.curX + left, end - pieces(1));
    p.draw.dspBodyText(*p.canvas, x, p.curY, QString(barPiece));
    p.curX += room;
}

float Fractions::pieces(int n) const
{
    Writers& p = pen_;
    // Asked of the surface at the time of the call, so the length is not a stored constant.
    return p.canvas->textWidth(QString(n, barPiece));
}

// Borrows the cursor for putBar, which draws there and moves it, and then puts it back. Content
// without ink gets no bar.
void Fractions::putBarOver(const render::Node& content, float y)
{
    Writers& p = pen_;
    const QRectF ink = content.box().ink;
    if (ink.isEmpty())
        return;
    const float keptX = p.curX;
    const float keptY = p.curY;
    p.curX = float(ink.left()) - 2;
    p.curY = y;
    // Two pixels on both sides: ink from 40 to 100 gives a bar from 38 with room 64, ending at
    // 102.
    putBar(float(ink.width()) + 4);
    p.curX = keptX;
    p.curY = keptY;
}

// Measures both parts, centres them over a common bar length and draws the bar last. The scaled
// style is handed to the calls rather than set on the surface, and curX holds the left edge until
// the end.
void Fractions::putFracScaled(float factor, const QString& numerator, const QString& denominator)
{
    Writers& p = pen_;
    const render::Style entry = render::styleOf(*p.canvas);
    const render::Style style = entry.withSize(float(double(entry.size) * double(factor)));
    const render::NodeScope fraction(*p.canvas, render::NodeKind::Fraction);
    const int wn = markupWidth(style, numerator);
    const int wd = markupWidth(style, denominator);
    // The wider part plus the width of a "p" as overhang. Parts of 20 and 34 with a p of 8 give a
    // bar of 42, so the numerator starts 11 px in and the denominator 4.
    const float barLen = float(std::max(wn, wd)) + render::advance(style, QStringLiteral("p"));
    const double f = double(factor);
    float x = float(double(p.curX) + (double(barLen) - wn) * 0.5);
    // A numerator with a subscript is lifted more. The factor comes from a float, so 0.9f is
    // slightly under 0.9 and ten times it floors to 8, not 9; passing it as a double would move
    // the row by a pixel.
    const double raise = numerator.contains(u'_') ? std::floor(12 * f) : std::floor(10 * f);
    const float yN = float(double(p.curY) - raise);
    {
        const render::NodeScope part(*p.canvas, render::NodeKind::Row, render::Role::Numerator, numerator);
        if (numerator == QLatin1String("y"))
            p.draw.dspVarText(*p.canvas, style, x, yN - 2, numerator);
        else
            printNumerator(style, numerator, x, yN);
    }
    x = float(double(p.curX) + (double(barLen) - wd) * 0.5);
    const float barY = p.curY + 12;
    // Lowered where the figures would reach the row under the bar, so a pixel of space stays clear.
    const float figureTop = render::inkTop(style, QStringLiteral("0123456789"));
    // The cell position that puts the top of the figures 2 px below the bar's y. With curY 100 the
    // bar is at 112; an ascent of 12 and a figure top of -9 give 111.
    const float clearY = barY + 2 - (render::cellAscent(style) + figureTop);
    // The lower of the two positions wins: at factor 0.8 the usual row is at 110, so the 111 above
    // is used.
    const float yD = std::max(float(double(p.curY) + std::floor(13 * f + 0.5)), clearY);
    {
        const render::NodeScope part(*p.canvas, render::NodeKind::Row, render::Role::Denominator, denominator);
        printDenominator(style, denominator, x, yD);
    }
    const render::Model::LeafKind bar(p.canvas->model(), render::NodeKind::Rule, render::Role::Bar);
    p.canvas->line(Canvas::FirstPointGiven | Canvas::SecondIsOffset, p.curX, barY, barLen, 0);
    // The cursor moves by the bar's length, not by what the parts took up.
    p.curX += barLen;
}

void Fractions::putFrac(const QString& numerator, const QString& denominator)
{
    putFracScaled(1.0f, numerator, denominator);
}

void Fractions::putFracSmall(const QString& numerator, const QString& denominator)
{
    putFracScaled(0.8f, numerator, denominator);
}

void Fractions::putFracMid(const QString& numerator, const QString& denominator)
{
    putFracScaled(0.9f, numerator, denominator);
}

// Draws the bar first from measured widths, then both rows from their own x. The cursor ends after
// the denominator, back on the original line, and the surface is left in the light body face.
void Fractions::putPartialFrac(const QString& numerator, const QString& denominator)
{
    Writers& p = pen_;
    const float x0 = p.curX;
    const float y0 = p.curY;
    const render::NodeScope fraction(*p.canvas, render::NodeKind::Fraction);
    // The parts are measured in bold Times, and written in the light body face, which the pen keeps.
    const render::Style entry = render::styleOf(*p.canvas);
    const render::Style measured = entry.withBold(true).withFace(face::times);
    const render::Style parts = entry.withBold(false).withFace(face::body);
    // Set on the surface because most of the calls below are given no style.
    render::setFont(*p.canvas, parts);
    const qsizetype tilde = numerator.indexOf(QLatin1String("tilde"));
    // The width is taken from what follows the word "tilde", so "tildeu" is measured as u.
    const QString v = tilde >= 0 ? numerator.mid(tilde + 5) : numerator;
    // "N" takes the place of the partial sign in the measurement; for the named Greek letters
    // below, "Nb" covers the sign and the letter.
    const float wn = render::advance(measured, QStringLiteral("N") + v);
    const bool greek = denominator == QLatin1String("theta") || denominator == QLatin1String("phi")
                       || denominator == QLatin1String("fi");
    const float wd = render::advance(measured, greek ? QStringLiteral("Nb") : QStringLiteral("N") + denominator);
    const float barLen = std::max(wn, wd) + 4;
    const float barY = float(double(y0) + 0.4 * double(p.metrics.lineH));
    {
        const render::Model::LeafKind bar(p.canvas->model(), render::NodeKind::Rule, render::Role::Bar);
        p.canvas->line(Canvas::FirstPointGiven | Canvas::SecondIsOffset, x0, barY, barLen, 0);
    }
    const QString partial = QString(QChar(182));
    // An optional lets a row's scope end midway, so the numerator and the denominator become
    // separate children of the fraction.
    std::optional<render::NodeScope> part;
    part.emplace(*p.canvas, render::NodeKind::Row, render::Role::Numerator, numerator);

    // Raised where a descender would reach the row above the bar.
    const float yN = std::min(y0 - 13, barY - 1.5f - p.varInkDepth(v));
    float x = x0;
    if (numerator.isEmpty())
        x = float(double(x) + 0.6 * double(p.metrics.charW));
    else if (wd > wn)
        x = float(double(x) + 0.45 * (double(wd) - double(wn)));
    p.draw.dspSymbolText(*p.canvas, x, yN, partial);
    x += 2;
    if (tilde >= 0) {
        // putVarTilde is given no position and writes at the cursor, so the cursor is moved to the
        // numerator for it and set again at the end.
        p.curX = x;
        p.curY = yN;
        p.putVarTilde(numerator.right(1));
    } else {
        p.draw.dspVarText(*p.canvas, x, yN, numerator);
    }

    part.reset();
    part.emplace(*p.canvas, render::NodeKind::Row, render::Role::Denominator, denominator);
    const float yD = y0 + 10;
    x = x0;
    // The narrower row moves in by 0.45 of the difference, a little less than centred: widths of
    // 30 and 20 give 4.5 px.
    if (wn > wd)
        x = float(double(x) + 0.45 * (double(wn) - double(wd)));
    p.draw.dspSymbolText(*p.canvas, x, yD, partial);
    x += 2;
    if (denominator == QLatin1String("theta")) {
        p.draw.dspSymbolItalic(*p.canvas, x, yD, QStringLiteral("q"));
    } else if (denominator == QLatin1String("phi")) {
        p.draw.dspBodyText(*p.canvas, parts.withItalic(true), x, yD, QString(QChar(0x03C6)));
        // It leaves the pen upright.
        render::setFont(*p.canvas, parts.withItalic(false));
    } else if (denominator == QLatin1String("fi")) {
        p.draw.dspSymbolItalic(*p.canvas, x, yD, QStringLiteral("j"));
    } else {
        p.draw.dspVarText(*p.canvas, x, yD, denominator);
    }
    p.curX = x;
    p.curY = y0;
    // An upright mark right after it keeps a thin space (3 px) clear of the bar's end.
    p.keepClear(x0 + barLen + 3, 4);
}

// The bar has a fixed length of 2.4 character widths, 24 px with charW 10, and does not follow the
// letters. The cursor ends after the denominator.
void Fractions::putDerivFrac(const QString& f, const QString& v)
{
    Writers& p = pen_;
    const float x0 = p.curX;
    const render::NodeScope fraction(*p.canvas, render::NodeKind::Fraction);
    {
        const render::Model::LeafKind bar(p.canvas->model(), render::NodeKind::Rule, render::Role::Bar);
        p.canvas->line(Canvas::FirstPointGiven | Canvas::SecondIsOffset, x0, p.curY + 12, float(2.4 * double(p.metrics.charW)), 0);
    }
    float x = x0 + 2;
    const float yN = p.curY - 11;
    std::optional<render::NodeScope> part;
    part.emplace(*p.canvas, render::NodeKind::Row, render::Role::Numerator, QStringLiteral("d") + f);
    p.draw.dspVarText(*p.canvas, x, yN, QStringLiteral("d"));
    // An f gets 4 px after the d, other letters 2.
    x += f == QLatin1String("f") ? 4 : 2;
    p.draw.dspVarText(*p.canvas, x, yN, f);
    part.reset();
    part.emplace(*p.canvas, render::NodeKind::Row, render::Role::Denominator, QStringLiteral("d") + v);
    x = x0 + 2;
    // Half a line below the cursor's row, so this distance grows with lineH while the numerator's
    // 11 px is fixed.
    const float yD = float(double(p.curY) + 0.5 * double(p.metrics.lineH));
    p.draw.dspVarText(*p.canvas, x, yD, QStringLiteral("d"));
    x += 3;
    p.draw.dspVarText(*p.canvas, x, yD, v);
    p.curX = x;
}

// Here the bar comes last, because its length depends on where the ink of both rows ends.
void Fractions::putDeriv2Frac(const QString& f, const QString& v)
{
    Writers& p = pen_;
    const float x0 = p.curX;
    const render::NodeScope fraction(*p.canvas, render::NodeKind::Fraction);
    float x = x0 + 2;
    std::optional<render::NodeScope> part;
    part.emplace(*p.canvas, render::NodeKind::Row, render::Role::Numerator, QStringLiteral("d^2") + f);
    p.draw.dspVarText(*p.canvas, x, p.curY - 11, QStringLiteral("d"));
    x += 2;
    // The square stands 2 px above the numerator's letters; in the denominator it is given the
    // same y as its letter.
    p.draw.dspSquared(*p.canvas, x, p.curY - 13);
    p.draw.dspVarText(*p.canvas, x, p.curY - 11, f);
    part.reset();
    part.emplace(*p.canvas, render::NodeKind::Row, render::Role::Denominator, QStringLiteral("d") + v + QStringLiteral("^2"));
    x = x0 + 2;
    const float yD = p.curY + 14;
    p.draw.dspVarText(*p.canvas, x, yD, QStringLiteral("d"));
    x += 3;
    p.draw.dspVarText(*p.canvas, x, yD, v);
    p.draw.dspSquared(*p.canvas, x, yD);
    // Closes the denominator before the bar is drawn, so that the bar belongs to the fraction
    // itself and not to that row.
    part.reset();
    p.curX = x;
    // The listed length, or a pixel past the ink where a square stepped clear of its letter reaches further.
    float len = float((f == QLatin1String("P") ? 3.5 : 3.2) * double(p.metrics.charW));
    fraction.node().forEachLeaf([&](const render::Node& leaf) {
        // Ink ending 36 px right of x0 makes the length 37; shorter ink leaves it unchanged.
        len = std::max(len, float(render::inkRect(*leaf.mark()).right()) + 1 - x0);
    });
    const render::Model::LeafKind bar(p.canvas->model(), render::NodeKind::Rule, render::Role::Bar);
    p.canvas->line(Canvas::FirstPointGiven | Canvas::SecondIsOffset, x0, p.curY + 12, len, 0);
}

}  // namespace formula

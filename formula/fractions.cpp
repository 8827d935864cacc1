// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/typesetter.h"

#include "render/canvas.h"
#include "render/fontscope.h"
#include "render/faces.h"
#include "render/numeric.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

using render::Canvas;

namespace formula {

using render::FontScope;
using render::nearest;
namespace face = render::face;

namespace {

const QChar barPiece(0x2500);

const QString greekKeywords[] = {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("omega"),
                                 QStringLiteral("pi"), QStringLiteral("epsln")};

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

}  // namespace

void Typesetter::printNumerator(const QString& num, float x, float yN)
{
    QString rest = num;
    while (!rest.isEmpty()) {
        if (rest.startsWith(u'^')) {
            x += 2;
            dspSuperscript(*canvas, x, yN, rest.mid(1));
            return;
        }
        if (rest.startsWith(u'_')) {
            dspSubscript(*canvas, x, yN, rest.mid(1));
            return;
        }
        if (rest.startsWith(QLatin1String("alpha"))) {
            dspSymbolItalic(*canvas, x, yN, QStringLiteral("a"));
            rest.remove(0, 5);
        } else {
            putMathText(*canvas, x, yN, rest.left(1));
            rest.remove(0, 1);
        }
    }
}

void Typesetter::printDenominator(const QString& den, float x, float yD)
{
    QString rest = den;
    while (!rest.isEmpty()) {
        if (rest.startsWith(u'^')) {
            x += 2;
            dspSuperscript(*canvas, x, yD, rest.mid(1, 1));
            rest.remove(0, 2);
        } else if (rest.startsWith(u'_')) {
            dspSubscript(*canvas, x, yD, rest.mid(1));
            return;
        } else if (rest.startsWith(QLatin1String("omega"))) {
            x = float(double(x) + 0.3 * double(charW));
            dspOmega(*canvas, x, yD);
            rest.remove(0, 5);
        } else if (rest.startsWith(QLatin1String("pi"))) {
            x = float(double(x) + 0.4 * double(charW));
            dspPi(*canvas, x, float(double(yD) - 0.03 * double(lineH)));
            rest.remove(0, 2);
        } else if (rest.startsWith(QLatin1String("epsln"))) {
            x = float(double(x) + 0.4 * double(charW));
            dspEpsilon(*canvas, x, float(double(yD) - 0.03 * double(lineH)));
            rest.remove(0, 5);
        } else {
            putMathText(*canvas, x, yD, rest.left(1));
            rest.remove(0, 1);
        }
    }
}

int Typesetter::markupWidth(const QString& text)
{
    float total = 0;
    QString rest = text;
    while (!rest.isEmpty()) {
        const QString* keyword = std::find_if(std::begin(greekKeywords), std::end(greekKeywords),
                                              [&](const QString& k) { return rest.startsWith(k); });
        if (keyword != std::end(greekKeywords)) {
            total += canvas->textWidth(QStringLiteral("w"));
            rest.remove(0, keyword->size());
            continue;
        }
        const QChar c = rest.at(0);
        if (c == u'^' || c == u'_') {
            // markup only
        } else if (isAsciiLetter(c)) {
            const FontScope kept(*canvas);
            canvas->setFontName(bookmanState == 1 ? face::bookman : face::times);
            total = float(double(total) + 1.3 * double(canvas->textWidth(QString(c))));
        } else {
            total += canvas->textWidth(QString(c));
        }
        rest.remove(0, 1);
    }
    return nearest(total);
}

void Typesetter::putBar(float room, float left, float right)
{
    const float end = curX + room - right;
    float x = curX + left;
    const int whole = std::max(0, int(std::ceil((end - x) / pieces(1))) - 1);
    const render::Model::LeafKind bar(canvas->model(), render::NodeKind::Rule, render::Role::Bar);
    if (whole > 0)
        dspBodyText(*canvas, x, curY, QString(whole, barPiece));
    x = std::max(curX + left, end - pieces(1));
    dspBodyText(*canvas, x, curY, QString(barPiece));
    curX += room;
}

HandBuilt Typesetter::handFraction()
{
    return HandBuilt(*canvas, render::NodeKind::Fraction);
}

HandBuilt Typesetter::handRadical()
{
    return HandBuilt(*canvas, render::NodeKind::Radical);
}

HandBuilt Typesetter::handDelimited()
{
    return HandBuilt(*canvas, render::NodeKind::Delimited);
}

float Typesetter::pieces(int n) const
{
    return canvas->textWidth(QString(n, barPiece));
}

void Typesetter::putBarOver(const render::Node& content, float y)
{
    const QRectF ink = content.box().ink;
    if (ink.isEmpty())
        return;
    const float keptX = curX;
    const float keptY = curY;
    curX = float(ink.left()) - 2;
    curY = y;
    putBar(float(ink.width()) + 4);
    curX = keptX;
    curY = keptY;
}

void Typesetter::putFracScaled(float factor, const QString& numerator, const QString& denominator)
{
    const FontScope kept(*canvas);
    const render::NodeScope fraction(*canvas, render::NodeKind::Fraction);
    canvas->setFontSize(float(double(kept.size()) * double(factor)));
    const int wn = markupWidth(numerator);
    const int wd = markupWidth(denominator);
    const float barLen = float(std::max(wn, wd)) + canvas->textWidth(QStringLiteral("p"));
    const double f = double(factor);
    float x = float(double(curX) + (double(barLen) - wn) * 0.5);
    const double raise = numerator.contains(u'_') ? std::floor(12 * f) : std::floor(10 * f);
    const float yN = float(double(curY) - raise);
    {
        const render::NodeScope part(*canvas, render::NodeKind::Row, render::Role::Numerator, numerator);
        if (numerator == QLatin1String("y"))
            dspVarText(*canvas, x, yN - 2, numerator);
        else
            printNumerator(numerator, x, yN);
    }
    x = float(double(curX) + (double(barLen) - wd) * 0.5);
    const float barY = curY + 12;
    // Lowered where the figures would reach the row under the bar, so a pixel of space stays clear.
    const float figureTop = canvas->inkTop(QStringLiteral("0123456789"));
    const float clearY = barY + 2 - (canvas->ascent() + figureTop);
    const float yD = std::max(float(double(curY) + std::floor(13 * f + 0.5)), clearY);
    {
        const render::NodeScope part(*canvas, render::NodeKind::Row, render::Role::Denominator, denominator);
        printDenominator(denominator, x, yD);
    }
    const render::Model::LeafKind bar(canvas->model(), render::NodeKind::Rule, render::Role::Bar);
    canvas->line(Canvas::FirstPointGiven | Canvas::SecondIsOffset, curX, barY, barLen, 0);
    curX += barLen;
}

void Typesetter::putFrac(const QString& numerator, const QString& denominator)
{
    putFracScaled(1.0f, numerator, denominator);
}

void Typesetter::putFracSmall(const QString& numerator, const QString& denominator)
{
    putFracScaled(0.8f, numerator, denominator);
}

void Typesetter::putFracMid(const QString& numerator, const QString& denominator)
{
    putFracScaled(0.9f, numerator, denominator);
}

void Typesetter::putPartialFrac(const QString& numerator, const QString& denominator)
{
    const float x0 = curX;
    const float y0 = curY;
    const render::NodeScope fraction(*canvas, render::NodeKind::Fraction);
    canvas->setFontBold(true);
    canvas->setFontName(face::times);
    const qsizetype tilde = numerator.indexOf(QLatin1String("tilde"));
    const QString v = tilde >= 0 ? numerator.mid(tilde + 5) : numerator;
    const float wn = canvas->textWidth(QStringLiteral("N") + v);
    const bool greek = denominator == QLatin1String("theta") || denominator == QLatin1String("phi")
                       || denominator == QLatin1String("fi");
    const float wd = canvas->textWidth(greek ? QStringLiteral("Nb") : QStringLiteral("N") + denominator);
    canvas->setFontBold(false);
    canvas->setFontName(face::body);
    const float barLen = std::max(wn, wd) + 4;
    const float barY = float(double(y0) + 0.4 * double(lineH));
    {
        const render::Model::LeafKind bar(canvas->model(), render::NodeKind::Rule, render::Role::Bar);
        canvas->line(Canvas::FirstPointGiven | Canvas::SecondIsOffset, x0, barY, barLen, 0);
    }
    const QString partial = QString(QChar(182));
    std::optional<render::NodeScope> part;
    part.emplace(*canvas, render::NodeKind::Row, render::Role::Numerator, numerator);

    // Raised where a descender would reach the row above the bar.
    const float yN = std::min(y0 - 13, barY - 1.5f - varInkDepth(v));
    float x = x0;
    if (numerator.isEmpty())
        x = float(double(x) + 0.6 * double(charW));
    else if (wd > wn)
        x = float(double(x) + 0.45 * (double(wd) - double(wn)));
    dspSymbolText(*canvas, x, yN, partial);
    x += 2;
    if (tilde >= 0) {
        curX = x;
        curY = yN;
        putVarTilde(numerator.right(1));
    } else {
        dspVarText(*canvas, x, yN, numerator);
    }

    part.reset();
    part.emplace(*canvas, render::NodeKind::Row, render::Role::Denominator, denominator);
    const float yD = y0 + 10;
    x = x0;
    if (wn > wd)
        x = float(double(x) + 0.45 * (double(wn) - double(wd)));
    dspSymbolText(*canvas, x, yD, partial);
    x += 2;
    if (denominator == QLatin1String("theta")) {
        dspSymbolItalic(*canvas, x, yD, QStringLiteral("q"));
    } else if (denominator == QLatin1String("phi")) {
        canvas->setFontItalic(true);
        dspBodyText(*canvas, x, yD, QString(QChar(0x03C6)));
        canvas->setFontItalic(false);
    } else if (denominator == QLatin1String("fi")) {
        dspSymbolItalic(*canvas, x, yD, QStringLiteral("j"));
    } else {
        dspVarText(*canvas, x, yD, denominator);
    }
    curX = x;
    curY = y0;
    // An upright mark right after it keeps a thin space (3 px) clear of the bar's end.
    keepClear(x0 + barLen + 3, 4);
}

void Typesetter::putDerivFrac(const QString& f, const QString& v)
{
    const float x0 = curX;
    const render::NodeScope fraction(*canvas, render::NodeKind::Fraction);
    {
        const render::Model::LeafKind bar(canvas->model(), render::NodeKind::Rule, render::Role::Bar);
        canvas->line(Canvas::FirstPointGiven | Canvas::SecondIsOffset, x0, curY + 12, float(2.4 * double(charW)), 0);
    }
    float x = x0 + 2;
    const float yN = curY - 11;
    std::optional<render::NodeScope> part;
    part.emplace(*canvas, render::NodeKind::Row, render::Role::Numerator, QStringLiteral("d") + f);
    dspVarText(*canvas, x, yN, QStringLiteral("d"));
    x += f == QLatin1String("f") ? 4 : 2;
    dspVarText(*canvas, x, yN, f);
    part.reset();
    part.emplace(*canvas, render::NodeKind::Row, render::Role::Denominator, QStringLiteral("d") + v);
    x = x0 + 2;
    const float yD = float(double(curY) + 0.5 * double(lineH));
    dspVarText(*canvas, x, yD, QStringLiteral("d"));
    x += 3;
    dspVarText(*canvas, x, yD, v);
    curX = x;
}

void Typesetter::putDeriv2Frac(const QString& f, const QString& v)
{
    const float x0 = curX;
    const render::NodeScope fraction(*canvas, render::NodeKind::Fraction);
    float x = x0 + 2;
    std::optional<render::NodeScope> part;
    part.emplace(*canvas, render::NodeKind::Row, render::Role::Numerator, QStringLiteral("d^2") + f);
    dspVarText(*canvas, x, curY - 11, QStringLiteral("d"));
    x += 2;
    dspSquared(*canvas, x, curY - 13);
    dspVarText(*canvas, x, curY - 11, f);
    part.reset();
    part.emplace(*canvas, render::NodeKind::Row, render::Role::Denominator, QStringLiteral("d") + v + QStringLiteral("^2"));
    x = x0 + 2;
    const float yD = curY + 14;
    dspVarText(*canvas, x, yD, QStringLiteral("d"));
    x += 3;
    dspVarText(*canvas, x, yD, v);
    dspSquared(*canvas, x, yD);
    part.reset();
    curX = x;
    // The listed length, or a pixel past the ink where a square stepped clear of its letter reaches further.
    float len = float((f == QLatin1String("P") ? 3.5 : 3.2) * double(charW));
    fraction.node().forEachLeaf([&](const render::Node& leaf) {
        len = std::max(len, float(render::inkRect(*leaf.mark()).right()) + 1 - x0);
    });
    const render::Model::LeafKind bar(canvas->model(), render::NodeKind::Rule, render::Role::Bar);
    canvas->line(Canvas::FirstPointGiven | Canvas::SecondIsOffset, x0, curY + 12, len, 0);
}

}  // namespace formula

#include "formula/typesetter.h"

#include "render/canvas.h"
#include "render/fontscope.h"

#include <algorithm>


namespace formula {

using render::FontScope;
using render::scaled;

Typesetter::Typesetter(render::Canvas& surface, int margin, const Metrics& metrics, Session& session)
    : Cursor(surface, margin, metrics), bracketGap(session.bracketGap)
{
}

void Typesetter::stepClear(const std::function<void(render::Canvas&, float&)>& write, bool italicLetter)
{
    const ClearAfter clear = clearAfter;
    clearAfter.set = false;
    if (!clear.set || clear.ops != canvas->displayList().size() || clear.y != curY)
        return;
    // An italic letter has no blank of its own to keep it off a tall closing delimiter: its ink
    // keeps two pixels more than the delimiter asks of a run's pen.
    const float gap = italicLetter ? 2 : 0;
    if (clear.byPen && !italicLetter) {
        curX += std::clamp(clear.x - curX, 0.0f, clear.maxStep);
        return;
    }
    render::Canvas probe(1, 1);
    probe.setFontName(canvas->fontName());
    probe.setFontSize(canvas->fontSize());
    probe.setFontBold(canvas->fontBold());
    probe.setFontItalic(canvas->fontItalic());
    float x = curX;
    write(probe, x);
    float left = curX + float(canvas->width());
    for (const render::DrawOp& op : probe.displayList()) {
        const QRectF ink = render::inkRect(op);
        if (!ink.isEmpty())
            left = std::min(left, float(ink.left()));
    }
    curX += std::clamp(clear.x + gap - left, 0.0f, clear.maxStep);
}

void Typesetter::putText(const QString& text)
{
    stepClear([&](render::Canvas& c, float& x) { dspBodyText(c, x, curY, text); });
    dspBodyText(*canvas, curX, curY, text);
}

void Typesetter::putHeading(const QString& text)
{
    const QColor kept = canvas->foreColor();
    canvas->setForeColor(colBlue);
    dspBodyText(*canvas, curX, curY, text);
    canvas->setForeColor(kept);
}

void Typesetter::putFactorial()
{
    putSkip(3);
    dspBodyText(*canvas, curX, curY, QStringLiteral("!"));
}

void Typesetter::putVar(const QString& text)
{
    if (clearAfter.byPen)
        stepClear([&](render::Canvas& c, float& x) { dspVarText(c, x, curY, text); }, true);
    if (text.size() == 1) {
        dspVarText(*canvas, curX, curY, text);
        // An italic correction: an upright mark right after a single letter keeps a pixel clear of it.
        if (text.at(0).isLetter())
            keepClear(float(render::inkRect(canvas->displayList().back()).right()) + 1, 2);
        return;
    }
    for (const QChar c : text) {
        putSkip(2);
        dspVarText(*canvas, curX, curY, QString(c));
    }
    putSkip(2);
}

void Typesetter::putVarTilde(const QString& text)
{
    putVar(text);
    float x = curX - 12;
    dspBodyText(*canvas, x, curY - 15, QStringLiteral("~"));
}

void Typesetter::putVarSquared(const QString& text)
{
    putVar(text);
    putSup(QStringLiteral("2"), bookmanState == 1 ? 0.2f : 0.12f);
}

void Typesetter::putSup(const QString& markup)
{
    putSup(markup, supRaise);
}

void Typesetter::putSup(const QString& markup, float raise)
{
    putSkip(2);
    dspSuperscript(*canvas, curX, curY, markup, raise);
    putSkip(2);
}

void Typesetter::putSub(const QString& markup)
{
    dspSubscript(*canvas, curX, curY, markup);
}

void Typesetter::putMinus()
{
    putSkip(4);
    dspCourierText(*canvas, curX, curY, QStringLiteral("-"));
    putSkip(4);
}

void Typesetter::putUpright(const QString& text)
{
    stepClear([&](render::Canvas& c, float& x) { dspCourierText(c, x, curY, text); });
    dspCourierText(*canvas, curX, curY, text);
}

void Typesetter::putCos()
{
    putUpright(QStringLiteral("cos"));
    putSkip(2);
}

void Typesetter::putSin()
{
    putUpright(QStringLiteral("sin"));
    putSkip(2);
}

void Typesetter::putDiff(const QString& variable)
{
    putVar(QStringLiteral("d"));
    putSkip(2);
    putVar(variable);
}

// A Symbol-face Greek letter at a temporary size, raised by a few pixels.
void Typesetter::symbolLetter(const QString& code, double factor, float raise)
{
    const FontScope kept(*canvas);
    canvas->setFontSize(scaled(kept.size(), factor));
    dspSymbolItalic(*canvas, curX, curY - raise, code);
}

void Typesetter::putDelta()
{
    symbolLetter(QStringLiteral("d"), 1.2, 1);
}

void Typesetter::putEpsilon()
{
    symbolLetter(QStringLiteral("e"), 1.3, 6);
}

void Typesetter::putKappa()
{
    symbolLetter(QStringLiteral("k"), 1.2, 2);
}

void Typesetter::putTheta()
{
    dspSymbolItalic(*canvas, curX, curY, QStringLiteral("q"));
}

void Typesetter::putLambda()
{
    dspSymbolItalic(*canvas, curX, curY, QStringLiteral("l"));
}

void Typesetter::putPhi()
{
    canvas->setFontItalic(true);
    dspBodyText(*canvas, curX, curY, QString(QChar(0x03C6)));
    canvas->setFontItalic(false);
}

float Typesetter::varInkDepth(const QString& text)
{
    render::Canvas probe(1, 1);
    probe.setFontSize(canvas->fontSize());
    float x = 0;
    dspVarText(probe, x, 0, text);
    return probe.displayList().empty() ? 0.0f : float(render::inkRect(probe.displayList().back()).bottom());
}

}  // namespace formula

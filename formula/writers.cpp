#include "formula/writers.h"

#include "formula/cursor.h"
#include "render/canvas.h"
#include "render/context.h"
#include "render/markup.h"
#include "render/textruns.h"

using namespace render;

namespace formula {

void putText(const QString& text)
{
    dspBodyText(*canvas, curX, curY, text);
}

void putHeading(const QString& text)
{
    const QColor kept = canvas->foreColor();
    canvas->setForeColor(colBlue);
    dspBodyText(*canvas, curX, curY, text);
    canvas->setForeColor(kept);
}

void putFactorial()
{
    putSkip(3);
    dspBodyText(*canvas, curX, curY, QStringLiteral("!"));
}

void putVar(const QString& text)
{
    if (text.size() == 1) {
        dspVarText(*canvas, curX, curY, text);
        return;
    }
    for (const QChar c : text) {
        putSkip(2);
        dspVarText(*canvas, curX, curY, QString(c));
    }
    putSkip(2);
}

void putVarTilde(const QString& text)
{
    putVar(text);
    float x = curX - 12;
    dspBodyText(*canvas, x, curY - 15, QStringLiteral("~"));
}

void putVarSquared(const QString& text)
{
    putVar(text);
    const float kept = supRaise;
    supRaise = bookmanState == 1 ? 0.2f : 0.12f;
    putSkip(2);
    dspSuperscript(*canvas, curX, curY, QStringLiteral("2"));
    supRaise = kept;
    putSkip(2);
}

void putSup(const QString& markup)
{
    putSkip(2);
    dspSuperscript(*canvas, curX, curY, markup);
    putSkip(2);
}

void putSub(const QString& markup)
{
    dspSubscript(*canvas, curX, curY, markup);
}

void putMinus()
{
    putSkip(4);
    dspCourierText(*canvas, curX, curY, QStringLiteral("-"));
    putSkip(4);
}

void putUpright(const QString& text)
{
    dspCourierText(*canvas, curX, curY, text);
}

void putCos()
{
    putUpright(QStringLiteral("cos"));
    putSkip(2);
}

void putSin()
{
    putUpright(QStringLiteral("sin"));
    putSkip(2);
}

void putDiff(const QString& variable)
{
    putVar(QStringLiteral("d"));
    putSkip(2);
    putVar(variable);
}

namespace {

// A Symbol-face Greek letter at a temporary size, raised by a few pixels.
void symbolLetter(const QString& code, double factor, float raise)
{
    const float s = canvas->fontSize();
    canvas->setFontSize(scaled(s, factor));
    dspSymbolItalic(*canvas, curX, curY - raise, code);
    canvas->setFontSize(s);
}

}  // namespace

void putDelta()
{
    symbolLetter(QStringLiteral("d"), 1.2, 1);
}

void putEpsilon()
{
    symbolLetter(QStringLiteral("e"), 1.3, 6);
}

void putKappa()
{
    symbolLetter(QStringLiteral("k"), 1.2, 2);
}

void putTheta()
{
    dspSymbolItalic(*canvas, curX, curY, QStringLiteral("q"));
}

void putLambda()
{
    dspSymbolItalic(*canvas, curX, curY, QStringLiteral("l"));
}

void putPhi()
{
    canvas->setFontItalic(true);
    dspBodyText(*canvas, curX, curY, QString(QChar(0x03C6)));
    canvas->setFontItalic(false);
}

float varInkDepth(const QString& text)
{
    Canvas probe(1, 1);
    probe.setFontSize(canvas->fontSize());
    float x = 0;
    dspVarText(probe, x, 0, text);
    return probe.displayList().empty() ? 0.0f : float(inkRect(probe.displayList().back()).bottom());
}

}  // namespace formula

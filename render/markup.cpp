// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/primitives.h"

#include "render/canvas.h"

#include <iconv.h>

namespace render {

namespace {

bool isLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

const QString phiChar = QString(QChar(0x03C6));

}  // namespace

// The Greek tokens both interpreters know, in the order they are tried; the superscript's
// phi stands a tenth of "A" further right. Draws and drops the token, or returns false.
bool Primitives::greekToken(Canvas& canvas, float& x, float yb, QString& rest, float s, float phiShift)
{
    if (rest.startsWith(QLatin1String("phi"))) {
        canvas.setFontItalic(true);
        x = x + phiShift;
        dspBodyText(canvas, x, yb, phiChar);
        canvas.setFontItalic(false);
        rest.remove(0, 3);
    } else if (rest.startsWith(QLatin1String("fi"))) {
        dspSymbolItalic(canvas, x, yb, QStringLiteral("j"));
        rest.remove(0, 2);
    } else if (rest.startsWith(QLatin1String("theta"))) {
        dspSymbolItalic(canvas, x, yb + 1, QStringLiteral("q"));
        rest.remove(0, 5);
    } else if (rest.startsWith(QLatin1String("pi"))) {
        // Pi at full size; what follows it continues at the superscript ratio, in a subscript too.
        canvas.setFontSize(s);
        x = x + 1;
        dspSymbolText(canvas, x, yb - 2, QStringLiteral("p"));
        x = x + 1;
        canvas.setFontSize(scaled(s, supRatio));
        rest.remove(0, 2);
    } else if (rest.startsWith(QLatin1String("alpha"))) {
        dspSymbolItalic(canvas, x, yb, QStringLiteral("a"));
        rest.remove(0, 5);
    } else if (rest.startsWith(QLatin1String("beta"))) {
        dspSymbolItalic(canvas, x, yb, QStringLiteral("b"));
        rest.remove(0, 4);
    } else {
        return false;
    }
    return true;
}

bool dspIsDoubleByte(const QString& text)
{
    if (text.isEmpty())
        return false;
    // The first character, a surrogate pair included, as the encoder sees it.
    const qsizetype n = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    QByteArray in = text.left(n).toUtf8();
    // A converter per call: it keeps shift state, and opening one is cheap once the module is loaded.
    const iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == iconv_t(-1))
        return false;
    char out[8];
    char* inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char* outPtr = out;
    size_t outLeft = sizeof out;
    const bool converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1);
    iconv_close(cd);
    if (!converted)
        return false;
    return (sizeof out - outLeft) == 2;
}

void Primitives::dspSuperscript(Canvas& canvas, float& x, float y, const QString& text)
{
    dspSuperscript(canvas, x, y, text, supRaise);
}

// The interpreters put back the size only: a phi leaves the slant off, as the pages expect.
void Primitives::dspSuperscript(Canvas& canvas, float& x, float y, const QString& text, float raise)
{
    clearOfItalic(canvas, x, [&](Canvas& on, float& at) { dspSuperscript(on, at, y, text, raise); });
    const NodeScope script(canvas, NodeKind::Script, Role::None, {}, true);
    const NodeScope sup(canvas, NodeKind::Row, Role::Superscript, text);
    superscriptMarks(canvas, x, y, text, raise);
}

void Primitives::superscriptMarks(Canvas& canvas, float& x, float y, const QString& text, float raise)
{
    const float w = canvas.textWidth(QStringLiteral("A"));
    const float h = canvas.textHeight(QStringLiteral("A"));
    const float s = canvas.fontSize();
    canvas.setFontSize(scaled(s, supRatio));
    const float yb = y - scaled(h, raise);
    QString rest = text;
    while (!rest.isEmpty()) {
        if (rest.contains(QLatin1String("Time:"))) {
            dspBodyText(canvas, x, yb, rest);
            break;
        }
        if (greekToken(canvas, x, yb, rest, s, scaled(w, 0.1)))
            continue;
        if (rest.startsWith(QLatin1String("omega"))) {
            dspOmega(canvas, x, yb + 1);
            x = x + 2;
            rest.remove(0, 5);
            continue;
        }
        const QChar c = rest.at(0);
        rest.remove(0, 1);
        if (isLetter(c)) {
            dspVarText(canvas, x, yb, QString(c));
            x = x + 2;
        } else if (c == u'-') {
            dspCourierText(canvas, x, yb, QString(c));
        } else {
            dspBodyText(canvas, x, yb, QString(c));
        }
    }
    canvas.setFontSize(s);
}

void Primitives::dspSubscript(Canvas& canvas, float& x, float y, const QString& text)
{
    const NodeScope script(canvas, NodeKind::Script, Role::None, {}, true);
    const NodeScope sub(canvas, NodeKind::Row, Role::Subscript, text);
    subscriptMarks(canvas, x, y, text);
}

void Primitives::subscriptMarks(Canvas& canvas, float& x, float y, const QString& text)
{
    const float w = canvas.textWidth(QStringLiteral("A"));
    const float h = canvas.textHeight(QStringLiteral("A"));
    const float s = canvas.fontSize();
    canvas.setFontSize(scaled(s, subRatio));
    if (dspIsDoubleByte(text))
        canvas.setFontSize(scaled(canvas.fontSize(), 0.85));
    float yb = y + scaled(h, subDrop);
    QString rest = text;
    while (!rest.isEmpty()) {
        if (rest == QLatin1String("min") || rest == QLatin1String("max")) {
            dspBodyText(canvas, x, yb, rest);
            break;
        }
        if (rest.contains(QLatin1String("Time:"))) {
            dspBodyText(canvas, x, yb, rest);
            break;
        }
        if (greekToken(canvas, x, yb, rest, s, 0))
            continue;
        const QChar c = rest.at(0);
        rest.remove(0, 1);
        const QString one(c);
        if (c == u'j') {
            x = x + 1;
            dspVarText(canvas, x, yb, one);
            x = x + scaled(w, 0.2);
        } else if ((c >= u'a' && c <= u'z') || c == u',') {
            dspVarText(canvas, x, yb, one);
            x = x + scaled(w, 0.2);
        } else if (c >= u'A' && c <= u'Z') {
            // Stays smaller and lower for the rest of the subscript.
            canvas.setFontSize(float(double(subRatio) * double(s) * 0.9));
            yb = y + float((double(subDrop) + 0.1) * double(h));
            dspVarText(canvas, x, yb, one);
        } else if (isDigit(c)) {
            dspBodyText(canvas, x, yb, one);
        } else if (c == u'+' || c == u'-') {
            dspCourierText(canvas, x, yb, one);
        } else {
            dspBodyText(canvas, x, yb, one);
        }
    }
    canvas.setFontSize(s);
}

}  // namespace render

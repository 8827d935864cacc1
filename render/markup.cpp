// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/primitives.h"

#include "render/canvas.h"

#include <iconv.h>

namespace render {

namespace {

// Interprets the markup of superscripts and subscripts, drawing from the front of the string and
// passing one pen position x through all the marks. The overloads without a Style start from the
// canvas's font and end by setting the style they get back; those with one open the tree nodes and
// hand over to the marks loops. Each loop tries whole words and Greek tokens before it takes a
// single character. The returned style has the entry size again but keeps a change of slant, so
// after a phi it is upright.
bool isLetter(QChar c)
{
    // ASCII only, unlike QChar::isLetter, so a Greek or Japanese character in a superscript falls
    // to the body-face branch, not the variable one.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

const QString phiChar = QString(QChar(0x03C6));

}  // namespace

// The Greek tokens both interpreters know, in the order they are tried; the superscript's
// phi stands a tenth of "A" further right. Draws and drops the token, or returns false; the
// script goes on in the style the token leaves it.
bool Primitives::greekToken(Canvas& canvas, Style& script, float entrySize, float& x, float yb, QString& rest, float phiShift)
{
    if (rest.startsWith(QLatin1String("phi"))) {
        x = x + phiShift;
        dspBodyText(canvas, script.withItalic(true), x, yb, phiChar);
        // What follows a phi is upright.
        script = script.withItalic(false);
        rest.remove(0, 3);
    } else if (rest.startsWith(QLatin1String("fi"))) {
        dspSymbolItalic(canvas, script, x, yb, QStringLiteral("j"));
        rest.remove(0, 2);
    } else if (rest.startsWith(QLatin1String("theta"))) {
        dspSymbolItalic(canvas, script, x, yb + 1, QStringLiteral("q"));
        rest.remove(0, 5);
    } else if (rest.startsWith(QLatin1String("pi"))) {
        // Pi at full size; what follows it continues at the superscript ratio, in a subscript too.
        x = x + 1;
        dspSymbolText(canvas, script.withSize(entrySize), x, yb - 2, QStringLiteral("p"));
        x = x + 1;
        script = script.withSize(scaled(entrySize, supRatio));
        rest.remove(0, 2);
    } else if (rest.startsWith(QLatin1String("alpha"))) {
        dspSymbolItalic(canvas, script, x, yb, QStringLiteral("a"));
        rest.remove(0, 5);
    } else if (rest.startsWith(QLatin1String("beta"))) {
        dspSymbolItalic(canvas, script, x, yb, QStringLiteral("b"));
        rest.remove(0, 4);
    } else {
        // Neither x, script nor rest has changed here, so the caller can go on to read the same
        // characters in its own way.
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
    // iconv_open reports failure as -1, not null; the text then counts as single-byte.
    if (cd == iconv_t(-1))
        return false;
    char out[8];
    char* inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char* outPtr = out;
    size_t outLeft = sizeof out;
    // iconv moves the pointers and lowers the counts it is given, so it works on locals.
    const bool converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1);
    iconv_close(cd);
    if (!converted)
        return false;
    // The bytes used up are the length of the encoded character: "A" leaves 7 of 8 free and gives
    // 1, a hiragana leaves 6 and gives 2.
    return (sizeof out - outLeft) == 2;
}

void Primitives::dspSuperscript(Canvas& canvas, float& x, float y, const QString& text)
{
    dspSuperscript(canvas, x, y, text, supRaise);
}

void Primitives::dspSuperscript(Canvas& canvas, float& x, float y, const QString& text, float raise)
{
    setFont(canvas, dspSuperscript(canvas, styleOf(canvas), x, y, text, raise));
}

Style Primitives::dspSuperscript(Canvas& canvas, const Style& style, float& x, float y, const QString& text, float raise)
{
    // The callback re-enters this same overload, so the recursion ends only if clearOfItalic does
    // not run it every time. x goes in by reference, and the marks below start wherever this
    // leaves it.
    clearOfItalic(canvas, x, [&](Canvas& on, float& at) { dspSuperscript(on, style, at, y, text, raise); });
    // Both scopes are locals, so they last until superscriptMarks has returned and then end in
    // reverse order, the row before the script around it.
    const NodeScope script(canvas, NodeKind::Script, Role::None, {}, true);
    const NodeScope sup(canvas, NodeKind::Row, Role::Superscript, text);
    return superscriptMarks(canvas, style, x, y, text, raise);
}

Style Primitives::superscriptMarks(Canvas& canvas, const Style& style, float& x, float y, const QString& text, float raise)
{
    // Width and height are measured in the entry style, before the script shrinks, because the
    // offsets relate to the base text. With h = 20 and a raise of 0.25, y = 100 gives yb = 95.
    const float w = advance(style, QStringLiteral("A"));
    const float h = cellHeight(style);
    Style script = style.withSize(scaled(style.size, supRatio));
    const float yb = y - scaled(h, raise);
    QString rest = text;
    while (!rest.isEmpty()) {
        // Must precede the tokens, which would take the text apart. Marks only leave the front of
        // rest, so a text holding this word is drawn whole on the first pass.
        if (rest.contains(QLatin1String("Time:"))) {
            dspBodyText(canvas, script, x, yb, rest);
            break;
        }
        if (greekToken(canvas, script, style.size, x, yb, rest, scaled(w, 0.1)))
            continue;
        // Handled here and not in greekToken, so a subscript draws "omega" letter by letter.
        if (rest.startsWith(QLatin1String("omega"))) {
            dspOmega(canvas, script, x, yb + 1);
            x = x + 2;
            rest.remove(0, 5);
            continue;
        }
        const QChar c = rest.at(0);
        rest.remove(0, 1);
        if (isLetter(c)) {
            dspVarText(canvas, script, x, yb, QString(c));
            x = x + 2;
        } else if (c == u'-') {
            dspCourierText(canvas, script, x, yb, QString(c));
        } else {
            dspBodyText(canvas, script, x, yb, QString(c));
        }
    }
    return script.withSize(style.size);
}

void Primitives::dspSubscript(Canvas& canvas, float& x, float y, const QString& text)
{
    setFont(canvas, dspSubscript(canvas, styleOf(canvas), x, y, text));
}

Style Primitives::dspSubscript(Canvas& canvas, const Style& style, float& x, float y, const QString& text)
{
    const NodeScope script(canvas, NodeKind::Script, Role::None, {}, true);
    const NodeScope sub(canvas, NodeKind::Row, Role::Subscript, text);
    return subscriptMarks(canvas, style, x, y, text);
}

Style Primitives::subscriptMarks(Canvas& canvas, const Style& style, float& x, float y, const QString& text)
{
    const float w = advance(style, QStringLiteral("A"));
    const float h = cellHeight(style);
    const float s = style.size;
    Style script = style.withSize(scaled(s, subRatio));
    // Judged by the first character alone. A script size of 10 becomes 8.5, until a pi or a
    // capital sets the size afresh from the entry size.
    if (dspIsDoubleByte(text))
        script = script.withSize(scaled(script.size, 0.85));
    float yb = y + scaled(h, subDrop);
    QString rest = text;
    while (!rest.isEmpty()) {
        // Compares all that is left, so "i,max" draws "i" and "," as variables and then "max" in
        // one piece, while "maxi" goes letter by letter.
        if (rest == QLatin1String("min") || rest == QLatin1String("max")) {
            dspBodyText(canvas, script, x, yb, rest);
            break;
        }
        if (rest.contains(QLatin1String("Time:"))) {
            dspBodyText(canvas, script, x, yb, rest);
            break;
        }
        if (greekToken(canvas, script, s, x, yb, rest, 0))
            continue;
        const QChar c = rest.at(0);
        rest.remove(0, 1);
        const QString one(c);
        // Must come before the range a to z, which also holds j and would leave out the extra
        // pixel in front.
        if (c == u'j') {
            x = x + 1;
            dspVarText(canvas, script, x, yb, one);
            x = x + scaled(w, 0.2);
        } else if ((c >= u'a' && c <= u'z') || c == u',') {
            dspVarText(canvas, script, x, yb, one);
            x = x + scaled(w, 0.2);
        } else if (c >= u'A' && c <= u'Z') {
            // Stays smaller and lower for the rest of the subscript.
            script = script.withSize(float(double(subRatio) * double(s) * 0.9));
            // Size and drop are both worked out from the entry values, not the current ones, so a
            // second capital changes nothing more. With h = 20 the extra tenth puts the marks 2
            // pixels lower.
            yb = y + float((double(subDrop) + 0.1) * double(h));
            dspVarText(canvas, script, x, yb, one);
        } else if (isDigit(c)) {
            dspBodyText(canvas, script, x, yb, one);
        } else if (c == u'+' || c == u'-') {
            dspCourierText(canvas, script, x, yb, one);
        } else {
            dspBodyText(canvas, script, x, yb, one);
        }
    }
    return script.withSize(s);
}

}  // namespace render

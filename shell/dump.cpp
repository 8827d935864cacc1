// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/dump.h"

#include "formula/cursor.h"
#include "render/canvas.h"

namespace shell {

namespace {

// Turns a drawn page and its drawing operations into one JSON object each. pageLine and opLine
// chain calls on a Line, which formats values through number or quoted, gathers the members in its
// body and closes the braces in text. Line breaks inside strings are escaped, so an object stays
// on one line; the caller adds the break after it.
QString number(double v)
{
    QString s = QString::number(v, 'f', 2);
    // The fixed decimals put a point before the zeros trimmed here, so whole numbers keep theirs:
    // 120.00 becomes "120." and then "120", while 3.50 becomes "3.5".
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    // A small negative such as -0.004 rounds to "-0.00" and is trimmed to "-0".
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\' + QString(c);
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + u'"';
}

// Builds one object; keys keep the order they are added in.
class Line {
public:
    Line& str(const char* key, const QString& v) { return raw(key, quoted(v)); }
    Line& num(const char* key, double v) { return raw(key, number(v)); }
    Line& flag(const char* key, bool v) { return raw(key, v ? QStringLiteral("true") : QStringLiteral("false")); }
    Line& colour(const char* key, const QColor& c) { return str(key, c.name(QColor::HexRgb)); }
    QString text() const { return u'{' + body_ + u'}'; }

private:
    // The value goes in as it stands, so it must already be JSON: str quotes it first, num and
    // flag pass bare words. An empty body marks the first member, which takes no comma.
    Line& raw(const char* key, const QString& v)
    {
        if (!body_.isEmpty())
            body_ += u',';
        body_ += quoted(QString::fromLatin1(key)) + u':' + v;
        return *this;
    }
    QString body_;
};

void font(Line& line, const render::DrawOp& op)
{
    line.str("face", op.face)
        .str("family", op.family)
        .num("size", op.size)
        .flag("bold", op.bold)
        .flag("italic", op.italic)
        .colour("color", op.color)
        .num("w", op.w)
        .num("h", op.h);
}

}  // namespace

// The canvas pointer in page must be set; size and background come from the canvas, the character
// measures and margin from the cursor.
QString pageLine(const QString& problem, const QString& canvasName, const formula::Cursor& page)
{
    const render::Canvas& canvas = *page.canvas;
    return Line()
        .str("op", QStringLiteral("page"))
        .str("problem", problem)
        .str("canvas", canvasName)
        .num("width", canvas.width())
        .num("height", canvas.height())
        .colour("back", canvas.backColor())
        .num("charW", page.metrics.charW)
        .num("lineH", page.metrics.lineH)
        .num("marginX", page.surfaceMargin())
        .text();
}

QString opLine(const render::DrawOp& op)
{
    using Kind = render::DrawOp::Kind;
    Line line;
    switch (op.kind) {
    case Kind::Text:
        line.str("op", QStringLiteral("text")).num("x", op.x).num("y", op.y).str("text", op.text);
        font(line, op);
        break;
    case Kind::Glyph:
        line.str("op", QStringLiteral("glyph")).num("code", op.code).num("x", op.x).num("y", op.y);
        font(line, op);
        break;
    // Both kinds are given by two corner points, so they differ only in the "op" value.
    case Kind::Line:
    case Kind::Box:
        line.str("op", op.kind == Kind::Line ? QStringLiteral("line") : QStringLiteral("box"))
            .num("x1", op.x)
            .num("y1", op.y)
            .num("x2", op.x2)
            .num("y2", op.y2)
            .colour("color", op.color);
        break;
    case Kind::Circle:
        line.str("op", QStringLiteral("circle")).num("x", op.x).num("y", op.y).num("r", op.r).colour("color", op.color);
        break;
    }
    return line.text();
}

}  // namespace shell

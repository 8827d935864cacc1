// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "support/display_list.h"

#include "render/faces.h"
#include "render/numeric.h"

#include <algorithm>


namespace testsupport {

// Reads a canvas's recorded drawing back and works out where a piece ought to stand. The minus
// helpers share one rule, that a Courier hyphen is recorded as a body-face U+2212: minusAt
// measures both on a scratch canvas, recorded turns an expected piece into the op to look for, and
// isMinus recognises that op.
FontState fontState(const render::Canvas& canvas)
{
    return {canvas.fontName(), canvas.fontSize(), canvas.fontBold(), canvas.fontItalic()};
}

std::ostream& operator<<(std::ostream& os, const FontState& s)
{
    return os << s.name.toStdString() << ' ' << s.size << (s.bold ? " bold" : "") << (s.italic ? " italic" : "");
}

std::vector<render::DrawOp> opsOf(const render::Canvas& canvas, render::DrawOp::Kind kind)
{
    std::vector<render::DrawOp> out;
    for (const render::DrawOp& op : canvas.displayList()) {
        if (op.kind == kind)
            out.push_back(op);
    }
    return out;
}

std::vector<render::DrawOp> texts(const render::Canvas& canvas)
{
    return opsOf(canvas, render::DrawOp::Kind::Text);
}

Minus minusAt(float size, bool bold, bool italic)
{
    render::Canvas probe(10, 10);
    probe.setFontBold(bold);
    probe.setFontItalic(italic);
    probe.setFontName(render::face::courier);
    probe.setFontSize(render::scaled(size, 1.2));
    const float advance = probe.textWidth(QStringLiteral("-"));
    probe.setFontName(render::face::body);
    probe.setFontSize(size);
    return {advance, (advance - probe.textWidth(QString(QChar(0x2212)))) / 2};
}

bool isMinus(const render::DrawOp& op)
{
    return op.text == QString(QChar(0x2212)) && op.face == render::face::body;
}

Recorded recorded(const QString& face, const QString& text, float size, bool bold, bool italic)
{
    if (face != render::face::courier || text != QLatin1String("-"))
        return {face, text, size, 0};
    // The size given is the Courier one, so dividing by 1.2 undoes the scaling in minusAt: 12
    // gives a base of 10.
    const float base = float(double(size) / 1.2);
    return {render::face::body, QString(QChar(0x2212)), base, minusAt(base, bold, italic).inset};
}

int findText(const render::DisplayList& ops, const QString& start, int n)
{
    for (size_t i = 0; i < ops.size(); ++i) {
        // n counts down on matching ops only, since && stops before it elsewhere; n = 1 skips the
        // first match and returns the second.
        if (isPrinted(ops[i]) && ops[i].text.startsWith(start) && n-- == 0)
            return int(i);
    }
    return -1;
}

float afterItalic(const render::DrawOp& before, const render::DrawOp& mark, float listed)
{
    if (!before.italic || mark.italic)
        return listed;
    const QRectF base = render::inkRect(before);
    const QRectF ink = render::inkRect(mark).translated(listed - mark.x, 0);
    if (base.isEmpty() || ink.isEmpty() || ink.bottom() <= base.top() || ink.top() >= base.bottom())
        return listed;
    // With the ink 0.5 px inside the run the shift is 1.5; a gap of 1 px or more gives 0.
    return listed + std::clamp(float(base.right() - ink.left()) + 1, 0.0f, 2.0f);
}

}  // namespace testsupport

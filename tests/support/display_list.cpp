#include "support/display_list.h"

#include "formula/cursor.h"
#include "formula/delimiters.h"
#include "pages/catalogue.h"
#include "render/context.h"
#include "render/faces.h"

#include "render/numeric.h"

namespace testsupport {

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
    const float base = float(double(size) / 1.2);
    return {render::face::body, QString(QChar(0x2212)), base, minusAt(base, bold, italic).inset};
}

int findText(const render::DisplayList& ops, const QString& start, int n)
{
    for (size_t i = 0; i < ops.size(); ++i) {
        if (isPrinted(ops[i]) && ops[i].text.startsWith(start) && n-- == 0)
            return int(i);
    }
    return -1;
}

void SurfaceTest::SetUp()
{
    render::FaceResolver::instance().reload();
    render::bookmanState = render::dspFontExists(render::face::bookman) ? 1 : -1;
    render::dspInitColours();
    render::supRaise = 0.2f;
    render::supRatio = 0.75f;
    render::subDrop = 0.3f;
    render::subRatio = 0.85f;
    canvas.setFontSize(12.75f);
    canvas.setForeColor(render::colText);
    formula::canvas = &canvas;
    formula::baseFontSize = 12.75f;
    formula::charW = canvas.textWidth(QStringLiteral("A"));
    formula::lineH = canvas.textHeight(QStringLiteral("A")) + 2;
    formula::marginX = 0;
    formula::indents[0] = render::nearest(5.0 * formula::charW);
    formula::indents[1] = render::nearest(10.0 * formula::charW);
    formula::indentFar = render::nearest(40.0 * formula::charW);
    formula::curX = 0;
    formula::curY = 0;
    formula::bracketGap = 0;
}

void SurfaceTest::TearDown()
{
    formula::canvas = nullptr;
}

}  // namespace testsupport

namespace testsupport {

void drawProblem(render::Canvas& canvas, const QString& number, int margin)
{
    formula::canvas = &canvas;
    formula::marginX = margin;
    formula::curX = float(margin);
    formula::curY = float(0.5 * double(formula::lineH));
    canvas.cls();
    pages::runPage(number, pages::listText(number));
}

}  // namespace testsupport

namespace testsupport {

int PageTest::paperMargin() const
{
    return render::nearest(2.0 * double(formula::charW));
}

render::Canvas& PageTest::drawPage(const QString& number, bool onPaper)
{
    render::Canvas& c = onPaper ? paper : canvas;
    c.setFontSize(canvas.fontSize());
    c.setForeColor(canvas.foreColor());
    drawProblem(c, number, onPaper ? paperMargin() : 0);
    return c;
}

}  // namespace testsupport

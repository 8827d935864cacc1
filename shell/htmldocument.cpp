// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/htmldocument.h"

#include "render/formulatext.h"

namespace shell {

namespace {

// Reflows to any width and zoom: sizes in em, no fixed widths but a readable measure.
const char* const style = R"(body { max-width: 46em; margin: 0 auto; padding: 1em 1.5em; line-height: 1.8; }
h1 { font-size: 1.15em; font-weight: normal; color: #0000b0; margin: 2em 0 0.8em; }
section + section { border-top: 1px solid #ccc; }
p { margin: 0.2em 0; }
math[display="block"] { margin: 0.6em 0; })";

// Joins the line's units with no separator. Prose is escaped here, while mathElement() gives ready
// markup and is told whether the whole line is display maths.
QString lineHtml(const render::TextLine& line)
{
    QString out;
    for (const render::TextUnit& unit : line.units) {
        if (unit.kind == render::TextUnit::Kind::Prose)
            out += render::xmlEscaped(unit.text);
        else
            out += render::mathElement(unit.formula, line.isDisplay());
    }
    return out;
}

}  // namespace

QByteArray htmlDocument(const QString& title, const std::vector<HtmlSection>& sections)
{
    // Both values go in through one arg() call, so a "%2" inside the title is not taken for a
    // place marker.
    QString out = QStringLiteral("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
                                 "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                                 "<title>%1</title>\n<style>\n%2\n</style>\n</head>\n<body>\n")
                      .arg(render::xmlEscaped(title), QString::fromUtf8(style));
    for (const HtmlSection& section : sections) {
        // Problem "1.8" gives the id "problem-1.8" and the heading id "problem-1.8-heading". The
        // section's aria-labelledby names that heading, so the suffix must stay the same in both
        // places.
        const QString id = QStringLiteral("problem-") + section.problem;
        out += QStringLiteral("<section id=\"%1\" aria-labelledby=\"%1-heading\">\n").arg(render::xmlEscaped(id));
        bool heading = true;
        for (const render::TextLine& line : section.text.lines) {
            // Tested before isDisplay(), so a first line that is display maths still becomes the
            // heading. Later display lines go out without a paragraph around them.
            if (heading)
                out += QStringLiteral("<h1 id=\"%1-heading\">%2</h1>\n").arg(render::xmlEscaped(id), lineHtml(line));
            else if (line.isDisplay())
                out += lineHtml(line) + u'\n';
            else
                out += QStringLiteral("<p>%1</p>\n").arg(lineHtml(line));
            heading = false;
        }
        out += QStringLiteral("</section>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    // The bytes must be UTF-8, since the head declares that charset.
    return out.toUtf8();
}

}  // namespace shell

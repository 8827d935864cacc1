// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/formulatext.h"

#include "render/formulalatex.h"
#include "render/formulalinear.h"
#include "render/formulamathml.h"
#include "render/formulamodel.h"

namespace render {

// Works in one pass over the input, so the backslashes it adds are not escaped again. The space
// after each command name keeps a following letter out of the name: "a^b" becomes "a\wedge b".
QString latexMathEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QLatin1String("\\backslash "); break;
        case u'^': out += QLatin1String("\\wedge "); break;
        case u'~': out += QLatin1String("\\sim "); break;
        case u'{':
        case u'}':
        case u'$':
        case u'&':
        case u'#':
        case u'_':
        case u'%':
            out += u'\\';
            out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

// The empty braces end the command name and keep a space that follows, which LaTeX would otherwise
// swallow: "~ x" becomes "\textasciitilde{} x".
QString latexEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QLatin1String("\\textbackslash{}"); break;
        case u'^': out += QLatin1String("\\textasciicircum{}"); break;
        case u'~': out += QLatin1String("\\textasciitilde{}"); break;
        case u'{':
        case u'}':
        case u'$':
        case u'&':
        case u'#':
        case u'_':
        case u'%':
            out += u'\\';
            out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

QString xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

FormulaText drawnFormula(const QString& drawn)
{
    // The spaces around the drawn text are the line's, not the formula's.
    const QString trimmed = drawn.trimmed();
    // Escaped for LaTeX first and for XML only inside the annotation: "a&b" gives the LaTeX "a\&b"
    // and the annotation "a\&amp;b".
    const QString latex = latexMathEscaped(trimmed);
    // The linear form keeps the outer spaces. Both texts go into one arg() call, so a "%2" inside
    // the formula is not taken for a placeholder.
    return {drawn, latex,
            QStringLiteral("<semantics><mtext>%1</mtext><annotation encoding=\"application/x-tex\">%2</annotation></semantics>")
                .arg(xmlEscaped(trimmed), xmlEscaped(latex)),
            {}};
}

FormulaText formulaText(const Formula& formula)
{
    const FormulaForm linear = linearForm(formula);
    const FormulaForm latex = latexForm(formula);
    const FormulaForm mathml = mathmlForm(formula, latex.text);
    // One failed form rejects all three; the error reported is the first in the order linear,
    // LaTeX, MathML.
    const QString error = !linear.error.isEmpty() ? linear.error : !latex.error.isEmpty() ? latex.error : mathml.error;
    if (error.isEmpty())
        return {linear.text, latex.text, mathml.text, {}};
    // Joins the nodes' texts in formula order; the pointers must not be null.
    QString drawn;
    for (const Node* node : formula)
        drawn += node->text();
    FormulaText known = drawnFormula(drawn);
    known.error = error;
    return known;
}

// Puts formula.mathml in as it stands, so it must already be escaped markup.
QString mathElement(const FormulaText& formula, bool display)
{
    return (display ? QStringLiteral("<math display=\"block\">") : QStringLiteral("<math>")) + formula.mathml
           + QStringLiteral("</math>");
}

}  // namespace render

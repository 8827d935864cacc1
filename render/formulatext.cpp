#include "render/formulatext.h"

namespace render {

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
    const QString latex = QStringLiteral("\\text{%1}").arg(latexEscaped(trimmed));
    return {drawn, latex,
            QStringLiteral("<math><semantics><mtext>%1</mtext><annotation encoding=\"application/x-tex\">%2</annotation>"
                           "</semantics></math>")
                .arg(xmlEscaped(trimmed), xmlEscaped(latex))};
}

}  // namespace render

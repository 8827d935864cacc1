// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/formulalatex.h"

#include "render/formulamodel.h"
#include "render/formulatext.h"

#include <QRegularExpression>
#include <QSet>

namespace render {

namespace {

// Turns a formula's node tree into LaTeX math source. latexForm hands the top nodes to a Latex
// object, whose row and node call each other down the tree until leaf turns a run's characters
// into commands through latexRun. Pieces in a row are joined with append, which keeps a command
// apart from a following letter. A node that can't be written gives an empty string and sets
// error; the walk goes on, and latexForm drops the text at the end.
bool isLatin(QChar c)
{
    return c.unicode() < 0x80 && c.isLetter();
}

// A command name is ended by a space where a letter follows it.
void append(QString& out, const QString& token)
{
    if (!out.isEmpty() && !token.isEmpty() && token.front().isLetter()) {
        // Only a command at the very end matters: \alpha followed by x becomes \alpha x, while a
        // digit or a backslash ends the name by itself.
        static const QRegularExpression command(QStringLiteral(R"(\\[A-Za-z]+$)"));
        if (out.contains(command))
            out += u' ';
    }
    out += token;
}

// Reads the run from left to right. In an upright run a stretch of ASCII letters is one name, so
// sin gives \sin and kg gives \mathrm{kg}; in a slanted run each letter goes through latexOf
// alone.
QString latexRun(const QString& shown, bool upright)
{
    static const QSet<QString> functions = {
        QStringLiteral("sin"),  QStringLiteral("cos"),  QStringLiteral("tan"),    QStringLiteral("cot"),
        QStringLiteral("sec"),  QStringLiteral("csc"),  QStringLiteral("sinh"),   QStringLiteral("cosh"),
        QStringLiteral("tanh"), QStringLiteral("log"),  QStringLiteral("ln"),     QStringLiteral("exp"),
        QStringLiteral("lim"),  QStringLiteral("max"),  QStringLiteral("min"),    QStringLiteral("det"),
        QStringLiteral("arcsin"), QStringLiteral("arccos"), QStringLiteral("arctan"),
    };
    const QString text = mathText(shown);
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (upright && isLatin(c)) {
            qsizetype end = i;
            while (end < text.size() && isLatin(text[end]))
                ++end;
            const QString word = text.mid(i, end - i);
            append(out, functions.contains(word) ? u'\\' + word : QStringLiteral("\\mathrm{%1}").arg(word));
            i = end;
            continue;
        }
        // LaTeX math does its own spacing, so blanks outside \text are dropped.
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const QString latex = latexOf(c);
        if (!latex.isEmpty()) {
            append(out, latex);
            ++i;
            continue;
        }
        // What LaTeX math has no command for is text.
        qsizetype end = i;
        // The first character passes this test, because the branches above took everything else,
        // so i moves on. Spaces inside the stretch are kept to hold words apart; trimmed() removes
        // those at its ends.
        while (end < text.size() && (latexOf(text[end]).isEmpty() || text[end].isSpace()) &&
               !(upright && isLatin(text[end])))
            ++end;
        append(out, QStringLiteral("\\text{%1}").arg(latexEscaped(text.mid(i, end - i).trimmed())));
        i = end;
    }
    return out;
}

// Writes a single formula: error is never reset, so each formula needs a new object.
class Latex {
public:
    QString error;

    QString row(const std::vector<const Node*>& nodes)
    {
        QString out;
        for (const Node* n : nodes)
            append(out, node(*n));
        return out;
    }

    QString node(const Node& n)
    {
        // Tested first, so that such a node gives neither text nor an error, whatever its kind.
        if (isDrawingOnly(n))
            return {};
        if (n.isLeaf())
            return leaf(n);
        // The error names the part that was found, but the whole group is left out, its readable
        // parts included.
        if (const Node* unread = unreadPart(n)) {
            fail(*unread, nullptr);
            return {};
        }
        switch (n.kind()) {
        case NodeKind::Row:
        case NodeKind::Ordinary:
        case NodeKind::Variable:
        case NodeKind::Function:
        case NodeKind::Binary:
        case NodeKind::Relation:
        case NodeKind::Punctuation:
            return row(partsInOrder(n));
        case NodeKind::Text:
            return QStringLiteral("\\text{%1}").arg(latexEscaped(mathText(n.text()).simplified()));
        case NodeKind::Open:
        case NodeKind::Close:
            return latexRun(sign(n), false);
        case NodeKind::Fraction: {
            const Node* num = n.child(Role::Numerator);
            const Node* den = n.child(Role::Denominator);
            if (!num || !den) {
                fail(n, num ? "its denominator" : "its numerator");
                return {};
            }
            const QString tail = barTail(n);
            return QStringLiteral("\\frac{%1}{%2}").arg(node(*num), node(*den)) + (tail.isEmpty() ? QString() : latexRun(tail, true));
        }
        case NodeKind::Script: {
            const Node* base = n.child(Role::Base);
            QString b = base ? node(*base) : QString();
            // Braces make a script apply to its whole base: ab with superscript 2 becomes
            // {ab}^{2}, while x and \alpha stay bare. A missing base becomes {}. A Delimited base
            // needs none, since \left…\right already groups it.
            static const QRegularExpression single(QStringLiteral(R"(^(.|\\[A-Za-z]+)$)"));
            if (!(base && base->kind() == NodeKind::Delimited) && !b.contains(single))
                b = u'{' + b + u'}';
            return b + scripts(n.child(Role::Subscript), n.child(Role::Superscript));
        }
        case NodeKind::LargeOp: {
            const Node* op = n.child(Role::Operator);
            if (!op) {
                fail(n, "its sign");
                return {};
            }
            return latexRun(sign(*op), false) + scripts(n.child(Role::LowerLimit), n.child(Role::UpperLimit));
        }
        case NodeKind::Radical: {
            const Node* radicand = n.child(Role::Radicand);
            return radicand ? QStringLiteral("\\sqrt{%1}").arg(node(*radicand)) : QStringLiteral("\\surd");
        }
        case NodeKind::Delimited:
            return delimiter(n.child(Role::Open), n, "\\left") + row(partsInOrder(n)) + delimiter(n.child(Role::Close), n, "\\right");
        case NodeKind::Rule:
        case NodeKind::Page:
        case NodeKind::Figure:
            break;
        }
        fail(n, nullptr);
        return {};
    }

private:
    QString leaf(const Node& n)
    {
        // With no text to go by, only a leaf whose role marks it as a sign or delimiter can be
        // written, by way of signText.
        if (n.kind() == NodeKind::Figure || n.text().isEmpty()) {
            if (n.role() == Role::Operator || n.role() == Role::Open || n.role() == Role::Close || n.role() == Role::Sign)
                return latexRun(sign(n), false);
            fail(n, nullptr);
            return {};
        }
        if (n.kind() == NodeKind::Text)
            return QStringLiteral("\\text{%1}").arg(latexEscaped(mathText(n.text()).simplified()));
        return latexRun(n.text(), !n.mark()->italic);
    }

    QString scripts(const Node* sub, const Node* super)
    {
        QString out;
        if (sub)
            out += QStringLiteral("_{%1}").arg(node(*sub));
        if (super)
            out += QStringLiteral("^{%1}").arg(node(*super));
        return out;
    }

    // LaTeX requires \left and \right in pairs, so a side without a delimiter gets a dot, which
    // prints nothing. An unknown delimiter also gets the dot, but sets error.
    QString delimiter(const Node* d, const Node& group, const char* side)
    {
        if (!d)
            return QLatin1String(side) + u'.';
        const QString latex = latexDelimiter(sign(*d));
        if (latex.isEmpty()) {
            fail(group, "a delimiter LaTeX knows");
            return QLatin1String(side) + u'.';
        }
        return QLatin1String(side) + latex;
    }

    QString sign(const Node& n)
    {
        const QString s = signText(n);
        if (s.isEmpty())
            fail(n, "what its sign is");
        return s;
    }

    // Keeps the first failure only; later ones leave it as it is.
    void fail(const Node& n, const char* missing)
    {
        if (error.isEmpty())
            error = formError(n, missing);
    }
};

}  // namespace

FormulaForm latexForm(const Formula& formula)
{
    Latex latex;
    const QString text = latex.row(formula);
    // The text is dropped after a failure, so a caller never gets a partial formula along with an
    // error.
    return {latex.error.isEmpty() ? text : QString(), latex.error};
}

}  // namespace render

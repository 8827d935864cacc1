// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/formulamathml.h"

#include "render/formulamodel.h"
#include "render/formulatext.h"

namespace render {

namespace {

// Writes a formula as MathML presentation elements. mathmlForm starts a MathML object's row, which
// together with node walks the tree and wraps each structure in its element, while tokens cuts a
// run into numbers, identifiers, operators and text. element inserts its content as it stands,
// because that is often markup already, so plain text has to be escaped before it gets there. The
// first failure is kept in error and leaves mathmlForm without markup.
QString element(const char* name, const QString& content, const QString& attributes = {})
{
    // The three values go in with one arg call, so a %1 that occurs in the content is not taken
    // for a placeholder.
    return QStringLiteral("<%1%2>%3</%1>").arg(QLatin1String(name), attributes, content);
}

// Makes any number of elements count as one child. mfrac and the script elements tell their parts
// by position, so each part has to be exactly one element.
QString mrow(const QString& content)
{
    return element("mrow", content);
}

// The tokens of a run: digits as numbers, letters as identifiers (upright where the run is), signs
// as operators, Japanese words as text.
QString tokens(const QString& shown, bool upright)
{
    const QString text = mathText(shown);
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        const MathChar kind = classOf(text[i]);
        // Starts one past i, so every class, a space included, moves the loop on.
        qsizetype end = i + 1;
        switch (kind) {
        case MathChar::Space:
            break;
        case MathChar::Digit:
            // A full stop belongs to the number only if a digit follows it: 3.14 is one mn, while
            // the stop after 3 at the end of a run is left for the next turn.
            while (end < text.size() && (classOf(text[end]) == MathChar::Digit ||
                                         (text[end] == u'.' && end + 1 < text.size() && classOf(text[end + 1]) == MathChar::Digit)))
                ++end;
            out += element("mn", text.mid(i, end - i));
            break;
        case MathChar::Letter:
            if (upright) {
                // Upright letters form one name, so sin is a single mi; slanted xy becomes two,
                // one for each variable.
                while (end < text.size() && classOf(text[end]) == MathChar::Letter)
                    ++end;
                // A name of several letters is upright already; one letter is told to be.
                out += element("mi", xmlEscaped(text.mid(i, end - i)), end - i == 1 ? QStringLiteral(" mathvariant=\"normal\"") : QString());
            } else {
                out += element("mi", text.mid(i, 1));
            }
            break;
        case MathChar::Symbol:
            // MathML shows an mi of one character in italics unless told otherwise.
            out += element("mi", text.mid(i, 1), QStringLiteral(" mathvariant=\"normal\""));
            break;
        case MathChar::Sign:
            out += element("mo", xmlEscaped(text.mid(i, 1)));
            break;
        case MathChar::Prose:
            while (end < text.size() && classOf(text[end]) == MathChar::Prose)
                ++end;
            out += element("mtext", xmlEscaped(text.mid(i, end - i)));
            break;
        }
        i = end;
    }
    return out;
}

// Holds the state of one formula; error is never cleared, so an object serves for one walk.
class MathML {
public:
    QString error;

    QString row(const std::vector<const Node*>& nodes)
    {
        QString out;
        for (const Node* n : nodes)
            out += node(*n);
        return out;
    }

    QString node(const Node& n)
    {
        if (isDrawingOnly(n))
            return {};
        if (n.isLeaf())
            return leaf(n);
        // One part that can't be read leaves out the whole group, since an element with a part
        // missing would shift the positions of the others.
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
            return mrow(row(partsInOrder(n)));
        case NodeKind::Text:
            return element("mtext", xmlEscaped(mathText(n.text()).simplified()));
        case NodeKind::Open:
        case NodeKind::Close:
            return element("mo", xmlEscaped(sign(n)));
        case NodeKind::Fraction: {
            const Node* num = n.child(Role::Numerator);
            const Node* den = n.child(Role::Denominator);
            if (!num || !den) {
                fail(n, num ? "its denominator" : "its numerator");
                return {};
            }
            // What barTail gives stands after the mfrac, not in it, because mfrac takes exactly
            // two children.
            const QString tail = barTail(n);
            return element("mfrac", mrow(node(*num)) + mrow(node(*den))) + (tail.isEmpty() ? QString() : tokens(tail, true));
        }
        case NodeKind::Script: {
            const Node* base = n.child(Role::Base);
            // Without a base, scripted still puts an empty mrow in first place, so the scripts
            // keep their positions.
            return scripted(base ? node(*base) : QString(), n.child(Role::Subscript), n.child(Role::Superscript), false);
        }
        case NodeKind::LargeOp: {
            const Node* op = n.child(Role::Operator);
            if (!op) {
                fail(n, "its sign");
                return {};
            }
            // Read once and used twice, as the operator's content and to choose where the limits
            // go.
            const QString s = sign(*op);
            // A sum's limits stand under and over it, an integral's beside it.
            return scripted(element("mo", xmlEscaped(s)), n.child(Role::LowerLimit), n.child(Role::UpperLimit), s != QStringLiteral("∫"));
        }
        case NodeKind::Radical: {
            const Node* radicand = n.child(Role::Radicand);
            return radicand ? element("msqrt", mrow(node(*radicand))) : element("mo", QStringLiteral("√"));
        }
        case NodeKind::Delimited: {
            const Node* open = n.child(Role::Open);
            const Node* close = n.child(Role::Close);
            // Marks the two signs as delimiters of the group, which a lone bracket written as a
            // plain mo is not.
            const QString fence = QStringLiteral(" fence=\"true\"");
            return mrow((open ? element("mo", xmlEscaped(sign(*open)), fence) : QString()) + row(partsInOrder(n)) +
                        (close ? element("mo", xmlEscaped(sign(*close)), fence) : QString()));
        }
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
        // A drawn leaf or one without Unicode is readable only through its role; signText then
        // supplies the character.
        if (n.kind() == NodeKind::Figure || n.text().isEmpty()) {
            if (n.role() == Role::Operator || n.role() == Role::Open || n.role() == Role::Close || n.role() == Role::Sign)
                return element("mo", xmlEscaped(sign(n)));
            fail(n, nullptr);
            return {};
        }
        if (n.kind() == NodeKind::Text)
            return element("mtext", xmlEscaped(mathText(n.text()).simplified()));
        return tokens(n.text(), !n.mark()->italic);
    }

    // The children's order is fixed: base, lower script, upper script. The element is chosen by
    // which scripts exist, so a sum with only a lower limit is an munder and an integral with only
    // that an msub. With neither script, just the base's mrow comes back.
    QString scripted(const QString& base, const Node* sub, const Node* super, bool overUnder)
    {
        const QString b = mrow(base);
        if (sub && super)
            return element(overUnder ? "munderover" : "msubsup", b + mrow(node(*sub)) + mrow(node(*super)));
        if (sub)
            return element(overUnder ? "munder" : "msub", b + mrow(node(*sub)));
        if (super)
            return element(overUnder ? "mover" : "msup", b + mrow(node(*super)));
        return b;
    }

    QString sign(const Node& n)
    {
        const QString s = signText(n);
        if (s.isEmpty())
            fail(n, "what its sign is");
        return s;
    }

    // Later failures do not replace the first.
    void fail(const Node& n, const char* missing)
    {
        if (error.isEmpty())
            error = formError(n, missing);
    }
};

}  // namespace

FormulaForm mathmlForm(const Formula& formula, const QString& latex)
{
    MathML mathml;
    const QString body = mathml.row(formula);
    if (!mathml.error.isEmpty())
        return {{}, mathml.error};
    // latex is placed as given, apart from escaping; its own errors are for the caller to check.
    return {QStringLiteral("<semantics>%1<annotation encoding=\"application/x-tex\">%2</annotation></semantics>")
                .arg(mrow(body), xmlEscaped(latex)),
            {}};
}

}  // namespace render

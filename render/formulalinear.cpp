// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/formulalinear.h"

#include "render/formulamodel.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace render {

namespace {

// Writes a formula as one line of Unicode text. Linear's row and node walk the tree and leaf
// writes the runs, while the free functions decide where a script character, a bracket or a space
// is needed. Operators and relations are written with a space on both sides, and tidy later
// removes the surplus; text is therefore tidied before its length or its need for brackets is
// judged. The first failure stays in error, and linearForm then gives no text.
QString scriptChars(const QString& text, bool super)
{
    static const QHash<char16_t, char16_t> sub = {
        {u'0', u'₀'}, {u'1', u'₁'}, {u'2', u'₂'}, {u'3', u'₃'}, {u'4', u'₄'}, {u'5', u'₅'}, {u'6', u'₆'},
        {u'7', u'₇'}, {u'8', u'₈'}, {u'9', u'₉'}, {u'+', u'₊'}, {u'−', u'₋'}, {u'a', u'ₐ'}, {u'e', u'ₑ'},
        {u'o', u'ₒ'}, {u'x', u'ₓ'}, {u'h', u'ₕ'}, {u'k', u'ₖ'}, {u'l', u'ₗ'}, {u'm', u'ₘ'}, {u'n', u'ₙ'},
        {u'p', u'ₚ'}, {u's', u'ₛ'}, {u't', u'ₜ'}, {u'i', u'ᵢ'}, {u'j', u'ⱼ'}, {u'r', u'ᵣ'}, {u'u', u'ᵤ'},
        {u'v', u'ᵥ'},
    };
    static const QHash<char16_t, char16_t> sup = {
        {u'0', u'⁰'}, {u'1', u'¹'}, {u'2', u'²'}, {u'3', u'³'}, {u'4', u'⁴'}, {u'5', u'⁵'}, {u'6', u'⁶'},
        {u'7', u'⁷'}, {u'8', u'⁸'}, {u'9', u'⁹'}, {u'+', u'⁺'}, {u'−', u'⁻'}, {u'n', u'ⁿ'}, {u'i', u'ⁱ'},
    };
    // One character, or digits after an optional sign: longer scripts read better bracketed.
    bool digits = !text.isEmpty();
    // 12 and −1 pass; 1−2 and x2 do not. The minus here and in both tables is U+2212, not the
    // ASCII hyphen.
    for (qsizetype i = 0; i < text.size(); ++i)
        digits = digits && (text[i].isDigit() || (i == 0 && text.size() > 1 && (text[i] == u'+' || text[i] == u'−')));
    if (text.size() != 1 && !digits)
        return {};
    const QHash<char16_t, char16_t>& table = super ? sup : sub;
    QString out;
    for (const QChar c : text) {
        // value() gives 0 for a character the table lacks. The whole script is then refused rather
        // than half converted: x has a subscript form but no superscript one here, so script
        // writes ^x.
        const char16_t mapped = table.value(c.unicode());
        if (!mapped)
            return {};
        out += QChar(mapped);
    }
    return out;
}

// Whether text reads as one: no space, slash, sign or relation outside its brackets.
bool readsAsOne(const QString& text)
{
    // A sign or relation shows up by the spaces node puts around it, so a + b fails and −a passes.
    // (a + b) passes too, since its spaces lie at depth 1.
    int depth = 0;
    for (const QChar c : text) {
        if (QStringLiteral("([{").contains(c))
            ++depth;
        else if (QStringLiteral(")]}").contains(c))
            --depth;
        else if (depth == 0 && (c == u' ' || c == u'/'))
            return false;
    }
    return true;
}

// a + b becomes (a + b) and 2x stays as it is, so a fraction of the two reads (a + b)/2x.
QString bracketed(const QString& text)
{
    return readsAsOne(text) ? text : u'(' + text + u')';
}

// What would run into a term before it: a letter, a digit, a bracket or a sign that starts one.
bool startsTerm(const QString& text)
{
    // front() needs a text that is not empty; row skips empty ones before it asks.
    const QChar c = text.front();
    return c.isLetterOrNumber() || QStringLiteral("(∂√∫∑").contains(c);
}

// A fraction, or a script of one plain character (_y, ^∞), would read on into a term after it.
bool endsTerm(const Node& node, const QString& text)
{
    if (node.kind() == NodeKind::Fraction)
        return true;
    // A one-character script leaves its mark second from the end, as in u_y. Bracketed scripts end
    // in the space added by apart, and Unicode ones such as x² need no gap.
    return node.kind() == NodeKind::Script && text.size() >= 2 && (text[text.size() - 2] == u'_' || text[text.size() - 2] == u'^');
}

class Linear {
public:
    QString error;

    QString row(const std::vector<const Node*>& nodes)
    {
        QString out;
        // Tells whether the last piece that gave text would run into the next. 1/2 followed by x
        // gives 1/2 x, while 1/2 followed by a closing bracket stays tight. Empty pieces leave the
        // flag alone.
        bool gap = false;
        for (const Node* n : nodes) {
            const QString text = node(*n);
            if (text.isEmpty())
                continue;
            if (gap && startsTerm(text))
                out += u' ';
            out += text;
            gap = endsTerm(*n, text);
        }
        return out;
    }

    QString part(const Node* n, const char* what, const Node& of)
    {
        if (!n) {
            fail(of, what);
            return {};
        }
        // Tidied here because a space left at either end would make bracketed add brackets.
        return tidy(node(*n));
    }

    QString script(const Node* n, bool super)
    {
        if (!n)
            return {};
        // Relations inside a script are closed up, so a lower limit n = 0 comes out as _(n=0).
        static const QRegularExpression relation(QStringLiteral(" ([=≡<>≤≥≠]) "));
        const QString text = tidy(node(*n)).replace(relation, QStringLiteral("\\1"));
        if (text.isEmpty())
            return {};
        if (const QString chars = scriptChars(text, super); !chars.isEmpty())
            return chars;
        const QChar mark = super ? u'^' : u'_';
        return text.size() == 1 ? mark + text : mark + (u'(' + text + u')');
    }

    QString node(const Node& n)
    {
        if (isDrawingOnly(n))
            return {};
        if (n.isLeaf())
            return leaf(n);
        if (const Node* unread = unreadPart(n)) {
            fail(*unread, nullptr);
            return {};
        }
        switch (n.kind()) {
        case NodeKind::Row:
        case NodeKind::Ordinary:
        case NodeKind::Variable:
        case NodeKind::Function:
        case NodeKind::Punctuation:
        case NodeKind::Text:
            return row(partsInOrder(n));
        case NodeKind::Binary:
        case NodeKind::Relation:
            // Doubled spaces may arise where such pieces meet; they are left for tidy, which sees
            // the joined text.
            return u' ' + tidy(row(partsInOrder(n))) + u' ';
        case NodeKind::Open:
        case NodeKind::Close:
            return sign(n);
        case NodeKind::Fraction: {
            const QString tail = barTail(n);
            return bracketed(part(n.child(Role::Numerator), "its numerator", n)) + u'/' +
                   bracketed(part(n.child(Role::Denominator), "its denominator", n)) +
                   (tail.isEmpty() ? QString() : u' ' + tail + u' ');
        }
        case NodeKind::Script: {
            const Node* base = n.child(Role::Base);
            const QString b = base ? tidy(node(*base)) : QString();
            // The base ∂u/∂x contains a slash, so with subscript y it becomes (∂u/∂x)_y. Both
            // scripts are joined before apart looks at how they end.
            return (readsAsOne(b) ? b : u'(' + b + u')') +
                   apart(script(n.child(Role::Subscript), false) + script(n.child(Role::Superscript), true));
        }
        case NodeKind::LargeOp: {
            const Node* op = n.child(Role::Operator);
            if (!op) {
                fail(n, "its sign");
                return {};
            }
            // The space parts the limits from what follows, as in ∫₀¹ x.
            return sign(*op) + script(n.child(Role::LowerLimit), false) + script(n.child(Role::UpperLimit), true) + u' ';
        }
        case NodeKind::Radical: {
            const Node* radicand = n.child(Role::Radicand);
            if (!radicand)
                return QStringLiteral("√");
            const QString r = tidy(node(*radicand));
            // One character or a plain number stands bare, as in √2 and √12. Anything else is
            // bracketed, since √2x would leave open whether x is under the root.
            return QStringLiteral("√") + (r.size() == 1 || (!r.isEmpty() && std::all_of(r.begin(), r.end(), [](QChar c) { return c.isDigit(); }))
                                              ? r
                                              : u'(' + r + u')');
        }
        case NodeKind::Delimited: {
            const Node* open = n.child(Role::Open);
            const Node* close = n.child(Role::Close);
            return (open ? sign(*open) : QString()) + row(partsInOrder(n)) + (close ? sign(*close) : QString());
        }
        case NodeKind::Rule:
        case NodeKind::Page:
        case NodeKind::Figure:
            break;
        }
        fail(n, nullptr);
        return {};
    }

    // A bracketed script is set apart from what follows it.
    static QString apart(const QString& scripts) { return scripts.endsWith(u')') ? scripts + u' ' : scripts; }

    // Spaces as a reader writes them: one at a time, none at the ends, none after a sign that
    // starts a term (−1, (−x), = −a).
    static QString tidy(const QString& text)
    {
        // simplified() runs first, so the pattern only has to deal with single spaces. In x = − a
        // the sign follows a relation and becomes x = −a; in a − b it follows a term and keeps
        // both spaces.
        static const QRegularExpression unary(QStringLiteral(R"((^|[(\[{]|[,=≡<>≤≥≠→⇒] ) ?([−+±-]) (?=\S))"));
        return text.simplified().replace(unary, QStringLiteral("\\1\\2"));
    }

private:
    QString leaf(const Node& n)
    {
        const QString text = mathText(n.text());
        // Text that mathText leaves empty is treated like a drawn sign: the role decides whether
        // signText is asked.
        if (n.kind() == NodeKind::Figure || text.isEmpty()) {
            if (n.role() == Role::Operator || n.role() == Role::Open || n.role() == Role::Close || n.role() == Role::Sign)
                return sign(n);
            fail(n, nullptr);
            return {};
        }
        if (n.kind() == NodeKind::Binary || n.kind() == NodeKind::Relation)
            return u' ' + tidy(text) + u' ';
        return text;
    }

    QString sign(const Node& n)
    {
        const QString s = signText(n);
        if (s.isEmpty())
            fail(n, "what its sign is");
        return s;
    }

    void fail(const Node& n, const char* missing);
};

}  // namespace

void Linear::fail(const Node& n, const char* missing)
{
    // The first failure is kept, so the message names the earliest node in the walk that could not
    // be written.
    if (error.isEmpty())
        error = formError(n, missing);
}

FormulaForm linearForm(const Formula& formula)
{
    Linear linear;
    // The last tidy works across nodes: it trims the ends and closes up signs whose neighbours
    // came from other nodes.
    const QString text = Linear::tidy(linear.row(formula));
    return {linear.error.isEmpty() ? text : QString(), linear.error};
}

}  // namespace render

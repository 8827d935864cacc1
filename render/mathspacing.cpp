// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/mathspacing.h"

#include <QRegularExpression>

#include <algorithm>

namespace render {

namespace {

// Gaps in em, ink to ink, as LaTeX's spacing shows at the pages' sizes.
constexpr double relationGap = 0.36;
constexpr double binaryGap = 0.28;
constexpr double unaryGap = 0.06;
constexpr double tightGap = 0.08;
constexpr double argumentGap = 0.12;
constexpr double largeOpGap = 0.20;
constexpr double thinGap = 0.20;
constexpr double innerGap = 0.20;
// A fraction keeps a little more room each side than its bar shows, as TeX's null delimiters do.
constexpr double besideFraction = 0.10;
constexpr double afterPunctuation = 0.30;
constexpr double japaneseGap = 0.30;
// A gap the listing made this wide on purpose separates what it stands between.
constexpr double deliberate = 0.8;
constexpr double apart = 2.0;

bool unary(const Node* before)
{
    if (!before)
        return true;
    switch (atomOf(*before, Side::Right)) {
    case Atom::Open:
    case Atom::Relation:
    case Atom::Binary:
    case Atom::Punctuation:
    case Atom::LargeOp:
    case Atom::Prose:
    case Atom::Label:
        return true;
    default:
        return false;
    }
}

// A solution's or problem's heading, "[解 7.9]：", which a full-width space follows.
bool heading(const Node& node)
{
    const QString text = node.text().trimmed();
    return text.startsWith(u'[') && text.endsWith(u'：');
}

// The ink gap that puts the pen one em past a heading's advance: where "：　" leaves it.
double afterHeading(const Node& left, const Node& right, float em)
{
    const Box& l = left.box();
    const Box& r = right.box();
    return (l.x + l.advance - l.ink.right()) + em + (r.ink.left() - r.x);
}

}  // namespace

Atom atomOf(const Node& node, Side side)
{
    static const QRegularExpression tag(QStringLiteral(R"(^\(\d+\.\d+\)$)"));
    static const QRegularExpression label(QStringLiteral(R"(^\(\d+\)$)"));
    const QString text = node.isLeaf() ? node.text().trimmed() : QString();
    // Most texts are no number in parentheses, which is cheaper to tell than to match.
    if (text.startsWith(u'(') && text.endsWith(u')')) {
        if (text.contains(tag))
            return Atom::Tag;
        if (text.contains(label))
            return Atom::Label;
    }
    static const QStringList names = {QStringLiteral("sin"), QStringLiteral("cos"), QStringLiteral("tan"),
                                      QStringLiteral("log"), QStringLiteral("exp"), QStringLiteral("ln")};
    if (names.contains(text) && !node.mark()->italic)
        return Atom::Function;
    // A comma is punctuation whichever face wrote it (an italic one between variables too).
    if (text == QStringLiteral(",") || text == QStringLiteral("，"))
        return Atom::Punctuation;
    if (text.size() > 1) {
        const QChar end = side == Side::Left ? text.front() : text.back();
        if (QStringLiteral("=＝≡≠<>≦≧≤≥→≒≈").contains(end))
            return Atom::Relation;
        if (QStringLiteral(",，").contains(end) && side == Side::Right)
            return Atom::Punctuation;
    }
    switch (node.kind()) {
    case NodeKind::Variable:
    case NodeKind::Ordinary:
    case NodeKind::Radical:
    case NodeKind::Row:
        return Atom::Ordinary;
    case NodeKind::Text:
        return Atom::Prose;
    case NodeKind::Function:
        return node.text().trimmed().size() > 1 ? Atom::Function : Atom::Ordinary;
    case NodeKind::Script: {
        const Node* base = node.child(Role::Base);
        const Atom a = base ? atomOf(*base, side) : Atom::Ordinary;
        return a == Atom::Close || a == Atom::Function || a == Atom::Inner ? a : Atom::Ordinary;
    }
    case NodeKind::Fraction:
    case NodeKind::Delimited:
        return Atom::Inner;
    case NodeKind::LargeOp:
        return Atom::LargeOp;
    case NodeKind::Binary:
        return Atom::Binary;
    case NodeKind::Relation:
        return Atom::Relation;
    case NodeKind::Open:
        return Atom::Open;
    case NodeKind::Close:
        return Atom::Close;
    case NodeKind::Punctuation:
        return Atom::Punctuation;
    case NodeKind::Page:
    case NodeKind::Rule:
    case NodeKind::Figure:
        break;
    }
    return Atom::Other;
}

double wantedGap(const Neighbour& left, const Node& right, double listed, float emLeft, float emRight)
{
    const Atom a = atomOf(*left.node, Side::Right);
    const Atom b = atomOf(right, Side::Left);
    const bool signLeft = a == Atom::Relation || a == Atom::Binary;
    const bool signRight = b == Atom::Relation || b == Atom::Binary;
    const float em = signLeft && !signRight ? emLeft : signRight && !signLeft ? emRight : std::min(emLeft, emRight);
    const auto most = [&](double g) { return std::min(listed, g * em); };
    if (listed > apart * em || a == Atom::Other || b == Atom::Other || a == Atom::Label || b == Atom::Label || a == Atom::Tag)
        return listed;
    if (b == Atom::Tag)
        return a == Atom::Prose ? listed : std::max(listed, tagGap * em);
    if (a == Atom::Relation || b == Atom::Relation)
        return relationGap * em;
    if (a == Atom::Prose && b != Atom::Prose && heading(*left.node))
        return afterHeading(*left.node, right, emLeft);
    if (a == Atom::Prose || b == Atom::Prose) {
        if (a == Atom::Prose && b == Atom::Prose)
            return listed;
        const QString prose = (a == Atom::Prose ? left.node : &right)->text().trimmed();
        const QChar next = a == Atom::Prose ? prose.back() : prose.front();
        return isJapanese(QString(next)) ? japaneseGap * em : listed;
    }
    if (a == Atom::Punctuation)
        return listed >= deliberate * em ? listed : afterPunctuation * em;
    if (b == Atom::Binary)
        return a == Atom::Open || a == Atom::Binary || a == Atom::LargeOp ? most(tightGap) : binaryGap * em;
    if (a == Atom::Binary)
        return unary(left.before) ? most(unaryGap) : binaryGap * em;
    if (b == Atom::Punctuation || a == Atom::Open || b == Atom::Close)
        return most(tightGap);
    if (a == Atom::Inner || b == Atom::Inner) {
        const int fractions = int(left.node->kind() == NodeKind::Fraction) + int(right.kind() == NodeKind::Fraction);
        return (innerGap + fractions * besideFraction) * em;
    }
    if (a == Atom::LargeOp || b == Atom::LargeOp)
        return largeOpGap * em;
    if (a == Atom::Function)
        return argumentGap * em;
    // A symbol's argument follows it closely; a group set well apart is a clause of its own.
    if (b == Atom::Open && (a == Atom::Ordinary || a == Atom::Close))
        return listed >= deliberate * em ? listed : argumentGap * em;
    if (b == Atom::Function)
        return thinGap * em;
    if (listed >= deliberate * em)
        return listed;
    return most(thinGap);
}

double gapBeforeGroup(const Node& left, float em)
{
    return (atomOf(left, Side::Right) == Atom::Relation ? relationGap : innerGap) * em;
}

}  // namespace render

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "support/intent_measures.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using render::DrawOp;
using render::Node;
using render::NodeKind;
using render::Role;

namespace testsupport {

namespace {

// Measures how well a laid-out page keeps typographic rules, by comparing the ink rectangles of
// its node tree. Each measuring function walks the page, counts in candidates the places where its
// rule can be judged, and adds a line to off for those that miss it, so an empty off says
// something only when there were candidates. visit reaches whole constructs such as fractions,
// forEachLeaf the single marks. The relation and binary checks share spacing, which gathers the
// page's ink once and then looks for each sign's neighbours in it.
QString where(const Node& node)
{
    const QRectF ink = node.box().ink;
    return QStringLiteral("«%1» at %2,%3").arg(node.text().trimmed()).arg(ink.x(), 0, 'f', 1).arg(ink.y(), 0, 'f', 1);
}

void visit(const Node& node, const std::function<void(const Node&)>& at)
{
    at(node);
    for (const auto& c : node.children())
        visit(*c, at);
}

// The node's own role counts as well as its ancestors', so something deep inside an exponent is
// found too.
bool inScript(const Node& node)
{
    for (const Node* n = &node; n; n = n->parent()) {
        const Role r = n->role();
        if (r == Role::Superscript || r == Role::Subscript || r == Role::UpperLimit || r == Role::LowerLimit)
            return true;
    }
    return false;
}

bool under(const Node& leaf, const Node& node)
{
    for (const Node* n = &leaf; n; n = n->parent()) {
        if (n == &node)
            return true;
    }
    return false;
}

// A piece of ink on the page: a leaf that shows something.
struct Ink {
    const Node* leaf;
    QRectF rect;
};

std::vector<Ink> inkOf(const Node& page)
{
    std::vector<Ink> all;
    page.forEachLeaf([&](const Node& leaf) {
        const DrawOp& op = *leaf.mark();
        // A determinant's rules are ink beside a sign; other figures stand apart from formulas.
        const bool rule = op.kind == DrawOp::Kind::Line && op.x == op.x2;
        if ((leaf.kind() == NodeKind::Figure && !rule) || op.color.alpha() == 0)
            return;
        const QRectF r = render::markInk(op);
        // QRectF calls a rectangle without height empty, so a flat horizontal rule is let in by
        // its width.
        if (!r.isEmpty() || (op.kind == DrawOp::Kind::Line && r.width() > 0))
            all.push_back({&leaf, r});
    });
    return all;
}

// The nearest ink on the sign's line left and right of it, within a formula's reach.
struct Neighbours {
    std::optional<Ink> left;
    std::optional<Ink> right;
};

Neighbours neighbours(const Node& sign, const QRectF& r, const std::vector<Ink>& ink)
{
    constexpr double reach = 30;
    const double mid = r.center().y();
    Neighbours n;
    for (const Ink& i : ink) {
        // Skips the sign's own leaves and ink that stays clear of a band 7 px above and below the
        // sign's middle, such as another row.
        if (under(*i.leaf, sign) || i.rect.bottom() < mid - 7 || i.rect.top() > mid + 7)
            continue;
        // The 0.5 px lets touching ink count. For a sign from 100 to 108, a left neighbour ends
        // after 70 and by 100.5, and the one ending furthest right wins.
        if (i.rect.right() <= r.left() + 0.5 && i.rect.left() < r.left() && r.left() - i.rect.right() < reach
            && (!n.left || i.rect.right() > n.left->rect.right()))
            n.left = i;
        if (i.rect.left() >= r.right() - 0.5 && i.rect.right() > r.right() && i.rect.left() - r.right() < reach
            && (!n.right || i.rect.left() < n.right->rect.left()))
            n.right = i;
    }
    return n;
}

// What a neighbouring leaf belongs to beside the sign: the part of their nearest common node that
// holds it, so that a script hanging below its base counts with it, as a box does in TeX.
QRectF besideSign(const Node& leaf, const Node& sign)
{
    const Node* part = &leaf;
    // Climbs until the parent also holds the sign; part is then the last node that doesn't. For
    // the i of x_i before a sign, that is the whole script, not the i.
    for (const Node* p = leaf.parent(); p; part = p, p = p->parent()) {
        if (under(sign, *p))
            break;
    }
    return part->box().ink;
}

// A run such as "+ (" or ") =": a sign of that kind beside a delimiter in one leaf.
bool gluedToDelimiter(const QString& text, NodeKind kind)
{
    static const QRegularExpression binary(QStringLiteral(R"(^[)\]]\s*[+＋−－±]$|^[+＋−－±]\s*[(\[]$)"));
    static const QRegularExpression relation(QStringLiteral(R"(^[)\]]\s*[=＝≡<>≠]$|^[=＝≡<>≠]\s*[(\[]$)"));
    return text.contains(kind == NodeKind::Binary ? binary : relation);
}

// Judges each sign of one kind by the ink around it: a gap outside low to high, or two gaps that
// differ by more than 2 px, puts it in off. Signs in scripts, and signs directly inside a node of
// the same kind, are passed over.
Measure spacing(const Node& page, NodeKind kind, double low, double high)
{
    Measure m;
    const std::vector<Ink> ink = inkOf(page);
    visit(page, [&](const Node& node) {
        if (inScript(node) || (node.parent() && node.parent()->kind() == kind))
            return;
        const bool glued = node.isLeaf() && node.kind() != NodeKind::Text && gluedToDelimiter(node.text().trimmed(), kind);
        if (node.kind() != kind && !glued)
            return;
        const QRectF r = node.box().ink;
        if (r.isEmpty())
            return;
        const Neighbours n = neighbours(node, r, ink);
        if (kind == NodeKind::Binary) {
            // A sign with nothing within an em before it (a determinant's cell starts so), or after an
            // opening, a relation, another sign or prose, is unary.
            const double em = node.lastLeaf()->mark()->size * 96.0 / 72.0;
            // Marks are sized in points and ink in pixels, so the em is converted at 96 to 72: a
            // 12 pt sign has one of 16 px.
            if (!n.left || r.left() - n.left->rect.right() > em)
                return;
            const NodeKind before = n.left->leaf->kind();
            if (before == NodeKind::Open || before == NodeKind::Relation || before == NodeKind::Binary
                || before == NodeKind::Punctuation || before == NodeKind::Text || before == NodeKind::LargeOp)
                return;
        }
        if (!n.left && !n.right)
            return;
        ++m.candidates;
        if (node.kind() != kind) {
            // A sign written in one run with a delimiter beside it is spaced as the run is.
            m.off << QStringLiteral("%1: a sign in one run with a delimiter").arg(where(node));
            return;
        }
        const std::optional<double> gapL = n.left ? std::optional(r.left() - besideSign(*n.left->leaf, node).right()) : std::nullopt;
        const std::optional<double> gapR = n.right ? std::optional(besideSign(*n.right->leaf, node).left() - r.right()) : std::nullopt;
        const auto outside = [&](std::optional<double> g) { return g && (*g < low || *g > high); };
        // A side without a neighbour isn't judged. For a relation, gaps of 4 and 7 px both lie
        // within 3.5 to 8 yet are listed, as they differ by 3.
        if (outside(gapL) || outside(gapR) || (gapL && gapR && std::abs(*gapL - *gapR) > 2))
            m.off << QStringLiteral("%1: %2 | %3 px").arg(where(node), gapL ? QString::number(*gapL, 'f', 1) : QStringLiteral("-"),
                                                       gapR ? QString::number(*gapR, 'f', 1) : QStringLiteral("-"));
    });
    return m;
}

}  // namespace

// A fraction's bar: drawn in parts it is one bar; a sign its last piece carries is no part of it.
QRectF barOf(const Node& fraction)
{
    // Starts as a null rectangle, which a union ignores; a fraction without a bar leaves it empty,
    // which callers have to check.
    QRectF b;
    for (const auto& part : fraction.children()) {
        if (part->role() != Role::Bar)
            continue;
        part->forEachLeaf([&](const Node& leaf) {
            const NodeKind k = leaf.kind();
            if (k != NodeKind::Relation && k != NodeKind::Binary && k != NodeKind::Punctuation)
                b |= render::markInk(*leaf.mark());
        });
    }
    return b;
}

Measure fractionCentring(const Node& page)
{
    Measure m;
    visit(page, [&](const Node& node) {
        if (node.kind() != NodeKind::Fraction)
            return;
        const QRectF b = barOf(node);
        if (b.isEmpty())
            return;
        for (const Role role : {Role::Numerator, Role::Denominator}) {
            const Node* part = node.child(role);
            if (!part)
                continue;
            const QRectF p = part->box().ink;
            if (p.isEmpty() || p.width() >= b.width())
                continue;
            ++m.candidates;
            // A numerator from 20 to 40 over a bar from 10 to 54 has centres 30 and 32, so off is
            // -2 and it is listed.
            const double off = p.center().x() - b.center().x();
            if (std::abs(off) > 1.5)
                m.off << QStringLiteral("%1: %2 px off its bar").arg(where(*part)).arg(off, 0, 'f', 1);
        }
    });
    return m;
}

// Compares the bar with the wider of numerator and denominator, so a short part over a long one
// doesn't count against it: parts of 20 and 50 px allow a bar of up to 60.
Measure barReach(const Node& page)
{
    Measure m;
    visit(page, [&](const Node& node) {
        if (node.kind() != NodeKind::Fraction)
            return;
        const QRectF b = barOf(node);
        double widest = 0;
        for (const Role role : {Role::Numerator, Role::Denominator}) {
            if (const Node* part = node.child(role))
                widest = std::max(widest, part->box().ink.width());
        }
        if (b.isEmpty() || widest <= 0)
            return;
        ++m.candidates;
        if (b.width() - widest > 10)
            m.off << QStringLiteral("%1: a bar of %2 px over %3 px").arg(where(node)).arg(b.width(), 0, 'f', 1).arg(widest, 0, 'f', 1);
    });
    return m;
}

Measure relationSpacing(const Node& page)
{
    return spacing(page, NodeKind::Relation, 3.5, 8);
}

Measure binarySpacing(const Node& page)
{
    return spacing(page, NodeKind::Binary, 2.5, 7);
}

// Measures from the base's right edge to each script's left edge. Only a script too far out is
// listed; a negative gap, where a subscript tucks under a slanted base, passes.
Measure scriptAttachment(const Node& page)
{
    Measure m;
    visit(page, [&](const Node& node) {
        if (node.kind() != NodeKind::Script)
            return;
        const Node* base = node.child(Role::Base);
        if (!base || base->box().ink.isEmpty())
            return;
        const QRectF b = base->box().ink;
        for (const auto& c : node.children()) {
            if (c->role() != Role::Superscript && c->role() != Role::Subscript)
                continue;
            const QRectF s = c->box().ink;
            if (s.isEmpty())
                continue;
            ++m.candidates;
            const double gap = s.left() - b.right();
            if (gap > 2)
                m.off << QStringLiteral("%1 after %2: %3 px").arg(where(*c), where(*base)).arg(gap, 0, 'f', 1);
        }
    });
    return m;
}

// A sign that opens a script is unary, as in x^-1, so it has to sit within 2 px of what follows.
// Scripts with a single inked item or another first item are no candidates.
Measure scriptSigns(const Node& page)
{
    Measure m;
    visit(page, [&](const Node& node) {
        if (node.role() != Role::Superscript && node.role() != Role::Subscript)
            return;
        std::vector<const Node*> items;
        for (const auto& c : node.children()) {
            if (!c->box().ink.isEmpty())
                items.push_back(c.get());
        }
        std::sort(items.begin(), items.end(), [](const Node* a, const Node* b) { return a->box().ink.left() < b->box().ink.left(); });
        if (items.size() < 2 || items.front()->kind() != NodeKind::Binary)
            return;
        ++m.candidates;
        const double gap = items[1]->box().ink.left() - items.front()->box().ink.right();
        if (gap > 2)
            m.off << QStringLiteral("%1 after %2: %3 px").arg(where(*items[1]), where(*items.front())).arg(gap, 0, 'f', 1);
    });
    return m;
}

Measure limitClearance(const Node& page)
{
    Measure m;
    visit(page, [&](const Node& node) {
        const Node* sign = node.kind() == NodeKind::LargeOp ? node.child(Role::Operator) : nullptr;
        if (!sign || sign->box().ink.isEmpty())
            return;
        const QRectF s = sign->box().ink;
        for (const auto& c : node.children()) {
            const bool below = c->role() == Role::LowerLimit;
            const QRectF l = c->box().ink;
            // A limit whose centre is more than a quarter of the sign's width off the sign's
            // centre is taken as set beside it and isn't judged; a sign 24 px wide allows 6.
            if ((!below && c->role() != Role::UpperLimit) || l.isEmpty() || std::abs(l.center().x() - s.center().x()) > s.width() / 4)
                continue;
            ++m.candidates;
            // y grows downwards, so a lower limit's gap runs from the sign's bottom to the limit's
            // top; overlapping ink gives a negative gap and is listed.
            const double gap = below ? l.top() - s.bottom() : s.top() - l.bottom();
            if (gap < (below ? 2.0 : 1.5))
                m.off << QStringLiteral("%1 of %2: %3 px").arg(where(*c), where(node)).arg(gap, 0, 'f', 1);
        }
    });
    return m;
}

namespace {

// Kanji count too, through the Han class, so this is true for Japanese letters in general.
bool kana(QChar c)
{
    static const QRegularExpression japanese(QStringLiteral(R"([\p{Hiragana}\p{Katakana}\p{Han}])"));
    return QString(c).contains(japanese);
}

// The bound shuts out kana, kanji and full-width letters, which Unicode also calls letters. ASCII
// punctuation is neither this nor kana, so meet is false beside it.
bool latinOrDigit(QChar c)
{
    return c.unicode() < 0x3000 && c.isLetterOrNumber();
}

bool meet(QChar a, QChar b)
{
    return (kana(a) && latinOrDigit(b)) || (latinOrDigit(a) && kana(b));
}

}  // namespace

// Checks the meeting of Japanese and Latin text twice: inside a run, where any such meeting is
// listed, and between two runs, by the distance of their ink.
Measure proseSpacing(const Node& page)
{
    Measure m;
    std::vector<const Node*> prose;
    page.forEachLeaf([&](const Node& leaf) {
        if (leaf.kind() != NodeKind::Text || leaf.text().startsWith(u'['))
            return;
        prose.push_back(&leaf);
        const QString t = leaf.text();
        QChar before;
        for (const QChar c : t) {
            if (c.isSpace())
                continue;
            // before passes over spaces, so a space inside the run makes no difference: both 点A
            // and 点 A are listed. A change to ASCII punctuation is a candidate but isn't listed.
            if (!before.isNull() && kana(before) != kana(c)) {
                ++m.candidates;
                if (meet(before, c))
                    m.off << QStringLiteral("%1: %2%3 in one run").arg(where(leaf)).arg(before).arg(c);
            }
            before = c;
        }
    });
    // Every ordered pair is tried, and the position tests keep those where b starts right of a,
    // from half a pixel of overlap to 20 px away, with bottoms within 4 px.
    for (const Node* a : prose) {
        for (const Node* b : prose) {
            const QRectF l = a->box().ink;
            const QRectF r = b->box().ink;
            const QString lt = a->text().trimmed();
            const QString rt = b->text().trimmed();
            if (a == b || l.isEmpty() || r.isEmpty() || lt.isEmpty() || rt.isEmpty() || std::abs(l.bottom() - r.bottom()) > 4
                || r.left() < l.right() - 0.5 || r.left() - l.right() > 20 || !meet(lt.back(), rt.front()))
                continue;
            ++m.candidates;
            const double em = double(a->mark()->size) * 96 / 72;
            if (r.left() - l.right() < 0.3 * em - 0.5)
                m.off << QStringLiteral("%1 then %2: %3 px").arg(where(*a), where(*b)).arg(r.left() - l.right(), 0, 'f', 1);
        }
    }
    return m;
}

Measure commaSpacing(const Node& page)
{
    Measure m;
    visit(page, [&](const Node& node) {
        if (inScript(node))
            return;
        std::vector<const Node*> items;
        for (const auto& c : node.children()) {
            if (!c->box().ink.isEmpty())
                items.push_back(c.get());
        }
        std::sort(items.begin(), items.end(), [](const Node* a, const Node* b) { return a->box().ink.left() < b->box().ink.left(); });
        for (size_t i = 0; i + 1 < items.size(); ++i) {
            const Node& comma = *items[i];
            const QString t = comma.isLeaf() ? comma.text().trimmed() : QString();
            if (comma.kind() == NodeKind::Text || (t != QStringLiteral(",") && t != QStringLiteral("，")))
                continue;
            const QRectF a = comma.box().ink;
            const QRectF b = items[i + 1]->box().ink;
            const double em = double(comma.mark()->size) * 96 / 72;
            const double gap = b.left() - a.right();
            // Leaves out a neighbour on another row and a gap of 0.8 em or more, so the upper
            // bound below catches only gaps between 0.42 and 0.8 em.
            if (std::abs(a.bottom() - b.bottom()) > em || gap >= 0.8 * em)
                continue;
            ++m.candidates;
            // At 12 pt, with an em of 16 px, the gap may run from 3.84 to 6.72 px.
            if (gap < 0.24 * em || gap > 0.42 * em)
                m.off << QStringLiteral("%1 before %2: %3 em").arg(where(comma), where(*items[i + 1])).arg(gap / em, 0, 'f', 2);
        }
    });
    return m;
}

Measure glyphPerSign(const Node& page)
{
    static const QStringList signs = {QStringLiteral("=＝"), QStringLiteral("+＋"), QStringLiteral("−－-"),
                                      QStringLiteral("′'’´ʹ")};
    std::vector<QSet<QChar>> used(signs.size());
    page.forEachLeaf([&](const Node& leaf) {
        if (leaf.kind() == NodeKind::Text || leaf.kind() == NodeKind::Figure)
            return;
        for (const QChar c : leaf.text()) {
            for (qsizetype i = 0; i < signs.size(); ++i) {
                if (signs[i].contains(c))
                    used[i].insert(c);
            }
        }
    });
    Measure m;
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (used[i].isEmpty())
            continue;
        ++m.candidates;
        // A page with both = and ＝ is listed once, however often each occurs.
        if (used[i].size() > 1) {
            QString glyphs;
            for (const QChar c : used[i])
                glyphs += c;
            m.off << QStringLiteral("one sign drawn as %1").arg(glyphs);
        }
    }
    return m;
}

Measure delimiterCover(const Node& page)
{
    // A delimiter typed as one character; taller ones put together from pieces are handled in the
    // second half.
    const auto single = [](const Node& n) {
        const QString shown = n.text().trimmed();
        return n.isLeaf() && n.mark()->kind == DrawOp::Kind::Text && shown.size() == 1 && QStringLiteral("()[]").contains(shown)
               && (n.kind() == NodeKind::Open || n.kind() == NodeKind::Close);
    };
    Measure m;
    visit(page, [&](const Node& node) {
        std::vector<size_t> opens;
        const auto& parts = node.children();
        for (size_t i = 0; i < parts.size(); ++i) {
            if (!single(*parts[i]))
                continue;
            if (parts[i]->kind() == NodeKind::Open) {
                // The stack pairs nested delimiters: in (a[b]c) the ] takes the [ and the ) takes
                // the (. Shapes aren't compared, so [0, 1) is a pair too; a closing one with
                // nothing open is passed over.
                opens.push_back(i);
                continue;
            }
            if (opens.empty())
                continue;
            const size_t open = opens.back();
            opens.pop_back();
            // A pair on one line, and what stands between them there.
            const QRectF left = parts[open]->box().ink, right = parts[i]->box().ink;
            if (std::abs(left.center().y() - right.center().y()) > 4 || right.left() <= left.right())
                continue;
            QRectF content;
            for (size_t k = open + 1; k < i; ++k) {
                const QRectF ink = parts[k]->box().ink;
                // Goes by the centre, so a sibling whose edge overhangs a delimiter still counts,
                // while one centred outside the pair doesn't.
                if (ink.center().x() > left.right() && ink.center().x() < right.left())
                    content |= ink;
            }
            if (content.isEmpty())
                continue;
            ++m.candidates;
            for (const size_t d : {open, i}) {
                const QRectF ink = parts[d]->box().ink;
                // Content 30 px tall needs delimiters of at least 27; the first one too short is
                // listed and ends the loop, so a pair is listed once.
                if (ink.height() < content.height() - 3) {
                    m.off << QStringLiteral("%1 %2 px tall around %3 px").arg(where(*parts[d])).arg(ink.height(), 0, 'f', 1).arg(content.height(), 0, 'f', 1);
                    break;
                }
            }
        }
        // A group between tall delimiters drawn from pieces: each side's pieces reach over and under
        // what stands between them, to 2 px.
        if (node.kind() != NodeKind::Delimited)
            return;
        QRectF open, close, content;
        for (const auto& part : parts) {
            const QRectF ink = part->box().ink;
            if (part->role() == Role::Open)
                open |= ink;
            else if (part->role() == Role::Close)
                close |= ink;
            else if (part->kind() != NodeKind::Figure)
                content |= ink;
        }
        if (open.isEmpty() || close.isEmpty() || content.isEmpty())
            return;
        ++m.candidates;
        for (const QRectF& side : {open, close}) {
            // y grows downwards: around content from 100 to 160, each side has to start no lower
            // than 102 and end no higher than 158.
            if (side.top() > content.top() + 2 || side.bottom() < content.bottom() - 2) {
                m.off << QStringLiteral("%1 reaches %2–%3 around %4–%5")
                             .arg(where(node))
                             .arg(side.top(), 0, 'f', 1)
                             .arg(side.bottom(), 0, 'f', 1)
                             .arg(content.top(), 0, 'f', 1)
                             .arg(content.bottom(), 0, 'f', 1);
                break;
            }
        }
    });
    return m;
}

Measure marginInk(const Node& page, float margin)
{
    Measure m;
    page.forEachLeaf([&](const Node& leaf) {
        const QRectF r = render::markInk(*leaf.mark());
        // A flat rule has an empty rectangle but a width, so it is still counted; only marks with
        // no width are passed over.
        if (r.isEmpty() && r.width() <= 0)
            return;
        ++m.candidates;
        // Half a pixel over the margin's edge is let pass: with a margin of 20, ink from 19.5 on
        // isn't listed.
        if (r.left() < margin - 0.5)
            m.off << QStringLiteral("%1 in the margin of %2 px").arg(where(leaf)).arg(margin);
    });
    return m;
}

}  // namespace testsupport

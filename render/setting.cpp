// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/setting.h"

#include "render/canvas.h"
#include "render/mathspacing.h"
#include "render/numeric.h"
#include "render/pagelines.h"
#include "render/signglyphs.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace render {

namespace {

void postOrder(Node& node, const std::function<void(Node&)>& at)
{
    for (const auto& c : node.children())
        postOrder(*c, at);
    at(node);
}

// How far a fraction's bar may reach past its wider part on each side, and how far a bar drawn
// again for its parts does.
constexpr double barOverhang = 4.5;
constexpr double barSpare = 3.5;

// The pixel row a run of bar pieces paints: the one its stroke's middle falls in.
float strokeRow(const DrawOp& pieces)
{
    return float(std::floor(placedGlyphs(pieces).bar.y1()));
}

// The marks of a fraction's bar where they are rules or runs of box-drawing pieces and nothing else,
// on one row, which the setting step may draw again as one rule of another length; none where the
// bar is anything else.
std::vector<Node*> redrawableBar(const Node& fraction)
{
    std::vector<Node*> marks;
    std::optional<float> row;
    for (const auto& part : fraction.children()) {
        if (part->role() != Role::Bar)
            continue;
        if (!part->isLeaf())
            return {};
        const DrawOp& op = *part->mark();
        const bool rule = op.kind == DrawOp::Kind::Line && op.y == op.y2;
        const bool pieces = op.kind == DrawOp::Kind::Text && op.shaped && op.shaped->barPieces > 0 && op.shaped->barPieces == op.text.size();
        if (!rule && !pieces)
            return {};
        const float y = rule ? op.y : strokeRow(op);
        if (row && *row != y)
            return {};
        row = y;
        marks.push_back(part.get());
    }
    return marks;
}

// Ink boxes of the page's nodes, kept as leaves move: a leaf's ink is measured once and follows
// its mark.
class Inks {
public:
    QRectF of(const Node& node)
    {
        QRectF ink;
        node.forEachLeaf([&](const Node& leaf) { ink |= ofLeaf(leaf); });
        return ink;
    }

private:
    struct Measured {
        QRectF ink;
        float x, y;
    };
    QRectF ofLeaf(const Node& leaf)
    {
        const DrawOp& op = *leaf.mark();
        auto it = leaves_.find(&leaf);
        if (it == leaves_.end())
            it = leaves_.insert(&leaf, {markInk(op), op.x, op.y});
        return it->ink.translated(op.x - it->x, op.y - it->y);
    }

public:
    // A leaf drawn with another operation is measured again.
    void forget(const Node& leaf) { leaves_.remove(&leaf); }

private:
    QHash<const Node*, Measured> leaves_;
};

// The font size of a node's first run, in pixels: the em its spacing is measured in.
float emOf(const Node& node)
{
    float em = 0;
    node.forEachLeaf([&](const Node& leaf) {
        const DrawOp& op = *leaf.mark();
        if (em == 0 && (op.kind == DrawOp::Kind::Text || op.kind == DrawOp::Kind::Glyph) && op.size > 0)
            em = op.size * 96.0f / 72.0f;
    });
    return em;
}

// A slanted stroke drawn over a formula without being part of it (1.8's cancellations) and the leaf
// it crosses, which it follows.
struct Stroke {
    Node* stroke;
    const Node* crossed;
    float x;
};

std::vector<Stroke> strokesOver(Node& page, Inks& inks)
{
    std::vector<Stroke> found;
    postOrder(page, [&](Node& node) {
        const DrawOp* op = node.mark();
        if (!op || node.kind() != NodeKind::Figure || op->kind != DrawOp::Kind::Line || op->x == op->x2 || op->y == op->y2)
            return;
        // The leaf the stroke starts on, whose ink it crosses; a figure's line starts on none.
        const QRectF over = markInk(*op);
        const QPointF start(op->x, op->y);
        const Node* crossed = nullptr;
        double nearestStart = 0;
        page.forEachLeaf([&](const Node& leaf) {
            if (leaf.text().trimmed().isEmpty() || !inks.of(leaf).intersects(over))
                return;
            const DrawOp& mark = *leaf.mark();
            const QRectF ink = mark.kind == DrawOp::Kind::Text ? QRectF(mark.x, mark.y, mark.w, mark.h) : inks.of(leaf);
            const double d = QLineF(QPointF(std::clamp(start.x(), ink.left(), ink.right()), std::clamp(start.y(), ink.top(), ink.bottom())), start).length();
            if (!crossed || d < nearestStart) {
                crossed = &leaf;
                nearestStart = d;
            }
        });
        if (crossed && nearestStart <= 2)
            found.push_back({&node, crossed, crossed->mark()->x});
    });
    return found;
}

// The ink of a fraction's bar, which may be drawn in several parts: its pieces or lines, not the
// sign a bar's last piece may carry.
QRectF barInk(const Node& fraction, Inks& inks)
{
    QRectF ink;
    for (const auto& part : fraction.children()) {
        if (part->role() != Role::Bar)
            continue;
        part->forEachLeaf([&](const Node& leaf) {
            const NodeKind k = leaf.kind();
            if (k != NodeKind::Relation && k != NodeKind::Binary && k != NodeKind::Punctuation)
                ink |= inks.of(leaf);
        });
    }
    return ink;
}

// A determinant: the region between its rules, and what stands there.
struct Table {
    QRectF region;
    std::vector<Node*> members;
    bool moved = false;
    int by = 0;
};

class Setter {
public:
    void set(Node& page)
    {
        strokes_ = strokesOver(page, inks_);
        postOrder(page, [&](Node& node) { listed_.insert(&node, inks_.of(node)); });
        tables_ = tablesOf(page);
        postOrder(page, [&](Node& node) {
            switch (node.kind()) {
            case NodeKind::Script:
                attachScripts(node);
                break;
            case NodeKind::Fraction:
                fitBar(node);
                centreOnBar(node);
                break;
            case NodeKind::Radical:
                inkOverbar(node);
                break;
            case NodeKind::LargeOp:
                clearLimits(node);
                break;
            case NodeKind::Delimited:
                growPieces(node);
                // A determinant's cells keep their columns.
                if (std::none_of(node.children().begin(), node.children().end(), [](const auto& c) { return isTableRule(*c); }))
                    spaceRow(node);
                break;
            case NodeKind::Page:
                spaceLines(node);
                break;
            default:
                if (node.role() == Role::Numerator || node.role() == Role::Denominator || node.role() == Role::Radicand)
                    spaceRow(node);
                else if (node.role() == Role::Superscript || node.role() == Role::Subscript)
                    closeUpUnarySign(node);
                break;
            }
        });
        for (const Stroke& s : strokes_)
            s.stroke->move(s.crossed->mark()->x - s.x, 0);
    }

private:
    // Moves a part by whole pixels.
    static void shift(Node& part, double dx)
    {
        const int by = nearest(dx);
        if (by != 0)
            part.move(float(by), 0);
    }

    // A superscript or subscript against its base's ink: a pixel clear of it, nearer where the
    // listing set it nearer.
    void attachScripts(Node& script)
    {
        const Node* base = script.child(Role::Base);
        if (!base)
            return;
        const QRectF b = inks_.of(*base);
        if (b.isEmpty())
            return;
        for (const auto& part : script.children()) {
            if (part->role() != Role::Superscript && part->role() != Role::Subscript)
                continue;
            const QRectF s = inks_.of(*part);
            const double gap = s.left() - b.right();
            if (!s.isEmpty() && gap > scriptGap + 0.5)
                shift(*part, scriptGap - gap);
        }
    }

    // A script that starts with a sign (e^{−x⁴}, u^{−3/4}) has what follows the sign close to it.
    void closeUpUnarySign(Node& script)
    {
        std::vector<Node*> items;
        for (const auto& c : script.children())
            items.push_back(c.get());
        std::stable_sort(items.begin(), items.end(), [](const Node* a, const Node* b) { return a->box().x < b->box().x; });
        if (items.size() < 2 || !items.front()->isLeaf() || items.front()->kind() != NodeKind::Binary)
            return;
        const QRectF sign = inks_.of(*items.front());
        const QRectF next = inks_.of(*items[1]);
        if (sign.isEmpty() || next.isEmpty())
            return;
        const double gap = next.left() - sign.right();
        const double wanted = unaryScriptGap * emOf(*items.front());
        if (gap <= wanted + 0.5)
            return;
        const int by = nearest(wanted - gap);
        for (size_t i = 1; i < items.size(); ++i) {
            if (by != 0)
                items[i]->move(float(by), 0);
        }
    }

    // Limits set over and under a large operator's sign stand clear of its ink, as TeX's
    // big-operator spacing keeps them: never nearer than they were listed.
    void clearLimits(Node& op)
    {
        const Node* sign = op.child(Role::Operator);
        if (!sign)
            return;
        const QRectF s = inks_.of(*sign);
        const double em = emOf(*sign);
        for (const auto& part : op.children()) {
            const bool below = part->role() == Role::LowerLimit;
            if (!below && part->role() != Role::UpperLimit)
                continue;
            const QRectF l = inks_.of(*part);
            // Only limits set over or under the sign (Σ), not beside it (∫).
            if (s.isEmpty() || l.isEmpty() || std::abs(l.center().x() - s.center().x()) > s.width() / 4)
                continue;
            const double gap = below ? l.top() - s.bottom() : s.top() - l.bottom();
            const double wanted = (below ? lowerLimitGap : upperLimitGap) * em;
            if (gap < wanted - 0.5) {
                const int by = int(std::ceil(wanted - gap - 0.5));
                part->move(0, float(below ? by : -by));
            }
        }
    }

    // A radical's overbar and the strokes that raise it are drawn in its sign's colour, one sign.
    static void inkOverbar(Node& radical)
    {
        const Node* sign = radical.child(Role::Sign);
        const Node* signLeaf = sign ? sign->lastLeaf() : nullptr;
        if (!signLeaf)
            return;
        const QColor colour = signLeaf->mark()->color;
        for (const auto& part : radical.children()) {
            if (part->role() != Role::Bar)
                continue;
            postOrder(*part, [&](Node& leaf) {
                if (leaf.isLeaf() && leaf.mark()->kind == DrawOp::Kind::Line && leaf.mark()->color != colour) {
                    DrawOp op = *leaf.mark();
                    op.color = colour;
                    leaf.setMark(std::move(op));
                }
            });
        }
    }

    // A bar much longer than its wider part (the listing counted pieces or pixels for the faces it
    // was written for) is drawn as one rule that reaches a little past that part, from where it
    // started.
    void fitBar(Node& fraction)
    {
        const std::vector<Node*> marks = redrawableBar(fraction);
        if (marks.empty())
            return;
        double widest = 0;
        for (const auto& part : fraction.children()) {
            if (part->role() == Role::Numerator || part->role() == Role::Denominator)
                widest = std::max(widest, inks_.of(*part).width());
        }
        const QRectF ink = barInk(fraction, inks_);
        if (widest <= 0 || ink.width() - widest <= 2 * barOverhang)
            return;
        DrawOp rule = *marks.front()->mark();
        if (rule.kind == DrawOp::Kind::Text) {
            // Of the two rows the stroke reaches, the one with more room to the nearer part.
            const double middle = placedGlyphs(rule).bar.y1();
            const auto room = [&](double row) {
                double most = 1e9;
                for (const auto& part : fraction.children()) {
                    const QRectF ink = inks_.of(*part);
                    if (ink.isEmpty() || (part->role() != Role::Numerator && part->role() != Role::Denominator))
                        continue;
                    most = std::min(most, part->role() == Role::Numerator ? row - ink.bottom() : ink.top() - (row + 1));
                }
                return most;
            };
            const double upper = std::floor(middle - 0.5);
            rule.y = rule.y2 = float(room(upper + 1) > room(upper) ? upper + 1 : upper);
            rule.kind = DrawOp::Kind::Line;
            rule.text.clear();
            rule.shaped.reset();
        }
        rule.x = float(std::floor(ink.left()));
        rule.x2 = rule.x + float(nearest(widest + 2 * barSpare));
        marks.front()->setMark(std::move(rule));
        inks_.forget(*marks.front());
        for (auto part = marks.begin() + 1; part != marks.end(); ++part) {
            inks_.forget(**part);
            listed_.remove(*part);
            dropLeaf(**part);
        }
    }

    // Numerator and denominator centred on the bar; a part as wide as the bar or wider stays.
    void centreOnBar(Node& fraction)
    {
        const QRectF b = barInk(fraction, inks_);
        if (b.isEmpty())
            return;
        for (const auto& part : fraction.children()) {
            if (part->role() != Role::Numerator && part->role() != Role::Denominator)
                continue;
            const QRectF p = inks_.of(*part);
            if (!p.isEmpty() && p.width() < b.width())
                shift(*part, b.center().x() - p.center().x());
        }
    }

    // The parts of a row in one sequence, left to right; a fraction's part that would grow past its
    // bar, or a radicand past its sign's bar, keeps the listing's spacing.
    void spaceRow(Node& row)
    {
        std::vector<Node*> items;
        for (const auto& c : row.children())
            items.push_back(c.get());
        std::stable_sort(items.begin(), items.end(), [](const Node* a, const Node* b) { return a->box().x < b->box().x; });
        const QRectF before = inks_.of(row);
        const Node* parent = row.parent();
        const bool inFraction = parent && parent->kind() == NodeKind::Fraction;
        const double room = inFraction ? std::max(before.width(), barInk(*parent, inks_).width())
                            : row.role() == Role::Radicand ? before.width()
                                                           : 1e9;
        // Nor does a fraction's wider part shrink so far that a bar put together from parts, which
        // stay, overhangs: then only its signs are spaced.
        double widest = 0;
        if (inFraction) {
            for (const auto& part : parent->children()) {
                if (part->role() == Role::Numerator || part->role() == Role::Denominator)
                    widest = std::max(widest, listed_.value(part.get()).width());
            }
        }
        const auto fits = [&](bool signsOnly) {
            const double width = inks_.of(row).width();
            const bool overhangs = inFraction && redrawableBar(*parent).empty() && before.width() >= widest
                                   && barInk(*parent, inks_).width() - width > 2 * barOverhang;
            return width <= room + 0.5 && (signsOnly || !overhangs);
        };
        for (const bool signsOnly : {false, true}) {
            const std::vector<std::pair<Node*, int>> moved = space(items, signsOnly);
            if (fits(signsOnly))
                return;
            for (const auto& [node, by] : moved)
                node->move(float(-by), 0);
        }
    }

    // Each line of the page spaced; a line that starts with a relation standing under a relation of
    // a line above (a display continued, its signs aligned) moves with that relation.
    void spaceLines(Node& page)
    {
        std::vector<const Node*> relations;
        for (const PageLine& line : pageLines(page)) {
            std::vector<Node*> items;
            for (const LineItem& item : line.items)
                items.push_back(item.node);
            space(items);
            const auto first = std::find_if(items.begin(), items.end(), [&](const Node* n) {
                return n->kind() != NodeKind::Figure && !listed_.value(n).isEmpty();
            });
            if (first != items.end() && atomOf(**first, Side::Left) == Atom::Relation) {
                const double x = listed_.value(*first).left();
                const auto above = std::find_if(relations.rbegin(), relations.rend(), [&](const Node* r) {
                    return std::abs(listed_.value(r).left() - x) < 0.5;
                });
                const int by = above == relations.rend() ? 0 : nearest(inks_.of(**above).left() - inks_.of(**first).left());
                for (Node* item : items) {
                    if (by != 0 && item->kind() != NodeKind::Figure)
                        item->move(float(by), 0);
                }
            }
            for (const Node* item : items) {
                if (item->kind() != NodeKind::Figure && !listed_.value(item).isEmpty() && atomOf(*item, Side::Left) == Atom::Relation)
                    relations.push_back(item);
            }
        }
    }

    // What the next node of a sequence is spaced from: a node with what stands over it (an accent,
    // the other half of a tall delimiter), which it names.
    struct Group {
        const Node* node = nullptr;
        QRectF listed;
        std::vector<const Node*> members;
    };

    // Sets the gaps between neighbours of one sequence by what they are; the first keeps its place,
    // what shows nothing or stands over what it follows moves with it, and where the row's axis
    // jumps (a label set above or below the line) the listed gap stays. A determinant moves as a
    // whole; signsOnly sets only the space about relations and binary signs. Returns what moved, by
    // how much.
    std::vector<std::pair<Node*, int>> space(const std::vector<Node*>& items, bool signsOnly = false)
    {
        std::vector<std::pair<Node*, int>> moved;
        sizeDelimiters(items);
        Group previous;
        const Node* beforePrevious = nullptr;
        const Table* previousTable = nullptr;
        float axis = 0;
        int carried = 0;
        // What stands over a node (an accent, an arrow under a sign) does not push what follows.
        const auto right = [&](const Group& g) { return inks_.of(*g.node).right(); };
        for (Node* item : items) {
            const QRectF listed = listed_.value(item);
            if (item->kind() == NodeKind::Figure)
                continue;
            if (Table* table = tableOf(listed)) {
                // A determinant moves by what the line before it asks, and what follows it on that
                // line moves with it.
                const bool beside = previous.node && previous.listed.right() <= table->region.left() + 1
                                    && previous.listed.center().y() >= table->region.top()
                                    && previous.listed.center().y() <= table->region.bottom();
                if (!table->moved && beside && !previousTable) {
                    const double gap = gapBeforeGroup(*previous.node, emOf(*previous.node));
                    table->by = nearest(right(previous) + gap - table->region.left());
                    for (Node* member : table->members)
                        member->move(float(table->by), 0);
                    table->moved = true;
                }
                carried = table->moved ? table->by : 0;
                previous = {item, listed, {item}};
                previousTable = table;
                continue;
            }
            const bool piece = isPiece(*item);
            const bool over = previous.node && !listed.isEmpty() && stacked(listed, previous.listed);
            const float em = std::max(previous.node ? emOf(*previous.node) : 0.0f, emOf(*item));
            const bool kept = listed.isEmpty() || !previous.node || previousTable || over
                              || (!piece && std::abs(axisOf(*item) - axis) > 0.7f * em);
            int by = carried;
            if (!kept && atomOf(*item, Side::Left) == Atom::Tag) {
                // A tag keeps its column, an em clear of the formula it follows at least.
                const bool follows = listed.left() > previous.listed.right();
                by = follows ? std::max(0, nearest(right(previous) + tagGap * emOf(*item) - inks_.of(*item).left())) : 0;
            } else if (!kept) {
                const double listedGap = listed.left() - previous.listed.right();
                const bool sign = atomOf(*previous.node, Side::Right) == Atom::Binary || atomOf(*previous.node, Side::Right) == Atom::Relation
                                  || atomOf(*item, Side::Left) == Atom::Binary || atomOf(*item, Side::Left) == Atom::Relation;
                const double gap = signsOnly && !sign ? listedGap
                                                      : wantedGap({previous.node, beforePrevious}, *item, listedGap, emOf(*previous.node), emOf(*item));
                by = nearest(right(previous) + gap - inks_.of(*item).left());
            }
            if (by != 0)
                item->move(float(by), 0);
            moved.push_back({item, by});
            if (listed.isEmpty())
                continue;
            if (over) {
                previous.members.push_back(item);
                previous.listed |= listed;
                continue;
            }
            if (!piece)
                axis = axisOf(*item);
            carried = by;
            beforePrevious = previous.node;
            previous = {item, listed, {item}};
            previousTable = nullptr;
        }
        return moved;
    }

    // Delimiters written as single glyphs grow to what they enclose in their sequence: a pair around
    // content more than 3 px taller than they are (a fraction, not a superscript) is drawn at the size
    // that covers it, centred on it, its inner side where it was. Not in a determinant.
    void sizeDelimiters(const std::vector<Node*>& items)
    {
        std::vector<size_t> opens;
        for (size_t i = 0; i < items.size(); ++i) {
            const Node& item = *items[i];
            if (!isDelimiterGlyph(item) || tableOf(listed_.value(&item)))
                continue;
            if (item.kind() == NodeKind::Open) {
                opens.push_back(i);
                continue;
            }
            if (opens.empty())
                continue;
            const size_t open = opens.back();
            opens.pop_back();
            QRectF content;
            for (size_t k = open + 1; k < i; ++k) {
                if (items[k]->kind() != NodeKind::Figure)
                    content |= inks_.of(*items[k]);
            }
            if (content.isEmpty())
                continue;
            growTo(*items[open], content);
            growTo(*items[i], content);
        }
    }

    // Tall delimiters drawn from an upper and a lower piece reach over and under what they
    // enclose: a side more than 2 px short moves its piece there, and extension pieces fill the
    // stem between them.
    void growPieces(Node& group)
    {
        QRectF content;
        std::vector<Node*> sides[2];
        for (const auto& part : group.children()) {
            if ((part->role() == Role::Open || part->role() == Role::Close) && isPiece(*part))
                sides[part->role() == Role::Close].push_back(part.get());
            else if (part->kind() != NodeKind::Figure)
                content |= inks_.of(*part);
        }
        if (content.isEmpty())
            return;
        for (std::vector<Node*>& pieces : sides)
            reach(pieces, content);
    }

    void reach(std::vector<Node*>& pieces, const QRectF& content)
    {
        // The Symbol face's upper pieces of ( ) [ ]: the extension follows each, then the lower one.
        static const QSet<int> uppers{230, 233, 246, 249};
        if (pieces.size() != 2)
            return;
        std::sort(pieces.begin(), pieces.end(), [](const Node* a, const Node* b) { return a->mark()->y < b->mark()->y; });
        Node& upper = *pieces[0];
        Node& lower = *pieces[1];
        const int code = upper.mark()->code;
        if (upper.mark()->kind != DrawOp::Kind::Glyph || lower.mark()->kind != DrawOp::Kind::Glyph || !uppers.contains(code)
            || lower.mark()->code != code + 2)
            return;
        const double over = inks_.of(upper).top() - content.top();
        const double under = content.bottom() - inks_.of(lower).bottom();
        if (over > 2)
            upper.move(0, -float(std::ceil(over)));
        if (under > 2)
            lower.move(0, float(std::ceil(under)));
        const double from = inks_.of(upper).bottom(), to = inks_.of(lower).top();
        if (to <= from)
            return;
        DrawOp extension = *upper.mark();
        extension.code = code + 1;
        extension.text = QString(QChar(code + 1));
        shapeRun(extension);
        const QRectF piece = markInk(extension);
        const double top = piece.top() - double(extension.y);
        const double height = std::floor(piece.height()) - 1;
        if (height <= 0)
            return;
        // From the upper piece down, each a pixel into the one before, the last a pixel into the lower.
        Node* after = &upper;
        for (double y = from - 1 - top;; y += height) {
            extension.y = float(nearest(std::min(y, to + 1 - top - piece.height())));
            after = addPiece(*after, extension);
            if (double(extension.y) + top + piece.height() >= to + 0.5)
                break;
        }
    }

    static bool isDelimiterGlyph(const Node& node)
    {
        const DrawOp* op = node.mark();
        return op && op->kind == DrawOp::Kind::Text && op->text.trimmed() == op->unicode.trimmed() && op->unicode.trimmed().size() == 1
               && QStringLiteral("()[]").contains(op->unicode.trimmed()) && (node.kind() == NodeKind::Open || node.kind() == NodeKind::Close);
    }

    void growTo(Node& delimiter, const QRectF& content)
    {
        const QRectF ink = inks_.of(delimiter);
        // A script reaching a little over a plain delimiter is as it should be.
        if (ink.isEmpty() || ink.height() >= content.height() - 3)
            return;
        const double wanted = content.height();
        DrawOp op = *delimiter.mark();
        op.size = float(double(op.size) * wanted / ink.height());
        shapeRun(op);
        delimiter.setMark(std::move(op));
        inks_.forget(delimiter);
        const QRectF grown = inks_.of(delimiter);
        const double dx = delimiter.kind() == NodeKind::Open ? ink.right() - grown.right() : ink.left() - grown.left();
        delimiter.move(float(nearest(dx)), float(content.center().y() - grown.center().y()));
    }

    // A piece of a tall delimiter, which shows no text of its own.
    static bool isPiece(const Node& node)
    {
        return node.isLeaf() && node.mark()->unicode.isEmpty() && node.kind() != NodeKind::Rule;
    }

    // Drawn one over the other, as the halves of a tall delimiter are: they move as one.
    static bool stacked(const QRectF& ink, const QRectF& over)
    {
        const double shared = std::min(ink.right(), over.right()) - std::max(ink.left(), over.left());
        return shared > 0.5 * std::min(ink.width(), over.width());
    }

    Table* tableOf(const QRectF& ink)
    {
        for (Table& table : tables_) {
            if (!ink.isEmpty() && table.region.contains(ink.center()))
                return &table;
        }
        return nullptr;
    }

    // Where a node's maths axis stands as the listing set it: a quarter em over a run's baseline, a
    // fraction's bar, a script's base, the middle of what has no baseline of its own.
    float axisOf(const Node& node) const
    {
        if (const DrawOp* op = node.mark(); op && (op->kind == DrawOp::Kind::Text || op->kind == DrawOp::Kind::Glyph)
                                           && !op->unicode.trimmed().isEmpty())
            return op->y + op->ascent - 0.25f * emOf(node);
        const auto part = [&](Role role) { return node.child(role); };
        const Node* inner = nullptr;
        switch (node.kind()) {
        case NodeKind::Fraction:
            inner = part(Role::Bar);
            break;
        case NodeKind::Script:
            inner = part(Role::Base);
            break;
        case NodeKind::LargeOp:
            inner = part(Role::Operator);
            break;
        case NodeKind::Radical:
            inner = part(Role::Radicand);
            break;
        case NodeKind::Row:
            for (const auto& c : node.children()) {
                if (!listed_.value(c.get()).isEmpty()) {
                    inner = c.get();
                    break;
                }
            }
            break;
        default:
            break;
        }
        if (inner && node.kind() != NodeKind::LargeOp && node.kind() != NodeKind::Fraction)
            return axisOf(*inner);
        return float((inner ? listed_.value(inner) : listed_.value(&node)).center().y());
    }

    // Where tall vertical rules stand in pairs: the determinants of the page, with the page's nodes
    // within them and the rules themselves.
    // A tall vertical rule: a determinant's side.
    static bool isTableRule(const Node& leaf)
    {
        const DrawOp* op = leaf.mark();
        return op && op->kind == DrawOp::Kind::Line && op->x == op->x2 && std::abs(op->y2 - op->y) > 40;
    }

    std::vector<Table> tablesOf(const Node& page) const
    {
        std::vector<const Node*> rules;
        page.forEachLeaf([&](const Node& leaf) {
            if (isTableRule(leaf))
                rules.push_back(&leaf);
        });
        const auto rect = [](const Node* rule) {
            const DrawOp& op = *rule->mark();
            return QRectF(QPointF(op.x, std::min(op.y, op.y2)), QPointF(op.x, std::max(op.y, op.y2)));
        };
        std::sort(rules.begin(), rules.end(), [&](const Node* a, const Node* b) { return rect(a).left() < rect(b).left(); });
        std::vector<Table> tables;
        std::vector<bool> used(rules.size());
        for (size_t i = 0; i < rules.size(); ++i) {
            for (size_t j = i + 1; j < rules.size() && !used[i]; ++j) {
                const QRectF l = rect(rules[i]), r = rect(rules[j]);
                if (!used[j] && r.top() < l.bottom() && l.top() < r.bottom()) {
                    Table table;
                    table.region = QRectF(QPointF(l.left(), std::min(l.top(), r.top())), QPointF(r.left(), std::max(l.bottom(), r.bottom())));
                    // What stands on the page there, the rules themselves where the page holds
                    // them, else the group that holds them.
                    for (const auto& c : page.children()) {
                        const QRectF ink = listed_.value(c.get());
                        const bool rule = c.get() == rules[i] || c.get() == rules[j];
                        if (rule || (c->kind() != NodeKind::Figure && !ink.isEmpty() && table.region.contains(ink.center())))
                            table.members.push_back(c.get());
                    }
                    tables.push_back(std::move(table));
                    used[i] = used[j] = true;
                }
            }
        }
        return tables;
    }

    Inks inks_;
    std::vector<Table> tables_;
    std::vector<Stroke> strokes_;
    // Every node's ink as the listing set it.
    QHash<const Node*, QRectF> listed_;
};

// What a character of a formula run is to its splitting.
enum class Token { Blank, Delimiter, Sign, Other };

Token tokenOf(QChar c)
{
    if (c.isSpace())
        return Token::Blank;
    switch (mathClassOf(c)) {
    case NodeKind::Open:
    case NodeKind::Close:
        return Token::Delimiter;
    case NodeKind::Relation:
    case NodeKind::Binary:
        return Token::Sign;
    default:
        return Token::Other;
    }
}

bool inScript(const Node& node)
{
    for (const Node* n = &node; n; n = n->parent()) {
        const Role r = n->role();
        if (r == Role::Superscript || r == Role::Subscript || r == Role::UpperLimit || r == Role::LowerLimit)
            return true;
    }
    return false;
}

// Where a formula run of several things (a closing parenthesis, a relation and a number, as a
// listing may write ")  =  2 ") is cut so that each delimiter, each sign with its blanks, and each
// operand between them is a leaf of its own; none for a run of one thing.
std::vector<qsizetype> cutsOf(const QString& text)
{
    std::vector<qsizetype> cuts;
    qsizetype previous = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Token t = tokenOf(text[i]);
        if (t == Token::Blank)
            continue;
        if (previous >= 0) {
            const Token p = tokenOf(text[previous]);
            if (p != t || t != Token::Other) {
                // A sign keeps the blanks on both sides of it; elsewhere they stay with what they follow.
                cuts.push_back(t == Token::Sign ? previous + 1 : i);
            }
        }
        previous = i;
    }
    return cuts;
}

// Each leaf cut at the places cutsOf gives it (none for a leaf left whole), from the last cut back
// so that each cut falls in what the leaf still holds.
void splitLeaves(Node& page, const std::function<std::vector<qsizetype>(const Node& leaf)>& cutsOf)
{
    std::vector<std::pair<Node*, std::vector<qsizetype>>> splits;
    postOrder(page, [&](Node& node) {
        if (!node.isLeaf() || inScript(node))
            return;
        std::vector<qsizetype> cuts = cutsOf(node);
        if (!cuts.empty())
            splits.push_back({&node, std::move(cuts)});
    });
    for (auto& [leaf, cuts] : splits) {
        for (auto at = cuts.rbegin(); at != cuts.rend(); ++at)
            splitRun(*leaf, *at);
    }
}

// Formula runs of several things become a leaf for each, so that each is spaced and sized as what
// it is. Not in scripts and limits, nor equation numbers and item labels.
void splitRunsIntoAtoms(Node& page)
{
    splitLeaves(page, [](const Node& leaf) {
        const NodeKind k = leaf.kind();
        const Atom a = k == NodeKind::Text || k == NodeKind::Figure || k == NodeKind::Rule ? Atom::Prose : atomOf(leaf, Side::Left);
        return a == Atom::Tag || a == Atom::Label || a == Atom::Prose ? std::vector<qsizetype>() : cutsOf(leaf.mark()->text);
    });
}

// What a character of prose is to the space between Japanese and Latin text.
enum class Writing { Blank, Kana, Wide, Open, Close, Latin };

Writing writingOf(QChar c)
{
    if (c.isSpace())
        return Writing::Blank;
    if (isJapanese(QString(c)))
        return Writing::Kana;
    if (c.unicode() >= 0x3000 && (c.unicode() < 0x3040 || (c.unicode() >= 0xff00 && c.unicode() < 0xfff0)))
        return Writing::Wide;
    if (c == u'(' || c == u'[')
        return Writing::Open;
    if (c == u')' || c == u']')
        return Writing::Close;
    // Signs and the prose's own commas and full stops, whichever width they are, part nothing.
    return c.isLetterOrNumber() || c == u'§' ? Writing::Latin : Writing::Wide;
}

// Where a prose run turns from kana, kanji or full-width signs to Latin letters or digits or back
// ("第1項は0", "（3次元"), or
// ends in the opening parenthesis of a formula that follows it, or starts with the closing one of
// a formula before it: there the page sets a quarter em (JIS X 4051) whatever blank the listing
// wrote, so each side becomes a leaf of its own. Blanks stay with what they follow.
std::vector<qsizetype> proseCutsOf(const QString& text)
{
    std::vector<qsizetype> cuts;
    std::vector<qsizetype> marks;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (writingOf(text[i]) != Writing::Blank)
            marks.push_back(i);
    }
    std::vector<Writing> kinds;
    for (const qsizetype at : marks)
        kinds.push_back(writingOf(text[at]));
    // A full stop or comma inside a number or a word ("1.57") is part of it.
    for (size_t k = 1; k + 1 < marks.size(); ++k) {
        if (mathClassOf(text[marks[k]]) == NodeKind::Punctuation && kinds[k - 1] == Writing::Latin && kinds[k + 1] == Writing::Latin
            && marks[k + 1] == marks[k] + 1 && marks[k - 1] == marks[k] - 1)
            kinds[k] = Writing::Latin;
    }
    for (size_t k = 1; k < marks.size(); ++k) {
        const Writing p = kinds[k - 1];
        const Writing c = kinds[k];
        const bool latin = p == Writing::Latin || c == Writing::Latin;
        const bool turns = (latin && p != c && p != Writing::Open && p != Writing::Close && c != Writing::Open && c != Writing::Close)
                           || (p == Writing::Kana && c == Writing::Open && k + 1 == marks.size())
                           || (p == Writing::Close && c == Writing::Kana && k == 1);
        if (turns)
            cuts.push_back(marks[k]);
    }
    return cuts;
}

// Prose runs that hold Latin letters, digits or a formula's delimiter beside kana or kanji become a
// leaf for each side, each of the kind its text shows. Not headings, nor what scripts hold.
void splitProseFromLatin(Node& page)
{
    splitLeaves(page, [](const Node& leaf) {
        const QString& text = leaf.mark()->text;
        return leaf.kind() != NodeKind::Text || text.startsWith(u'[') ? std::vector<qsizetype>() : proseCutsOf(text);
    });
}

}  // namespace

void setByIntent(Node& page)
{
    std::vector<Node*> bars;
    postOrder(page, [&](Node& node) {
        if (node.isLeaf() && node.role() == Role::Bar)
            bars.push_back(&node);
    });
    for (Node* bar : bars)
        splitSignFromBar(*bar);
    splitProseFromLatin(page);
    splitRunsIntoAtoms(page);
    oneGlyphPerSign(page);
    Setter().set(page);
}

}  // namespace render

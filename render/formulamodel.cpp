// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/formulamodel.h"

#include "render/canvas.h"

#include <QRegularExpression>

#include <algorithm>
#include <atomic>

namespace render {

namespace {

// What a run is where no writer says: read from the Unicode it shows.
NodeKind kindOfText(const DrawOp& op)
{
    // Blanks, including the ideographic space U+3000, say nothing about the kind. A run of nothing
    // else is Ordinary.
    QString t = op.unicode;
    t.remove(u' ');
    t.remove(QChar(0x3000));
    if (t.isEmpty())
        return NodeKind::Ordinary;
    // Tested before the rest, so one Japanese character makes the whole run Text, even beside
    // signs or letters.
    if (isJapanese(t))
        return NodeKind::Text;
    const NodeKind first = mathClassOf(t.front());
    // A class counts only if all characters share it: <= is a Relation, but += mixes Binary and
    // Relation and is left to the slant below.
    if (first != NodeKind::Ordinary && std::all_of(t.cbegin(), t.cend(), [&](QChar c) { return mathClassOf(c) == first; }))
        return first;
    if (op.italic)
        return NodeKind::Variable;
    return NodeKind::Ordinary;
}

NodeKind kindOf(const DrawOp& op)
{
    switch (op.kind) {
    case DrawOp::Kind::Text:
        return kindOfText(op);
    case DrawOp::Kind::Glyph:
        // A glyph is judged by its slant alone.
        return op.italic ? NodeKind::Variable : NodeKind::Ordinary;
    case DrawOp::Kind::Line:
    case DrawOp::Kind::Box:
    case DrawOp::Kind::Circle:
        break;
    }
    return NodeKind::Figure;
}

bool isRun(const DrawOp& op)
{
    return op.kind == DrawOp::Kind::Text || op.kind == DrawOp::Kind::Glyph;
}

}  // namespace

bool isJapanese(const QString& text)
{
    static const QRegularExpression japanese(QStringLiteral(R"([\p{Hiragana}\p{Katakana}\p{Han}])"));
    return text.contains(japanese);
}

// Half-width and full-width forms are listed side by side. What is in no list is Ordinary, which
// kindOfText takes to mean that the character has no class.
NodeKind mathClassOf(QChar c)
{
    if (QStringLiteral("=＝≡≠<>≦≧≤≥→≒≈～~").contains(c))
        return NodeKind::Relation;
    if (QStringLiteral("+＋-−－±×・·").contains(c))
        return NodeKind::Binary;
    if (QStringLiteral("(（[［{｛").contains(c))
        return NodeKind::Open;
    if (QStringLiteral(")）]］}｝").contains(c))
        return NodeKind::Close;
    if (QStringLiteral(",，、.。:：;").contains(c))
        return NodeKind::Punctuation;
    return NodeKind::Ordinary;
}

QString kindName(NodeKind kind)
{
    // Indexed by the enum's value, so the names must keep the order of NodeKind and cover all of
    // it.
    static const char* const names[] = {"Page", "Row", "Ordinary", "Variable", "Function", "LargeOp", "Binary",
                                        "Relation", "Open", "Close", "Punctuation", "Fraction", "Script", "Radical",
                                        "Delimited", "Rule", "Text", "Figure"};
    return QString::fromLatin1(names[int(kind)]);
}

QString roleName(Role role)
{
    // Must follow the order of Role in the same way.
    static const char* const names[] = {"", "Numerator", "Denominator", "Bar", "Base", "Superscript", "Subscript",
                                        "Operator", "UpperLimit", "LowerLimit", "Sign", "Radicand", "Open", "Close"};
    return QString::fromLatin1(names[int(role)]);
}

namespace {

// Writes one line per node and indents children by two more spaces. The quoted part is the source,
// the part in « » a leaf's text.
void outlineInto(QString& out, const Node& node, int depth)
{
    out += QString(depth * 2, u' ') + kindName(node.kind());
    if (node.role() != Role::None)
        out += u'/' + roleName(node.role());
    if (!node.source().isEmpty())
        out += QStringLiteral(" \"") + node.source() + u'"';
    if (node.isLeaf())
        out += QStringLiteral(" «") + node.text() + QStringLiteral("»");
    const Box b = node.box();
    out += QStringLiteral(" [x %1 +%2, ink %3,%4 %5x%6]\n")
               .arg(b.x)
               .arg(b.advance)
               .arg(b.ink.x())
               .arg(b.ink.y())
               .arg(b.ink.width())
               .arg(b.ink.height());
    for (const auto& c : node.children())
        outlineInto(out, *c, depth + 1);
}

}  // namespace

QString outline(const Node& node)
{
    QString out;
    outlineInto(out, node, 0);
    return out;
}

// Cuts a run that holds a fraction's bar and a sign after it. The leaf keeps the first barPieces
// characters and becomes a Rule; the rest becomes a new leaf just after the fraction, outside it.
// Returns the new leaf, or null with nothing changed if there is no such sign or no fraction with
// a parent.
Node* splitSignFromBar(Node& leaf)
{
    if (!leaf.mark_ || leaf.role_ != Role::Bar || !leaf.mark_->shaped)
        return nullptr;
    DrawOp& op = *leaf.mark_;
    const qsizetype pieces = op.shaped->barPieces;
    Node* fraction = leaf.parent_;
    while (fraction && fraction->kind() != NodeKind::Fraction)
        fraction = fraction->parent_;
    if (pieces == 0 || op.text.mid(pieces).trimmed().isEmpty() || !fraction || !fraction->parent_)
        return nullptr;
    // Copied before op is shortened, since the sign is cut from the full text and placed from the
    // bar's start.
    DrawOp sign = op;
    sign.text = op.text.mid(pieces);
    shapeRun(sign);
    sign.x = op.x + op.shaped->barLength;
    // Kept aside because op is shaped again below; the bar then gets back the length it had in the
    // joined run.
    const float barLength = op.shaped->barLength;
    op.text = op.text.left(pieces);
    // Without its Unicode, the bar adds nothing to Node::text().
    op.unicode.clear();
    shapeRun(op);
    op.w = barLength;
    leaf.kind_ = NodeKind::Rule;
    return &leaf.placeAfter(*fraction, std::make_unique<Node>(std::nullopt, Role::None, QString()), std::move(sign));
}

// Splits a text run before character at: abc with at 2 leaves ab and returns a new leaf c. text
// and unicode must be equal, so that at means the same place in both, and neither half may be
// empty; otherwise it returns null and changes nothing.
Node* splitRun(Node& leaf, qsizetype at)
{
    if (!leaf.mark_ || leaf.mark_->kind != DrawOp::Kind::Text || leaf.mark_->text != leaf.mark_->unicode || !leaf.parent_ || at <= 0
        || at >= leaf.mark_->text.size())
        return nullptr;
    DrawOp& op = *leaf.mark_;
    DrawOp rest = op;
    rest.text = rest.unicode = op.text.mid(at);
    shapeRun(rest);
    op.text = op.unicode = op.text.left(at);
    shapeRun(op);
    // Set only after op is shaped again, because the second half starts where the shortened first
    // half ends.
    rest.x = op.x + op.w;
    // The old kind belonged to the whole run; kind() now reads it afresh from what is left.
    leaf.kind_.reset();
    return &leaf.placeAfter(leaf, std::make_unique<Node>(std::nullopt, Role::None, QString()), std::move(rest));
}

// The new leaf shares the kind, role and source of the one it follows, but keeps the position
// given in op.
Node* addPiece(Node& leaf, DrawOp op)
{
    if (!leaf.parent_)
        return nullptr;
    return &leaf.placeAfter(leaf, std::make_unique<Node>(leaf.kind(), leaf.role_, leaf.source_), std::move(op));
}

// Inserts made right after sibling, which must have a parent. The new node takes drawnAt_ from the
// node this is called on, not from sibling, so a split-off piece keeps the original's place in the
// drawing order.
Node& Node::placeAfter(const Node& sibling, std::unique_ptr<Node> made, DrawOp mark) const
{
    made->mark_ = std::move(mark);
    made->parent_ = sibling.parent_;
    made->drawnAt_ = drawnAt_;
    Node& placed = *made;
    auto& siblings = sibling.parent_->children_;
    const auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &sibling; });
    siblings.insert(at + 1, std::move(made));
    return placed;
}

// Erasing the entry destroys the leaf, so no reference or pointer to it may be used afterwards.
// Containers and nodes without a parent are left alone.
void dropLeaf(Node& leaf)
{
    if (!leaf.mark_ || !leaf.parent_)
        return;
    auto& siblings = leaf.parent_->children_;
    siblings.erase(std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &leaf; }));
}

QRectF markCell(const DrawOp& op)
{
    return op.kind == DrawOp::Kind::Text || op.kind == DrawOp::Kind::Glyph ? QRectF(op.x, op.y, op.w, op.h) : markInk(op);
}

QRectF markInk(const DrawOp& op)
{
    switch (op.kind) {
    case DrawOp::Kind::Text:
    case DrawOp::Kind::Glyph:
        return inkRect(op);
    case DrawOp::Kind::Line:
    case DrawOp::Kind::Box:
        // The 1 added to y2 counts the last row in: a horizontal line at y 10 has ink from 10 to
        // 11 rather than none. normalized() allows for end points given from right to left.
        return QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2 + 1)).normalized();
    case DrawOp::Kind::Circle:
        return QRectF(op.x - op.r, op.y - op.r, 2 * op.r, 2 * op.r);
    }
    return {};
}

// Worked out on first use and then kept. Code that changes a leaf's mark must reset or set kind_
// itself, as splitRun and splitSignFromBar do.
NodeKind Node::kind() const
{
    if (!kind_)
        kind_ = mark_ ? kindOf(*mark_) : NodeKind::Row;
    return *kind_;
}

Node::Node(std::optional<NodeKind> kind, Role role, QString source) : kind_(kind), role_(role), source_(std::move(source))
{
    // Atomic, so nodes made on different threads still get different numbers.
    static std::atomic<std::uint64_t> made = 0;
    serial_ = ++made;
}

// Looks at direct children only; if two share the role, the first is returned.
const Node* Node::child(Role role) const
{
    for (const auto& c : children_) {
        if (c->role_ == role)
            return c.get();
    }
    return nullptr;
}

QString Node::text() const
{
    if (mark_)
        return mark_->unicode;
    QString t;
    for (const auto& c : children_)
        t += c->text();
    return t;
}

const Node* Node::lastLeaf() const
{
    const Node* last = nullptr;
    forEachLeaf([&](const Node& leaf) { last = &leaf; });
    return last;
}

// Visits marks depth first in the order of children. text() and box() depend on this order for
// their joined text and for their first and last run.
void Node::forEachLeaf(const std::function<void(const Node&)>& visit) const
{
    if (mark_)
        visit(*this);
    for (const auto& c : children_)
        c->forEachLeaf(visit);
}

Box Node::box() const
{
    Box b;
    bool any = false;
    bool haveBaseline = false;
    float left = 0;
    float right = 0;
    const DrawOp* last = nullptr;
    forEachLeaf([&](const Node& leaf) {
        const DrawOp& op = *leaf.mark_;
        const float l = isRun(op) ? op.x : std::min(op.x, op.x2);
        const float r = isRun(op) ? op.x + op.w : std::max(op.x, op.x2);
        left = any ? std::min(left, l) : l;
        right = any ? std::max(right, r) : r;
        any = true;
        b.ink |= markInk(op);
        // The first run sets the baseline for the whole node, so later scripts that stand higher
        // or lower do not move it.
        if (isRun(op) && !haveBaseline) {
            b.baseline = op.y + op.ascent;
            haveBaseline = true;
        }
        last = &op;
    });
    if (!any)
        return b;
    b.x = left;
    b.advance = right - left;
    // With no run at all the baseline is the top of the ink: the ascent is then 0 and the descent
    // the full height.
    if (!haveBaseline)
        b.baseline = float(b.ink.top());
    if (!b.ink.isEmpty()) {
        b.ascent = b.baseline - float(b.ink.top());
        b.descent = float(b.ink.bottom()) - b.baseline;
        // Only an italic run at the end counts as leaning out of its cell: with cells ending at 50
        // and ink at 52.5 the correction is 2.5, and ink that ends earlier gives 0.
        if (isRun(*last) && last->italic)
            b.italicCorrection = std::max(0.0f, float(b.ink.right()) - right);
    }
    return b;
}

void Node::move(float dx, float dy)
{
    if (mark_) {
        mark_->x += dx;
        mark_->y += dy;
        // The second point moves along, so lines and boxes keep their size.
        mark_->x2 += dx;
        mark_->y2 += dy;
    }
    for (const auto& c : children_)
        c->move(dx, dy);
}

Model::Model()
{
    clear();
}

// Destroys all nodes and starts again with one frame holding an empty Page. That frame and its
// root stay at the bottom, which is why insertion.back() can be used elsewhere without a test.
void Model::clear()
{
    frames_.clear();
    waiting_.clear();
    handedOver_ = 0;
    hints_.clear();
    Frame page;
    page.root = std::make_unique<Node>(NodeKind::Page, Role::None, QString());
    page.insertion.push_back(page.root.get());
    frames_.push_back(std::move(page));
}

const Node* Model::lastChild() const
{
    const Node* at = frame().insertion.back();
    return at->children_.empty() ? nullptr : at->children_.back().get();
}

Node& Model::adopt(std::unique_ptr<Node> node)
{
    Node* parent = frame().insertion.back();
    node->parent_ = parent;
    parent->children_.push_back(std::move(node));
    return *parent->children_.back();
}

Node& Model::open(NodeKind kind, Role role, const QString& source, bool takeBase)
{
    auto node = std::make_unique<Node>(kind, role, source);
    Node* parent = frame().insertion.back();
    // Moves the last child into the new node as its Base, for a construct that learns of its base
    // only after it was written: x is already in the row when its script opens. With no earlier
    // child the node opens without a base.
    if (takeBase && !parent->children_.empty()) {
        std::unique_ptr<Node> base = std::move(parent->children_.back());
        parent->children_.pop_back();
        base->role_ = Role::Base;
        base->parent_ = node.get();
        node->children_.push_back(std::move(base));
    }
    Node& opened = adopt(std::move(node));
    frame().insertion.push_back(&opened);
    ++frame().open;
    return opened;
}

void Model::close(const Node& opened)
{
    std::vector<Node*>& at = frame().insertion;
    // Also ends nodes that were entered inside opened and not left. The root at the bottom stays.
    while (at.size() > 1) {
        const Node* last = at.back();
        at.pop_back();
        if (last == &opened)
            break;
    }
    --frame().open;
}

Node& Model::enterHere(NodeKind kind, Role role, const QString& source)
{
    return enter(*frame().insertion.back(), kind, role, source);
}

// Unlike open, this does not count towards idle() and accepts a parent anywhere in the tree. New
// marks go into the entered node until leave takes it off the insertion stack.
Node& Model::enter(const Node& parent, NodeKind kind, Role role, const QString& source)
{
    Node& into = const_cast<Node&>(parent);
    auto node = std::make_unique<Node>(kind, role, source);
    node->parent_ = &into;
    into.children_.push_back(std::move(node));
    Node& entered = *into.children_.back();
    frame().insertion.push_back(&entered);
    return entered;
}

// Makes an existing node the insertion point again without creating one; it needs its own leave.
void Model::reenter(const Node& node)
{
    frame().insertion.push_back(const_cast<Node*>(&node));
}

bool Model::leave(const Node& entered)
{
    std::vector<Node*>& at = frame().insertion;
    // The root, at the bottom, is never left.
    const auto found = std::find(at.rbegin(), std::prev(at.rend()), &entered);
    if (found == std::prev(at.rend()))
        return false;
    // A reverse iterator's base() lies one element further on, so stepping once more before base()
    // hits the found entry itself. Entries above it stay in place.
    at.erase(std::next(found).base());
    return true;
}

bool Model::leave(NodeKind kind)
{
    std::vector<Node*>& at = frame().insertion;
    // Only the innermost entry is considered, and the root is never removed, even if its kind
    // matches.
    if (at.size() < 2 || at.back()->kind() != kind)
        return false;
    at.pop_back();
    return true;
}

void Model::record(DrawOp op)
{
    const Node* at = frame().insertion.back();
    // A hint applies only to marks put directly into the node that was current when it was set,
    // not to those in nodes nested deeper. If two hints name the same node, the earlier one wins.
    const auto hint = std::find_if(hints_.cbegin(), hints_.cend(), [&](const LeafHint& h) { return h.within == at; });
    // A run that shows a sign besides the pieces of a rule (a bar's last piece and the relation
    // after it) is that sign, in the rule's role.
    const bool signAfterRule = hint != hints_.cend() && hint->kind == NodeKind::Rule && !op.unicode.trimmed().isEmpty();
    auto leaf = hint != hints_.cend()
                    ? std::make_unique<Node>(signAfterRule ? std::nullopt : std::optional(hint->kind), hint->role, hint->source)
                    : std::make_unique<Node>(std::nullopt, Role::None, QString());
    leaf->mark_ = std::move(op);
    Node& made = adopt(std::move(leaf));
    frame().lastLeaf = &made;
    // Marks written while measuring are not queued for drawing; their tree goes to the caller of
    // measure.
    if (frames_.size() == 1)
        waiting_.push_back(&made);
}

// False during a measure and while any opened node has not been closed.
bool Model::idle() const
{
    return frames_.size() == 1 && frame().open == 0;
}

std::vector<const DrawOp*> Model::takeWaiting()
{
    std::vector<const DrawOp*> ready;
    for (Node* leaf : waiting_) {
        // Numbers start at 1, because drawn() takes 0 to mean not handed over. The pointers lead
        // into the leaves and last only as long as they do.
        leaf->drawnAt_ = ++handedOver_;
        ready.push_back(&*leaf->mark_);
    }
    waiting_.clear();
    return ready;
}

std::vector<const DrawOp*> Model::drawn() const
{
    std::vector<const Node*> leaves;
    root().forEachLeaf([&](const Node& leaf) {
        if (leaf.drawnAt_ > 0)
            leaves.push_back(&leaf);
    });
    // Pieces split from one leaf share its number; the stable sort keeps them in tree order.
    std::stable_sort(leaves.begin(), leaves.end(), [](const Node* a, const Node* b) { return a->drawnAt_ < b->drawnAt_; });
    std::vector<const DrawOp*> ops;
    for (const Node* leaf : leaves)
        ops.push_back(&*leaf->mark_);
    return ops;
}

// Runs write against a separate frame, so that what it records builds a tree of its own and leaves
// the page as it was. Calls may nest, each with its own frame on top.
std::unique_ptr<Node> Model::measure(const std::function<void()>& write)
{
    Frame probe;
    probe.root = std::make_unique<Node>(NodeKind::Row, Role::None, QString());
    probe.insertion.push_back(probe.root.get());
    frames_.push_back(std::move(probe));
    write();
    // Taken out before pop_back, which would otherwise destroy the tree along with its frame.
    std::unique_ptr<Node> built = std::move(frame().root);
    frames_.pop_back();
    return built;
}

Model::LeafKind::LeafKind(Model& model, NodeKind kind, Role role, const QString& source) : model_(model)
{
    model_.hints_.push_back({kind, role, source, model_.frame().insertion.back()});
}

Model::LeafKind::~LeafKind()
{
    // Removes the newest hint, so LeafKind objects must go in the reverse order of their making,
    // as nested scopes do.
    model_.hints_.pop_back();
}

NodeScope::NodeScope(Canvas& canvas, NodeKind kind, Role role, const QString& source, bool takeBase)
    : canvas_(canvas), node_(canvas.model().open(kind, role, source, takeBase))
{
}

NodeScope::~NodeScope()
{
    // Closed first, so that idle() no longer counts this node when drawWaiting runs.
    canvas_.model().close(node_);
    canvas_.drawWaiting();
}

}  // namespace render

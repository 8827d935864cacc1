// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/displaylist.h"

#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace render {

class Canvas;

// The formula model: what a page script draws, as a tree of measured boxes that know what they are.
//
// Every mark a surface records (a text run, a glyph, a line, a box, a circle) is a leaf: a node that
// holds that one drawing operation. Constructs group leaves into nodes with a kind (a fraction, a
// script, a large operator...) and give each part its role in its parent (numerator, superscript,
// lower limit...). A node's box is measured from the shaped runs of its leaves without drawing
// anything. Leaves are drawn, in the order they were made, when the outermost construct that holds
// them is complete; a setting step may move nodes before that (Node::move).
//
// Walking the tree: Model::root() is the page; children() are in the order they were built, which
// for a construct is the listing's order of its parts, not necessarily left to right: use role()
// to tell a numerator from a denominator and box() for where a part stands. A leaf's text() is the
// Unicode it shows (empty for drawing pieces such as bracket halves and bar pieces), its source()
// what the construct was given for it (markup such as "alpha" or "x^2" on the node that read it).

// What a node is.
enum class NodeKind {
    Page,         // the root: everything one page script draws on its surface
    Row,          // parts in a sequence with no meaning of their own (a numerator's content, a limit)
    Ordinary,     // an upright symbol, a digit, a Greek letter in the body or Symbol face
    Variable,     // an italic letter or run of letters (Bookman or its stand-ins, italic Symbol Greek)
    Function,     // an upright function name or the exponential's e
    LargeOp,      // ∑ or ∫: children Operator (the sign's glyphs), UpperLimit, LowerLimit
    Binary,       // a binary sign: + − ±
    Relation,     // = ≡ ≠ < > → and the like, with the blanks the listing writes around them
    Open,         // an opening delimiter, tall ones drawn from pieces
    Close,        // a closing delimiter
    Punctuation,  // a comma, a full stop
    Fraction,     // children Numerator, Bar, Denominator (Bar absent where the bar is one line leaf)
    Script,       // children Base (absent where nothing precedes), Superscript and/or Subscript
    Radical,      // children Sign, Bar (the overbar line or lines), Radicand where the construct knows it
    Delimited,    // a group between tall delimiters: children Open, the body's nodes, Close
    Rule,         // a bar or stroke of a formula: a fraction's bar, a radical's overbar
    Text,         // running text in the body face: Japanese prose, labels, headings
    Figure,       // a line, box or circle of a drawing that is no part of a formula
};

// What a node is to its parent.
enum class Role {
    None,
    Numerator,
    Denominator,
    Bar,
    Base,
    Superscript,
    Subscript,
    Operator,
    UpperLimit,
    LowerLimit,
    Sign,      // a radical's sign
    Radicand,  // what is under a radical's bar
    Open,      // a delimited group's opening delimiter
    Close,     // its closing one
};

// A node's measured box, in surface pixels; y down. The baseline is that of the node's first text
// leaf (the line it was written on); a node without text has the top of its ink as baseline.
struct Box {
    float x = 0;                 // where the advance starts: the leftmost pen position of its runs
    float advance = 0;           // from x to the furthest pen position its runs reach; 0 when empty
    QRectF ink;                  // the union of its leaves' ink; empty when nothing shows
    float baseline = 0;
    float ascent = 0;            // baseline to the ink's top
    float descent = 0;           // the ink's bottom to the baseline
    float italicCorrection = 0;  // how far an italic last leaf's ink reaches past the advance
};

class Node {
public:
    Node(std::optional<NodeKind> kind, Role role, QString source);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeKind kind() const;
    // Unique among all nodes of the process: tells a node from one made later at the same address.
    std::uint64_t serial() const { return serial_; }
    Role role() const { return role_; }
    const QString& source() const { return source_; }
    const Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // The first child with that role, or null.
    const Node* child(Role role) const;

    // A leaf holds one drawing operation; other nodes none.
    bool isLeaf() const { return mark_.has_value(); }
    const DrawOp* mark() const { return mark_ ? &*mark_ : nullptr; }
    // What a leaf shows as Unicode text; for other nodes their leaves' text in building order.
    QString text() const;

    // Measured from the leaves' shaped runs and line ends; nothing is drawn.
    Box box() const;
    // The leaf under this node made last, or null.
    const Node* lastLeaf() const;
    // Visits the leaves under this node in building order.
    void forEachLeaf(const std::function<void(const Node&)>& visit) const;

    // Moves every leaf under this node: the hook a setting step uses. Leaves already drawn keep
    // where they were drawn.
    void move(float dx, float dy);
    // Gives a leaf another operation in its place: a setting step drawing a sign with another glyph.
    void setMark(DrawOp op) { mark_ = std::move(op); }

private:
    friend class Model;
    friend Node* splitSignFromBar(Node& leaf);
    friend Node* splitRun(Node& leaf, qsizetype at);
    friend Node* addPiece(Node& leaf, DrawOp op);
    friend void dropLeaf(Node& leaf);
    // Puts a leaf made from this one into the tree right after sibling (this leaf or its fraction),
    // with this leaf's mark drawn at the same time, and returns it.
    Node& placeAfter(const Node& sibling, std::unique_ptr<Node> made, DrawOp mark) const;
    std::uint64_t serial_;
    // When a leaf was handed over to be drawn: 0 while it waits.
    std::uint64_t drawnAt_ = 0;
    // A leaf whose writer named no kind is read from its text when first asked.
    mutable std::optional<NodeKind> kind_;
    Role role_;
    QString source_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::optional<DrawOp> mark_;
};

// A run that draws a bar's pieces and then a sign (the listing writes them as one run) becomes two
// leaves: this one keeps the pieces as a rule, and the sign is a leaf of its own right after the
// fraction that holds the bar, drawn where it was. Returns the sign's leaf, or null where the leaf
// is no such run.
Node* splitSignFromBar(Node& leaf);

// A text run of two things (a closing parenthesis and the relation after it, as a listing may write
// them in one run) becomes two leaves at that character: this one keeps what comes before, the rest is
// a leaf of its own right after it, where it was drawn, each of the kind its text shows. Returns the new
// leaf, or null where the leaf is no plain text run or the place is at an end.
Node* splitRun(Node& leaf, qsizetype at);

// One more drawing piece beside a leaf (an extension of a tall delimiter a setting step grows): a
// leaf of the same kind and role right after it, drawn with it. Returns the new leaf, or null where
// the leaf has no parent.
Node* addPiece(Node& leaf, DrawOp op);

// Takes a leaf out of the page (a part of a bar a setting step draws again as one rule): nothing
// draws it any more. The leaf is destroyed.
void dropLeaf(Node& leaf);

// What one character of a formula run is: Relation, Binary, Open, Close or Punctuation for the
// signs and delimiters a listing writes, Ordinary for anything else.
NodeKind mathClassOf(QChar c);
// Holds kana or kanji.
bool isJapanese(const QString& text);

// Names as the outline writes them.
QString kindName(NodeKind kind);
QString roleName(Role role);
// The tree under a node, one node a line, indented by depth: kind, role, source, the Unicode of a
// leaf and its box. What a test prints to show where a formula is not as it should be.
QString outline(const Node& node);

// The ink of one drawing operation: a run's or glyph's from its glyph outlines, a line's or box's
// the pixels it covers, a circle's its bounding square.
QRectF markInk(const DrawOp& op);

// Where a drawing operation stands on its line: a run's or glyph's text cell, which reaches over
// anything raised or lowered beside it; anything else's ink.
QRectF markCell(const DrawOp& op);

// The model of one surface: the page tree, where the next node goes, and the leaves made but not yet
// drawn. A surface owns one (Canvas::model()); its marks enter here, and the surface draws what the
// model hands back once no construct is open.
class Model {
public:
    Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
    Model(Model&&) = default;
    Model& operator=(Model&&) = default;

    const Node& root() const { return *frames_.front().root; }
    // The page for a setting step to move; the surface then draws it again (Canvas::redraw).
    Node& root() { return *frames_.front().root; }
    // Forgets the page: a new root, nothing open, nothing waiting.
    void clear();
    // Moves every leaf of the page, those drawn included (their copies drawn are the surface's).
    void move(float dx, float dy) { frames_.front().root->move(dx, dy); }

    // The leaf made last in the current recording (the page, or the measurement under way), or null:
    // the node an italic correction or clear space was asked for by.
    const Node* lastLeaf() const { return frame().lastLeaf; }
    // The node built last where the next one goes, or null.
    const Node* lastChild() const;

    // A new node where the next one goes, which then takes what follows until close(). A Script with
    // takeBase takes the node built just before it as its Base, if there is one.
    Node& open(NodeKind kind, Role role, const QString& source, bool takeBase = false);
    // Ends the node opened, and whatever was entered within it and not left.
    void close(const Node& opened);
    // What follows goes into a new part of an existing node (a page script naming the numerator of a
    // fraction whose bar it drew before), until leave(); nothing waits for it to be drawn. Entered
    // at the current place, it makes a group that lasts over several constructs (between tall
    // delimiters).
    Node& enter(const Node& parent, NodeKind kind, Role role, const QString& source = {});
    Node& enterHere(NodeKind kind, Role role = Role::None, const QString& source = {});
    // What follows goes into that node itself, until leave().
    void reenter(const Node& node);
    // Leaves the innermost entered node, if it is of that kind: false where it is not.
    bool leave(NodeKind kind);
    // Leaves that entered node wherever it stands among those entered: a listing writes the parts of
    // two hand-built fractions in turn (both numerators, then both denominators). False where it is
    // not entered.
    bool leave(const Node& entered);
    // The kind, role and source that leaves made while it lives take, within the innermost open
    // node, where no enclosing writer of that node said first.
    class LeafKind;

    // A leaf for the operation where the next node goes.
    void record(DrawOp op);
    // True when no construct is open on the page: what was recorded may be drawn.
    bool idle() const;
    // Hands over the leaves waiting to be drawn, in the order they were made.
    std::vector<const DrawOp*> takeWaiting();
    // Every leaf handed over since the page began, in the order it was drawn; a leaf split by a
    // setting step right after the one it came from.
    std::vector<const DrawOp*> drawn() const;

    // Builds what write records into a tree of its own, drawn nowhere: the box of what write would
    // draw. Inside, the last leaf is that of the measurement.
    std::unique_ptr<Node> measure(const std::function<void()>& write);

private:
    struct Frame {
        std::unique_ptr<Node> root;
        std::vector<Node*> insertion;  // where nodes go: the root, then what is open or entered
        const Node* lastLeaf = nullptr;
        int open = 0;  // constructs open (enter does not count)
    };
    const Frame& frame() const { return frames_.back(); }
    Frame& frame() { return frames_.back(); }
    Node& adopt(std::unique_ptr<Node> node);

    std::vector<Frame> frames_;
    std::vector<Node*> waiting_;
    std::uint64_t handedOver_ = 0;
    struct LeafHint {
        NodeKind kind;
        Role role;
        QString source;
        const Node* within;
    };
    std::vector<LeafHint> hints_;
};

class Model::LeafKind {
public:
    LeafKind(Model& model, NodeKind kind, Role role = Role::None, const QString& source = {});
    ~LeafKind();
    LeafKind(const LeafKind&) = delete;
    LeafKind& operator=(const LeafKind&) = delete;

private:
    Model& model_;
};

// A node open on a surface while a construct builds it; closing it draws what is complete.
class NodeScope {
public:
    NodeScope(Canvas& canvas, NodeKind kind, Role role = Role::None, const QString& source = {}, bool takeBase = false);
    ~NodeScope();
    NodeScope(const NodeScope&) = delete;
    NodeScope& operator=(const NodeScope&) = delete;

    const Node& node() const { return node_; }

private:
    Canvas& canvas_;
    Node& node_;
};

}  // namespace render

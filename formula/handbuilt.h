// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/formulamodel.h"

#include <optional>

namespace render {
class Canvas;
}

namespace formula {

// A construct that a page script builds by hand, drawing its pieces where its listing puts them
// (a bar of box pieces, then numerator and denominator by explicit moves; a radical's sign and
// strokes): it says which part each piece is, so that the model holds it as it holds a construct.
// The node stands where it was made; its parts may be written later, with other marks between.
class HandBuilt {
public:
    HandBuilt(render::Canvas& canvas, render::NodeKind kind);
    HandBuilt(const HandBuilt&) = delete;
    HandBuilt& operator=(const HandBuilt&) = delete;
    ~HandBuilt();

    // What is drawn from now until the next part or end() is that part of the construct.
    void bar();
    void numerator() { part(render::Role::Numerator); }
    void denominator() { part(render::Role::Denominator); }
    void radicand() { part(render::Role::Radicand); }
    // A radical's sign and the strokes of its bar, as dspRadical labels them.
    void sign();
    // A group's body, and the strokes that open and close it (a determinant's bars).
    void body();
    void opening();
    void closing();
    void end();

    const render::Node& node() const { return *node_; }

private:
    void part(render::Role role);
    void into(std::optional<render::Role> pieces);

    render::Canvas& canvas_;
    const render::Node* node_;
    const render::Node* entered_ = nullptr;
    std::optional<render::Model::LeafKind> pieces_;
};

}  // namespace formula

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/handbuilt.h"

#include "formula/typesetter.h"

#include "render/canvas.h"

namespace formula {

// Reserves a construct's node at the current place in the model, then lets its parts be filled
// later in whatever order the page draws them. The constructor enters and at once leaves the node,
// keeping a pointer to it, so the model must outlive this object. Each part opener first calls
// end(), so one part at most is open, and the destructor closes the last.
HandBuilt::HandBuilt(render::Canvas& canvas, render::NodeKind kind) : canvas_(canvas)
{
    render::Model& model = canvas.model();
    const render::Node& made = model.enterHere(kind);
    model.leave(made);
    node_ = &made;
}

HandBuilt::~HandBuilt()
{
    end();
}

void HandBuilt::into(std::optional<render::Role> pieces)
{
    end();
    canvas_.model().reenter(*node_);
    entered_ = node_;
    // Without a role the marks go into the node with no leaf label.
    if (pieces == render::Role::Bar)
        pieces_.emplace(canvas_.model(), render::NodeKind::Rule, render::Role::Bar);
    else if (pieces == render::Role::Open)
        pieces_.emplace(canvas_.model(), render::NodeKind::Open, render::Role::Open);
    else if (pieces == render::Role::Close)
        pieces_.emplace(canvas_.model(), render::NodeKind::Close, render::Role::Close);
}

void HandBuilt::bar()
{
    into(render::Role::Bar);
}

void HandBuilt::sign()
{
    into(std::nullopt);
}

void HandBuilt::body()
{
    into(std::nullopt);
}

void HandBuilt::opening()
{
    into(render::Role::Open);
}

void HandBuilt::closing()
{
    into(render::Role::Close);
}

void HandBuilt::part(render::Role role)
{
    end();
    entered_ = &canvas_.model().enter(*node_, render::NodeKind::Row, role);
}

void HandBuilt::end()
{
    // The label is dropped before its node is left, the reverse of into(). The null test makes
    // repeated calls harmless.
    pieces_.reset();
    if (entered_)
        canvas_.model().leave(*entered_);
    entered_ = nullptr;
}

HandBuilt Typesetter::handFraction()
{
    // HandBuilt cannot be copied; the returned temporary is constructed directly in the caller's
    // object.
    return HandBuilt(*canvas, render::NodeKind::Fraction);
}

HandBuilt Typesetter::handRadical()
{
    return HandBuilt(*canvas, render::NodeKind::Radical);
}

HandBuilt Typesetter::handDelimited()
{
    return HandBuilt(*canvas, render::NodeKind::Delimited);
}

}  // namespace formula

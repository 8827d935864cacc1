// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "formula/handbuilt.h"

#include "render/canvas.h"

namespace formula {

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

void HandBuilt::bar()
{
    end();
    canvas_.model().reenter(*node_);
    entered_ = node_;
    pieces_.emplace(canvas_.model(), render::NodeKind::Rule, render::Role::Bar);
}

void HandBuilt::sign()
{
    end();
    canvas_.model().reenter(*node_);
    entered_ = node_;
}

void HandBuilt::part(render::Role role)
{
    end();
    entered_ = &canvas_.model().enter(*node_, render::NodeKind::Row, role);
}

void HandBuilt::end()
{
    pieces_.reset();
    if (entered_)
        canvas_.model().leave(*entered_);
    entered_ = nullptr;
}

}  // namespace formula

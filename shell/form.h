// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

#include <vector>

namespace render {
struct Context;
}

namespace shell {

// The kinds of control that matter when a form is painted.
enum class ControlKind { HorizontalScrollBar, Timer, TextBox, LineControl, Other };

// What start-up needs of a form: its back colour and its controls'.
class Form {
public:
    struct Control {
        ControlKind kind = ControlKind::Other;
        virtual void setBackColor(const QColor& c) = 0;
        virtual ~Control() = default;
    };
    virtual QColor backColor() const = 0;
    virtual void setBackColor(const QColor& c) = 0;
    virtual std::vector<Control*> controls() = 0;
    virtual ~Form() = default;
};

// Start-up for a form: the rendering context as new, then the form and its controls painted; the
// text is made readable on the form's colour.
void dspInit(render::Context& context, Form& form);

}  // namespace shell

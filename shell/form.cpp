// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/form.h"

#include "render/context.h"

namespace shell {

void dspInit(render::Context& context, Form& form)
{
    context = render::Context();
    // Compared by value, whichever way (RGB, HSV, …) the colour was given.
    const QColor white(255, 255, 255);
    if (form.backColor().rgba() == white.rgba()) {
        context.paperColour = white;
    } else {
        context.paperColour = QColor(240, 240, 240);
        form.setBackColor(context.paperColour);
    }
    context.setPageColour(context.paperColour);
    for (Form::Control* control : form.controls()) {
        switch (control->kind) {
        case ControlKind::HorizontalScrollBar:
        case ControlKind::Timer:
        case ControlKind::TextBox:
        case ControlKind::LineControl:
            break;
        case ControlKind::Other:
            control->setBackColor(context.paperColour);
            break;
        }
    }
}

}  // namespace shell

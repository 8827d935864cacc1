// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QString>

#include <vector>

namespace render {

// The kinds of control that matter when a form is painted.
enum class ControlKind { HorizontalScrollBar, Timer, TextBox, LineControl, Other };

// What the rendering context needs of a form: its back colour and its controls'.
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

// What the primitives and the formula layout draw with; a new context is as start-up leaves it.
struct Context {
    Context();

    long bookmanState = 0;  // 1: Bookman Old Style served, -1: not, 0: not yet known
    QColor paperColour;
    QColor colText;
    QColor colBlue;
    QColor colGreen;
    QColor colGrey;
    QColor colWhite;
    float supRaise = 0;
    float supRatio = 0;
    float subDrop = 0;
    float subRatio = 0;

    // Start-up for a form: the context as new, then the form and its controls painted; the
    // text is made readable on the form's colour.
    void dspInit(Form& form);
    void dspInitColours();
    // The colour of the page drawn on: colText is the system button-text colour where that is
    // readable on it, black otherwise.
    void setPageColour(const QColor& page);
};

// True when a face of exactly that name (case-sensitive) can be served.
bool dspFontExists(const QString& name);

}  // namespace render

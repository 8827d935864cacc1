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

// Shared state of the primitives and the formula layout.
extern long bookmanState;  // 1: Bookman Old Style served, -1: not, 0: not yet known
extern QColor paperColour;
extern QColor colText;
extern QColor colBlue;
extern QColor colGreen;
extern QColor colGrey;
extern QColor colWhite;
extern float supRaise;
extern float supRatio;
extern float subDrop;
extern float subRatio;

void dspInit(Form& form);
// True when a face of exactly that name (case-sensitive) can be served.
bool dspFontExists(const QString& name);
void dspInitColours();

}  // namespace render

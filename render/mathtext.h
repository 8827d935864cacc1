#pragma once

#include <QString>

namespace render {

class Canvas;

// Short one-line math at an explicit position: letters italic, spelled-out Greek
// names as Greek letters, the minus in the Courier face, the rest in the body face.
void putMathText(Canvas& canvas, float& x, float y, const QString& text);

}  // namespace render

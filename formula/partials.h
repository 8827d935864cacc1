#pragma once

#include <QString>

namespace render {
class Canvas;
}

namespace formula {

void putPartialSign();
// Prints a list such as "u, y" or "r, theta, phi" at (x, y); the page cursor is not touched.
void putVarList(render::Canvas& canvas, float& x, float y, const QString& list);
void putJacobian(const QString& numerator, const QString& denominator);
void putPartialHeld(const QString& numerator, const QString& denominator, const QString& held);

}  // namespace formula

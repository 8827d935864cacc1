// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace render {
class Canvas;
}

namespace formula {

class Writers;

// Partial derivatives and Jacobians, written at the cursor of the typesetter they are given: a
// family of constructs that takes its pen instead of being part of it.
class Partials {
public:
    explicit Partials(Writers& pen) : pen_(pen) {}

    void putPartialSign();
    // Prints a list such as "u, y" or "r, theta, phi" at (x, y); the page cursor is not touched.
    void putVarList(render::Canvas& canvas, float& x, float y, const QString& list);
    void putJacobian(const QString& numerator, const QString& denominator);
    void putPartialHeld(const QString& numerator, const QString& denominator, const QString& held);

private:
    // ∂ ( list ) at the cursor, as each level of a Jacobian is written.
    void jacobianLevel(const QString& list);

    Writers& pen_;
};

}  // namespace formula

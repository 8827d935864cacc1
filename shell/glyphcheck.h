// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace render {
class Canvas;
}

namespace shell {

// Pages whose characters would show as boxes or as other characters: faces that no installed
// font serves (a hidden face with a fallback is never drawn, so it never counts) and fonts that
// lack glyphs of their face.
class GlyphCheck {
public:
    void check(const QString& problem, const render::Canvas& page);
    bool passed() const { return problems_.isEmpty(); }
    // What is wrong, for the window: the faces and why.
    QString message() const;
    // The same, naming the problems, for the command line.
    QString failure() const;

private:
    QStringList problems_;
    QStringList reasons_;  // one per face, in the order the pages showed them
    QStringList faces_;
};

}  // namespace shell

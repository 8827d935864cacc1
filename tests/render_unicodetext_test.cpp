// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/faces.h"
#include "render/glyph.h"
#include "render/unicodetext.h"

#include <gtest/gtest.h>

namespace {

using render::unicodeText;
namespace face = render::face;

// The face is held as a reference, so a case must name a string that outlives the table, as the
// render::face names used below do.
struct TextCase {
    const QString& face;
    QString codes;
    QString shown;
};

TEST(UnicodeText, SymbolCodesReadAsTheirCharactersAndPiecesShowNothing)
{
    // Each case pairs codes as drawn in a face with the text a reader should get. In Symbol the
    // letter k reads as κ and code 0xb6 as ∂, and the hyphen becomes the minus sign U+2212 while =
    // and + stay. In the body face the box line ─ vanishes but spaces stay, and in Bookman pk
    // remains pk.
    const TextCase cases[] = {
        {face::symbol, QStringLiteral("\u00b6k"), QStringLiteral("∂κ")},
        {face::symbol, QStringLiteral("pSabDW"), QStringLiteral("πΣαβΔΩ")},
        {face::symbol, QStringLiteral("\u00e5\u00f2\u00d6\u00a5\u00b1\u00de\u00b4\u00bb"), QStringLiteral("∑∫√∞±⇒×≈")},
        {face::symbol, QStringLiteral("(1)=+-"), QStringLiteral("(1)=+−")},
        // Parenthesis, bracket, brace and integral pieces, the radical's and arrows' extenders.
        {face::symbol, QStringLiteral("\u00e6\u00e7\u00e8\u00e9\u00ee\u00ef\u00f3\u00f4\u00f5\u00f6\u00fe`\u00bd\u00be"), {}},
        {face::body, QStringLiteral("──  ＝  "), QStringLiteral("  ＝  ")},
        {face::body, QStringLiteral("定圧比熱Cp ¶"), QStringLiteral("定圧比熱Cp ¶")},
        {face::bookman, QStringLiteral("pk"), QStringLiteral("pk")},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(unicodeText(c.face, c.codes), c.shown) << c.codes.toStdString();
}

TEST(UnicodeText, EveryRunTheSurfaceRecordsCarriesIt)
{
    render::Canvas canvas(200, 100);
    canvas.setFontName(face::symbol);
    canvas.print(QStringLiteral("\u00b6"));
    int x = 0, y = 0;
    QSize size;
    // Draws one glyph by its code, 0xe6, a parenthesis piece, so the run is recorded but its
    // unicode must be empty.
    render::gdiGlyph(canvas, render::styleOf(canvas), x, y, 0xe6, 1, size);
    canvas.setFontName(face::body);
    canvas.print(QStringLiteral("を示せ─"));
    const render::DisplayList& ops = canvas.displayList();
    // An assertion that stops the test, since the lines below index three runs.
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].unicode, QStringLiteral("∂"));
    EXPECT_EQ(ops[1].unicode, QString());
    EXPECT_EQ(ops[2].unicode, QStringLiteral("を示せ"));
    // What is drawn stays the code.
    EXPECT_EQ(ops[0].text, QStringLiteral("\u00b6"));
}

}  // namespace

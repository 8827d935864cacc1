// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/faces.h"
#include "render/fontscope.h"
#include "render/style.h"
#include "support/hidden_face.h"
#include "support/render_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace face = render::face;

class Styles : public testsupport::RenderTest {};

// A style measures what a surface in that face, size, weight and slant measures, without a
// surface and without drawing, with every face served and with Bookman hidden.
TEST_F(Styles, MeasureWhatASurfaceInThatStyleMeasures)
{
    const render::Style base{face::body, 12.75f};
    const render::Style styles[] = {
        base,
        base.withSize(9.5f),
        base.withBold(true),
        base.withFace(face::times).withBold(true),
        base.withFace(face::symbol).withBold(true),
        base.withFace(face::bookman).withItalic(true),
        base.withFace(face::times).withSize(11.475f).withItalic(true),
        base.withFace(face::courier),
        base.withFace(face::gothic).withSize(15.3f),
    };
    const QString texts[] = {QStringLiteral("A"), QStringLiteral("x^2 ＋ y"), QStringLiteral("─"), QString()};
    for (bool hidden : {false, true}) {
        std::optional<testsupport::WithoutBookman> without;
        if (hidden)
            without.emplace(*this);
        for (const render::Style& style : styles) {
            SCOPED_TRACE((style.face + ' ' + QString::number(style.size)).toStdString() + (hidden ? " hidden" : ""));
            canvas.setFontName(style.face);
            canvas.setFontSize(style.size);
            canvas.setFontBold(style.bold);
            canvas.setFontItalic(style.italic);
            EXPECT_EQ(render::cellHeight(style), canvas.textHeight(QStringLiteral("A")));
            EXPECT_EQ(render::cellAscent(style), canvas.ascent());
            for (const QString& text : texts)
                EXPECT_EQ(render::advance(style, text), canvas.textWidth(text)) << text.toStdString();
        }
    }
    EXPECT_TRUE(canvas.displayList().empty());
}

// Deriving a part's style changes that one property and keeps the rest, the colour included.
TEST(Style, DerivingChangesOnlyWhatItNames)
{
    const render::Style entry{face::body, 12.75f, false, false, QColor(0, 0, 255)};
    EXPECT_EQ(entry.withFace(face::symbol), (render::Style{face::symbol, 12.75f, false, false, QColor(0, 0, 255)}));
    EXPECT_EQ(entry.withSize(9.0f), (render::Style{face::body, 9.0f, false, false, QColor(0, 0, 255)}));
    EXPECT_EQ(entry.withBold(true), (render::Style{face::body, 12.75f, true, false, QColor(0, 0, 255)}));
    EXPECT_EQ(entry.withItalic(true), (render::Style{face::body, 12.75f, false, true, QColor(0, 0, 255)}));
}

// A surface's style is its font state and pen colour; putting a style's font on a surface sets
// all four font properties and leaves the pen colour, and a font scope puts back the entry's font.
TEST_F(Styles, ASurfaceTakesAStylesFontAndKeepsItsPen)
{
    const QColor pen(0, 128, 0);
    canvas.setForeColor(pen);
    const render::Style entry = render::styleOf(canvas);
    EXPECT_EQ(entry.face, canvas.fontName());
    EXPECT_EQ(entry.size, canvas.fontSize());
    EXPECT_EQ(entry.colour, pen);
    const render::Style part{face::symbol, 9.5f, true, true, QColor(255, 0, 0)};
    {
        const render::FontScope kept(canvas);
        EXPECT_EQ(kept.entry(), entry);
        render::setFont(canvas, part);
        EXPECT_EQ(canvas.fontName(), face::symbol);
        EXPECT_EQ(canvas.fontSize(), 9.5f);
        EXPECT_TRUE(canvas.fontBold());
        EXPECT_TRUE(canvas.fontItalic());
        EXPECT_EQ(canvas.foreColor(), pen);
    }
    EXPECT_EQ(render::styleOf(canvas), entry);
}

}  // namespace

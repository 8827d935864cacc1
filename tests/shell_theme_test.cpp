// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/context.h"
#include "render/contrast.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// The desktop's palette for the life of a test.
class ThemeGuard {
public:
    explicit ThemeGuard(const QPalette& theme) : kept_(QApplication::palette()) { QApplication::setPalette(theme); }
    ~ThemeGuard() { QApplication::setPalette(kept_); }

private:
    QPalette kept_;
};

QPalette theme(const QColor& window, const QColor& text)
{
    QPalette p;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(role, window);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    return p;
}

struct ThemeCase {
    const char* name;
    QPalette palette;
    QColor screenText;  // what the grey screen page draws its text in
    QColor paperText;   // what the white print page draws its text in
};

// Pixels of the drawn page that stand out from its background by 4.5 : 1: text that can be read.
int readablePixels(const render::Canvas& page)
{
    const QImage image = page.toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += render::contrastRatio(image.pixelColor(x, y), page.backColor()) >= 4.5;
    return n;
}

TEST(Themes, PagesDrawTheirTextReadablyOnScreenAndPaperAndTheListStaysReadable)
{
    const ThemeCase cases[] = {
        {"dark", theme(QColor(0x35, 0x35, 0x35), QColor(0xf0, 0xf0, 0xf0)), Qt::black, Qt::black},
        {"light with dark grey text", theme(QColor(0xe0, 0xe0, 0xe0), QColor(0x30, 0x30, 0x30)), QColor(0x30, 0x30, 0x30),
         QColor(0x30, 0x30, 0x30)},
        // Readable on white, not on the screen's grey: each page decides against its own background.
        {"light with mid grey text", theme(QColor(0xe0, 0xe0, 0xe0), QColor(0x76, 0x76, 0x76)), Qt::black, QColor(0x76, 0x76, 0x76)},
    };
    for (const ThemeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ThemeGuard guard(c.palette);
        shell::Math math;
        math.load();
        // 3.2 goes back to colText after its blue words.
        for (const QString& problem : {QStringLiteral("1.8"), QStringLiteral("3.2")}) {
            for (const bool paper : {false, true}) {
                SCOPED_TRACE((problem + (paper ? " paper" : " screen")).toStdString());
                const QColor text = paper ? c.paperText : c.screenText;
                const render::Canvas& page = math.surfaces.draw(problem, paper);
                int texts = 0;
                for (const render::DrawOp& op : page.displayList()) {
                    if ((op.kind == render::DrawOp::Kind::Text || op.kind == render::DrawOp::Kind::Glyph) && op.color != math.surfaces.screen.draw.colBlue) {
                        EXPECT_EQ(op.color, text) << op.text.toStdString();
                        EXPECT_GE(render::contrastRatio(op.color, page.backColor()), 4.5);
                        ++texts;
                    }
                }
                EXPECT_GT(texts, 100);
                EXPECT_GT(readablePixels(page), 2000);
            }
        }
        const QListWidget& list = *math.Box;
        EXPECT_EQ(list.palette().color(QPalette::Base), QColor(240, 240, 240));
        EXPECT_GE(render::contrastRatio(list.palette().color(QPalette::Text), list.palette().color(QPalette::Base)), 4.5);
    }
}

}  // namespace

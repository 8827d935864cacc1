// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "shell/keptimages.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A small page: a line of text over a rule, as the page scripts draw it.
void drawPage(render::Canvas& page, const QColor& text = Qt::black, const QString& words = QStringLiteral("[問題 1.8]　p. 13."))
{
    page.cls();
    page.setForeColor(text);
    page.setCurrentX(4);
    page.setCurrentY(6);
    page.print(words);
    page.line(render::Canvas::FirstPointGiven, 4, 40, 180, 40);
}

render::Canvas page(int width = 200, int height = 60)
{
    render::Canvas c(width, height);
    c.setBackColor(QColor(240, 240, 240));
    drawPage(c);
    return c;
}

TEST(KeptImages, TheSameDrawingRecordedAgainGetsItsImageBack)
{
    shell::KeptImages kept(qsizetype(8) << 20);
    const render::Canvas first = page();
    const QImage image = first.toImage(1.0, 2.0);
    kept.keep(first, 2.0, image);
    // A fresh surface and a fresh run of the same drawing: another list, the same drawing.
    const render::Canvas again = page();
    const QImage found = kept.find(again, 2.0);
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found.cacheKey(), image.cacheKey());
    EXPECT_EQ(found, again.toImage(1.0, 2.0));
}

TEST(KeptImages, AChangedDrawingIsNeverServedFromTheImageOfAnother)
{
    struct Case {
        const char* name;
        std::function<void(render::Canvas&)> change;
        qreal pixelRatio = 1.0;
    };
    const Case cases[] = {
        {"text colour of another theme", [](render::Canvas& c) { drawPage(c, QColor(0x30, 0x30, 0x30)); }},
        {"background of another theme", [](render::Canvas& c) { c.setBackColor(Qt::white); }},
        {"another page", [](render::Canvas& c) { drawPage(c, Qt::black, QStringLiteral("[問題 1.9]　p. 14.")); }},
        {"one run moved by a pixel", [](render::Canvas& c) {
             c.cls();
             c.setCurrentX(5);
             c.setCurrentY(6);
             c.print(QStringLiteral("[問題 1.8]　p. 13."));
             c.line(render::Canvas::FirstPointGiven, 4, 40, 180, 40);
         }},
        {"one more line", [](render::Canvas& c) { c.line(render::Canvas::FirstPointGiven, 4, 50, 180, 50); }},
        {"a taller page", [](render::Canvas& c) { c.setHeight(61); }},
        {"another pixel ratio", [](render::Canvas&) {}, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell::KeptImages kept(qsizetype(8) << 20);
        const render::Canvas shown = page();
        kept.keep(shown, 1.0, shown.toImage());
        ASSERT_FALSE(kept.find(shown, 1.0).isNull());
        render::Canvas changed = page();
        c.change(changed);
        EXPECT_TRUE(kept.find(changed, c.pixelRatio).isNull());
    }
}

TEST(KeptImages, TheImagesStayWithinTheBudgetAndTheLeastRecentlyUsedGoFirst)
{
    const render::Canvas probe = page();
    const qsizetype one = probe.toImage().sizeInBytes();
    shell::KeptImages kept(3 * one + one / 2);  // room for three
    std::vector<render::Canvas> pages;
    for (int i = 0; i < 6; ++i) {
        pages.push_back(page());
        drawPage(pages.back(), Qt::black, QStringLiteral("page %1").arg(i));
    }
    for (int i = 0; i < 3; ++i)
        kept.keep(pages[size_t(i)], 1.0, pages[size_t(i)].toImage());
    EXPECT_EQ(kept.count(), 3);
    ASSERT_FALSE(kept.find(pages[0], 1.0).isNull());  // page 0 is now the most recently used
    kept.keep(pages[3], 1.0, pages[3].toImage());
    EXPECT_TRUE(kept.find(pages[1], 1.0).isNull()) << "page 1 was the least recently used";
    ASSERT_FALSE(kept.find(pages[0], 1.0).isNull());
    kept.keep(pages[4], 1.0, pages[4].toImage());
    EXPECT_TRUE(kept.find(pages[2], 1.0).isNull());
    kept.keep(pages[5], 1.0, pages[5].toImage());
    EXPECT_TRUE(kept.find(pages[3], 1.0).isNull());
    for (const int i : {0, 4, 5})
        EXPECT_FALSE(kept.find(pages[size_t(i)], 1.0).isNull()) << i;
    EXPECT_EQ(kept.count(), 3);
    EXPECT_EQ(kept.bytes(), 3 * one);
    EXPECT_LE(kept.bytes(), kept.budget());

    // Keeping a drawing again replaces its image rather than holding two.
    kept.keep(pages[5], 1.0, pages[5].toImage());
    EXPECT_EQ(kept.count(), 3);
    EXPECT_EQ(kept.bytes(), 3 * one);

    // An image larger than the budget is not kept, and nothing is dropped for it.
    const render::Canvas large = page(400, 400);
    kept.keep(large, 1.0, large.toImage());
    EXPECT_TRUE(kept.find(large, 1.0).isNull());
    EXPECT_EQ(kept.count(), 3);
}

TEST(KeptImages, AnImageDrawnAheadIsKeptOnlyWhereItFitsAndGoesBeforeEveryImageShown)
{
    const render::Canvas probe = page();
    const qsizetype one = probe.toImage().sizeInBytes();
    shell::KeptImages kept(3 * one + one / 2);  // room for three
    std::vector<render::Canvas> pages;
    for (int i = 0; i < 5; ++i) {
        pages.push_back(page());
        drawPage(pages.back(), Qt::black, QStringLiteral("page %1").arg(i));
    }
    kept.keep(pages[0], 1.0, pages[0].toImage());
    kept.keep(pages[1], 1.0, pages[1].toImage());
    kept.keepAhead(pages[2], 1.0, pages[2].toImage());
    EXPECT_TRUE(kept.holds(pages[2], 1.0));
    EXPECT_FALSE(kept.holds(pages[2], 2.0));
    // No room left: the images shown stay, the one drawn ahead is not kept.
    kept.keepAhead(pages[3], 1.0, pages[3].toImage());
    EXPECT_FALSE(kept.holds(pages[3], 1.0));
    for (const int i : {0, 1, 2})
        EXPECT_TRUE(kept.holds(pages[size_t(i)], 1.0)) << i;
    // A drawing kept already is not kept twice.
    kept.keepAhead(pages[0], 1.0, pages[0].toImage());
    EXPECT_EQ(kept.count(), 3);
    EXPECT_EQ(kept.bytes(), 3 * one);
    // The image drawn ahead is the least recently used until it is shown.
    kept.keep(pages[4], 1.0, pages[4].toImage());
    EXPECT_FALSE(kept.holds(pages[2], 1.0));
    for (const int i : {0, 1, 4})
        EXPECT_TRUE(kept.holds(pages[size_t(i)], 1.0)) << i;
    render::Canvas again = page();
    drawPage(again, Qt::black, QStringLiteral("page 1"));
    EXPECT_EQ(kept.find(again, 1.0), again.toImage());
}

}  // namespace

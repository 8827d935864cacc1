// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "support/event_wait.h"
#include "support/window_fixture.h"

#include "pages/catalogue.h"
#include "pages/surfaces.h"
#include "render/pagetext.h"
#include "shell/keycodes.h"
#include "shell/pageahead.h"
#include "shell/pageview.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <memory>

namespace {

int entryOf(const QString& number)
{
    const auto& pages = pages::catalogue();
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].number == number)
            return int(i);
    }
    return -1;
}

}  // namespace

// Each page drawn on a thread of its own, while the main thread draws the page before it, is the
// drawing and the pixels the main thread makes of it; the fonts each thread loaded stay its own.
TEST(PageAhead, DrawsEveryPageAsTheMainThreadDoes)
{
    pages::Surfaces surfaces;
    // Every page at the screen's density, every fifth at twice it.
    for (qreal ratio : {1.0, 2.0}) {
        QStringList numbers;
        for (size_t i = 0; i < pages::catalogue().size(); i += ratio == 1.0 ? 1 : 5)
            numbers << pages::catalogue()[i].number;
        auto ahead = std::make_unique<shell::PageAhead>(numbers.front(), ratio);
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            SCOPED_TRACE(numbers[i].toStdString() + " at " + std::to_string(ratio));
            const shell::DrawnPage drawn = ahead->take();
            if (i + 1 < numbers.size())
                ahead = std::make_unique<shell::PageAhead>(numbers[i + 1], ratio);
            const render::Canvas& page = surfaces.draw(numbers[i], false);
            ASSERT_FALSE(drawn.image.isNull());
            EXPECT_TRUE(drawn.shows(page, ratio));
            EXPECT_EQ(drawn.image, page.toImage(1.0, ratio));
            EXPECT_EQ(drawn.image.devicePixelRatio(), ratio);
        }
    }
}

// The window opens on the page drawn ahead: its first paint shows the image drawn ahead before
// anything is recorded here, and the page is recorded after it, keeping that image; where the image
// does not fit the view (another density), the first paint records and rasterises the page itself.
TEST(WindowOpening, TheFirstPaintShowsThePageDrawnAheadAndThePageIsRecordedAfterIt)
{
    for (const bool fits : {true, false}) {
        SCOPED_TRACE(fits ? "at the view's density" : "at another density");
        shelltest::RecordingMath math;
        const QString number = QStringLiteral("5.13");
        const qreal ratio = math.picView->pixelRatio();
        math.load(std::make_unique<shell::PageAhead>(number, fits ? ratio : ratio + 1));
        EXPECT_EQ(math.Box->currentRow(), entryOf(number));
        EXPECT_TRUE(math.runs.empty()) << "the page was recorded before the window was shown";

        math.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&math));
        math.picView->repaint();
        pages::Surfaces surfaces;
        const render::Canvas& expected = surfaces.draw(number, false);
        const QImage shown = math.picView->cachedImage();
        EXPECT_EQ(shown, expected.toImage(1.0, ratio));
        EXPECT_EQ(math.runs.size(), fits ? 0u : 1u);

        ASSERT_TRUE(shelltest::runEventsUntil([&] { return !math.runs.empty(); }));
        EXPECT_EQ(math.runs.size(), 1u);
        EXPECT_EQ(math.runs.front().curProb, entryOf(number) + 1);
        EXPECT_TRUE(math.pic.displayList() == expected.displayList());
        EXPECT_EQ(math.picView->cachedImage().cacheKey(), shown.cacheKey());
        math.hide();
    }
}

// Copying the page (or anything else that reads it) before it is recorded records it first.
TEST(WindowOpening, CopyingThePageBeforeItIsRecordedCopiesThePage)
{
    shelltest::RecordingMath math;
    const QString number = pages::catalogue().front().number;
    math.load(std::make_unique<shell::PageAhead>(number, math.picView->pixelRatio()));
    ASSERT_TRUE(math.runs.empty());
    QAction* copy = nullptr;
    for (QAction* action : math.picView->actions()) {
        if (action->shortcut() == QKeySequence(QKeySequence::Copy))
            copy = action;
    }
    ASSERT_NE(copy, nullptr);
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    EXPECT_EQ(math.runs.size(), 1u);
    pages::Surfaces surfaces;
    const QString expected = render::pageText(surfaces.draw(number, false)).text;
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

// Choosing another page before the first paint drops the page drawn ahead and its recording.
TEST(WindowOpening, ChoosingAnotherPageFirstDropsThePageDrawnAhead)
{
    shelltest::RecordingMath math;
    math.load(std::make_unique<shell::PageAhead>(pages::catalogue().front().number, math.picView->pixelRatio()));
    math.keyDown(shell::vk::Down);
    ASSERT_EQ(math.runs.size(), 1u);
    EXPECT_EQ(math.runs.front().curProb, 2);
    math.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&math));
    math.picView->repaint();
    QTest::qWait(int(2 * shell::PageView::afterFirstPaint.count()));
    EXPECT_EQ(math.runs.size(), 1u) << "the page drawn ahead was recorded after another was chosen";
    pages::Surfaces surfaces;
    const render::Canvas& second = surfaces.draw(pages::catalogue().at(1).number, false);
    EXPECT_TRUE(math.pic.displayList() == second.displayList());
    EXPECT_EQ(math.picView->cachedImage(), second.toImage(1.0, math.picView->pixelRatio()));
    math.hide();
}

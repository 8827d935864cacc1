// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "support/window_fixture.h"

#include "render/context.h"
#include "render/faces.h"
#include "render/fontcache.h"
#include "render/numeric.h"
#include "render/pagetext.h"
#include "pages/surfaces.h"
#include "render/shapedruns.h"
#include "shell/keycodes.h"
#include "shell/pagenotice.h"
#include "shell/pageview.h"
#include "shell/pagewarmup.h"
#include "shell/widgetform.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

#include <random>

using shelltest::WindowTest;

namespace {

// Drives the main window through the WindowTest fixture and checks its list, keys, page drawing,
// printing and accessibility. Most tests change the selected row, through keyDown, real events or
// the list itself, and then read three records: math.runs gains an entry for a page run, prints
// for a printed page, and quits counts the ends asked for by Escape. Rows count from 0 but curProb
// and probNo from 1, so row 3 goes with curProb 4; the last row, printRow(), is the print entry
// and has no page. Start-up has already made one run, so tests compare with a count taken just
// before they act.
const QColor grey(240, 240, 240);

// Delivers the press synchronously with sendEvent, so its effects can be checked as soon as this
// returns, and the target needs neither focus nor a visible window. The text travels separately
// from the key code because a list's type-ahead goes by the text.
void press(QObject* target, Qt::Key key, const QString& text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &event);
}

}  // namespace

TEST_F(WindowTest, StartUpListsTheProblemsAndDrawsPage18BeforeTheWindowShows)
{
    // 22 pages and the print entry below them.
    ASSERT_EQ(math.Box->count(), 23);
    EXPECT_EQ(math.nProb, 22);
    // Slot 0 stays empty so that curProb, which starts at 1, can index probNo directly.
    EXPECT_TRUE(math.probNo[0].isEmpty());
    for (int i = 0; i < 22; ++i) {
        EXPECT_EQ(math.probNo[i + 1], pages::catalogue()[size_t(i)].number);
        EXPECT_EQ(math.Box->item(i)->text(), QStringLiteral("[問題 ") + math.probNo[i + 1] + u']');
    }
    EXPECT_EQ(math.Box->item(22)->text(), QStringLiteral(" [印刷する]"));
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(math.curProb, 1);

    // One page run at start-up: page 1.8 on pic, margin 0, while the window is still hidden.
    ASSERT_EQ(math.runs.size(), 1u);
    EXPECT_EQ(math.runs[0].curProb, 1);
    EXPECT_EQ(math.runs[0].canvas, &math.pic);
    EXPECT_EQ(math.runs[0].marginX, 0);
    EXPECT_FALSE(math.runs[0].visible);
    EXPECT_TRUE(prints.empty());

    // The header must be the first operation recorded, ahead of the rest of the page.
    const render::DrawOp& header = math.pic.displayList().front();
    EXPECT_EQ(header.text, QStringLiteral("[問題 1.8]　p. 13."));
    EXPECT_EQ(header.color, math.surfaces.screen.draw.colBlue);
    EXPECT_FLOAT_EQ(header.x, 0.0f);
    EXPECT_FLOAT_EQ(header.y, float(0.5 * double(math.surfaces.screen.metrics.lineH)));
}

TEST_F(WindowTest, StartUpSetsThePageMetricsAndTheGreyScreenPage)
{
    const pages::Scripts& screen = math.surfaces.screen;
    EXPECT_EQ(screen.canvas, &math.pic);
    EXPECT_EQ(screen.metrics.baseFontSize, 12.75f);
    EXPECT_EQ(math.pic.fontSize(), 12.75f);
    EXPECT_EQ(math.pic.fontName(), render::face::body);
    // Both measures are taken on pic with its current font, so the checks hold only while pic
    // still has the start-up face and size. The indents are rounded multiples of charW: a charW of
    // 8 would give 40, 80 and 320.
    EXPECT_EQ(screen.metrics.charW, math.pic.textWidth(QStringLiteral("A")));
    EXPECT_EQ(screen.metrics.lineH, math.pic.textHeight(QStringLiteral("A")) + 2);
    EXPECT_EQ(screen.metrics.indents[0], render::nearest(5.0 * screen.metrics.charW));
    EXPECT_EQ(screen.metrics.indents[1], render::nearest(10.0 * screen.metrics.charW));
    EXPECT_EQ(screen.metrics.indentFar, render::nearest(40.0 * screen.metrics.charW));
    EXPECT_EQ(screen.marginX, 0);

    EXPECT_EQ(shell::WidgetForm::backColorOf(math), grey);
    EXPECT_EQ(shell::WidgetForm::backColorOf(*math.Box), grey);
    EXPECT_EQ(math.pic.backColor(), grey);
    EXPECT_EQ(screen.draw.paperColour, grey);
    EXPECT_EQ(math.surfaces.paper.draw.paperColour, grey) << "the print form is not yet white when its load runs dspInit";
    EXPECT_EQ(screen.draw.supRaise, 0.2f);
}

TEST_F(WindowTest, WindowLayout)
{
    EXPECT_EQ(math.windowTitle(), QStringLiteral(" Pelindor"));
    EXPECT_EQ(math.size(), QSize(792, 724));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(math.minimumSize(), math.maximumSize());
    EXPECT_FALSE(math.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The icon the desktop shows for the installed program, at any size.
    const QIcon installed(QStringLiteral(PELINDOR_SOURCE_DIR "/data/" PELINDOR_ID ".svg"));
    for (int size : {16, 48, 256}) {
        // Compares rendered pixels, not file names, so the window's own icon must be the same
        // drawing as the installed one at small and large sizes alike.
        const QImage shown = math.windowIcon().pixmap(size).toImage();
        ASSERT_EQ(shown.size(), QSize(size, size));
        EXPECT_EQ(shown, installed.pixmap(size).toImage()) << size;
    }
    // Equal cache keys mean that both windows share one icon, not two that look alike.
    EXPECT_EQ(math.frm2->windowIcon().cacheKey(), math.windowIcon().cacheKey()) << "the print form shows the same icon";
    EXPECT_EQ(math.Box->geometry(), QRect(8, 11, 98, 700));
    EXPECT_EQ(math.Box->font().family(), render::FaceResolver::instance().family(render::face::body));
    EXPECT_DOUBLE_EQ(math.Box->font().pointSizeF(), 12.0);
    EXPECT_EQ(math.picView->geometry(), QRect(114, -2, 675, 722));

    math.show();
    const QRect screen = math.screen()->availableGeometry();
    // Centres are whole pixels, so halving an odd difference can put the window one pixel off;
    // that much is allowed.
    EXPECT_LE((math.frameGeometry().center() - screen.center()).manhattanLength(), 1);
    math.hide();
}

TEST_F(WindowTest, ThePageViewRepaintsFromItsCacheAndTakesEachNewPage)
{
    math.show();
    math.keyDown(shell::vk::Down);
    // Rasterised at the view's own device pixel ratio, because an image made at another ratio
    // would have another size and could not equal the cached one.
    const QImage drawn = math.pic.toImage(1.0, math.picView->devicePixelRatioF());
    EXPECT_EQ(math.picView->cachedImage(), drawn);
    const size_t runs = math.runs.size();
    // Neither repaint may run the page script again: painting has to be served from the cached
    // image alone.
    math.picView->repaint();
    math.repaint();
    EXPECT_EQ(math.runs.size(), runs);
    EXPECT_EQ(math.picView->cachedImage(), drawn);
    math.hide();
}

TEST_F(WindowTest, ARevisitShowsTheKeptImageOnlyWhileThePageDrawsTheSame)
{
    math.show();
    const qreal ratio = math.picView->devicePixelRatioF();
    math.keyDown(shell::vk::Down);
    const QImage first = math.picView->cachedImage();
    ASSERT_FALSE(first.isNull());
    // Up returns to the first page and Down revisits the second. With the run at start-up that
    // makes four runs, for pages 1, 2, 1 and 2.
    math.keyDown(shell::vk::Up);
    math.keyDown(shell::vk::Down);
    // The page script ran again and recorded the same drawing: the image shown is the one kept.
    EXPECT_EQ(math.runs.size(), 4u);
    // The cache key tells whether it is the very same image. Equal pixels alone would also be
    // found after a needless second rasterising.
    EXPECT_EQ(math.picView->cachedImage().cacheKey(), first.cacheKey());
    EXPECT_EQ(math.picView->cachedImage(), math.pic.toImage(1.0, ratio));
    // Another background is another drawing, rasterised anew.
    math.picView->setBackColor(Qt::white);
    EXPECT_NE(math.picView->cachedImage().cacheKey(), first.cacheKey());
    EXPECT_EQ(math.picView->cachedImage(), math.pic.toImage(1.0, ratio));
    // The three are the first page on grey, the second on grey and the second on white.
    EXPECT_EQ(math.picView->keptImages().count(), 3);
    EXPECT_LE(math.picView->keptImages().bytes(), shell::PageView::keptBudget);
    math.hide();
}

TEST_F(WindowTest, OnceThePageIsOnScreenTheOtherPagesAreDrawnAheadSoTheirFirstVisitsShowKeptImages)
{
    // Both caches are shared by the whole process. Emptied here, they cannot hold runs shaped by
    // an earlier test, which would hide text that the warm-up failed to shape.
    render::ShapedRunCache::instance().clear();
    render::FontCache::instance().clear();
    const render::DisplayList shown = math.pic.displayList();
    const size_t runs = math.runs.size();
    math.show();
    math.picView->repaint();
    QElapsedTimer waited;
    waited.start();
    // The warm-up advances from the event loop, so the test has to turn the loop itself. The time
    // limit lets a warm-up that does not finish end in the assertion below.
    while (!math.warmUp->done() && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_TRUE(math.warmUp->done());
    // On surfaces of its own: the window's page and its page runs are as they were.
    EXPECT_EQ(math.runs.size(), runs);
    EXPECT_TRUE(math.pic.displayList() == shown);
    const std::size_t loaded = render::ShapedRunCache::instance().size();
    EXPECT_GT(loaded, 0u);
    // Each page's image was kept ahead (all fit at this density), and its first visit shows it.
    pages::Surfaces ahead;
    const qreal ratio = math.picView->pixelRatio();
    // Starts at 1 because page 0 is already on screen, which leaves the 21 visits counted below.
    // The kept image is asked for before the key press, since the visit itself would also keep
    // one.
    for (int page = 1; page < 22; ++page) {
        EXPECT_TRUE(math.picView->keptImages().holds(ahead.draw(math.probNo[page + 1], false), ratio)) << page;
        math.keyDown(shell::vk::Down);
        EXPECT_EQ(math.picView->cachedImage(), math.pic.toImage(1.0, ratio)) << page;
    }
    EXPECT_LE(math.picView->keptImages().bytes(), shell::PageView::keptBudget);
    EXPECT_EQ(math.runs.size(), runs + 21);
    EXPECT_EQ(render::ShapedRunCache::instance().size(), loaded) << "a first visit shaped a run the warm-up had not";
    math.hide();
}

TEST_F(WindowTest, NavigationKeyTable)
{
    using namespace shell::vk;
    // Both from and to are list rows, not values of curProb.
    struct Case {
        int key;
        int from;
        int to;
    };
    // First, middle and last problem, and the print entry (22).
    const Case cases[] = {
        {Home, 0, 0},     {Home, 10, 0},    {Home, 21, 0},    {Home, 22, 0},
        {End, 0, 21},     {End, 10, 21},    {End, 21, 21},    {End, 22, 21},
        {Up, 0, 0},       {Up, 10, 9},      {Up, 21, 20},     {Up, 22, 21},
        {Back, 0, 0},     {Back, 10, 9},    {Back, 21, 20},   {Back, 22, 21},
        {Down, 0, 1},     {Down, 10, 11},   {Down, 21, 21},   {Down, 22, 22},
        {Return, 0, 1},   {Return, 10, 11}, {Return, 21, 21}, {Return, 22, 22},
        {37, 10, 10},     {39, 10, 10},     {33, 10, 10},     {34, 10, 10},
        {65, 10, 10},     {32, 22, 22},     {0, 0, 0},        {46, 21, 21},
    };
    // Back from the print entry, row 22, leads to row 21 with curProb 22, while Down from row 21
    // stays there: the keys lead out of the print entry but not into it. The cases given as bare
    // numbers are keys that must leave the row alone.
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + " from " + std::to_string(c.from));
        // Setting the row is itself a selection change and may run a page, so the runs are counted
        // only after it.
        math.Box->setCurrentRow(c.from);
        const size_t runs = math.runs.size();
        math.keyDown(c.key);
        EXPECT_EQ(row(), c.to);
        EXPECT_EQ(quits, 0);
        if (c.to == c.from) {
            EXPECT_EQ(math.runs.size(), runs) << "nothing is drawn when the selection stays";
            continue;
        }
        ASSERT_EQ(math.runs.size(), runs + 1);
        EXPECT_EQ(math.runs.back().canvas, &math.pic);
        EXPECT_EQ(math.runs.back().marginX, 0);
        EXPECT_EQ(math.curProb, c.to + 1);
        EXPECT_EQ(headerOf(math.pic), expectedHeader(c.to));
    }
}

TEST_F(WindowTest, EscEndsAtOnceWithoutTheCloseHandlerOrADrawing)
{
    for (int from : {0, 22}) {
        math.Box->setCurrentRow(from);
        const size_t runs = math.runs.size();
        // quits keeps growing over the loop, so each round compares with its own starting value.
        const int quitsBefore = quits;
        math.keyDown(shell::vk::Escape);
        EXPECT_EQ(quits, quitsBefore + 1);
        EXPECT_EQ(math.runs.size(), runs);
        EXPECT_EQ(row(), from);
        EXPECT_NE(math.frm2, nullptr) << "the close handler did not run";
    }
}

TEST_F(WindowTest, RealKeyPressesMoveOneEntryAndTheListsOwnKeysDoNothing)
{
    struct Case {
        Qt::Key key;
        const char* text;
        int to;  // from entry 10
    };
    const Case cases[] = {
        {Qt::Key_Down, "", 11},      {Qt::Key_Up, "", 9},        {Qt::Key_Return, "\r", 11},
        {Qt::Key_Enter, "\r", 11},   {Qt::Key_Backspace, "", 9}, {Qt::Key_Home, "", 0},
        {Qt::Key_End, "", 21},       {Qt::Key_PageDown, "", 10}, {Qt::Key_PageUp, "", 10},
        {Qt::Key_Left, "", 10},      {Qt::Key_Right, "", 10},    {Qt::Key_Tab, "\t", 10},
        // Type-ahead would jump to " [印刷する]" on a blank and to the next entry on "[".
        {Qt::Key_Space, " ", 10},    {Qt::Key_BracketLeft, "[", 10}, {Qt::Key_A, "a", 10},
    };
    // The keys must act alike whether the list or the window receives them.
    for (QObject* target : {static_cast<QObject*>(math.Box), static_cast<QObject*>(&math)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(target == &math ? "window " : "list ") + std::to_string(c.key));
            // Each case starts again from row 10, as the one before may have left the list at row
            // 0 or 21.
            math.Box->setCurrentRow(10);
            press(target, c.key, QString::fromLatin1(c.text));
            EXPECT_EQ(row(), c.to);
            EXPECT_EQ(math.curProb, c.to + 1);
        }
    }
    press(math.Box, Qt::Key_Escape);
    // A count of one also shows that none of the 30 presses before it asked to quit.
    EXPECT_EQ(quits, 1);

    math.Box->setCurrentRow(10);
    // An input method commits text without a key press, so it reaches the list by another way than
    // the keys above. A blank taken as type-ahead would match the print entry, whose text begins
    // with one.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral(" "));
    QCoreApplication::sendEvent(math.Box, &typed);
    EXPECT_EQ(row(), 10);
}

TEST_F(WindowTest, ASelectionChangeDuringAPageRunIsIgnored)
{
    int nested = 0;
    math.duringRun = [&] {
        math.duringRun = nullptr;
        ++nested;
        math.Box->setCurrentRow(5);
    };
    // Selecting row 3 starts its page run, and the hook moves the list to row 5 while that run is
    // under way. The row ends at 5, but curProb stays 4, the header is that of row 3, and no run
    // for row 5 is recorded.
    math.Box->setCurrentRow(3);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(row(), 5) << "the change stays visible in the list";
    EXPECT_EQ(math.curProb, 4);
    EXPECT_EQ(math.runs.size(), 2u) << "start-up and entry 3 only";
    EXPECT_EQ(headerOf(math.pic), expectedHeader(3));
    EXPECT_EQ(math.inClick, 0);
}

TEST_F(WindowTest, ClosingUnloadsThePrintForm)
{
    // A QPointer turns null when its object is destroyed, so it proves that the form was deleted
    // and not merely let go by frm2.
    const QPointer<shell::PrintForm> form = math.frm2.get();
    ASSERT_FALSE(form.isNull());
    math.show();
    EXPECT_TRUE(math.close());
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(math.frm2, nullptr);
    // Closing the window does not go through the quit that Escape asks for.
    EXPECT_EQ(quits, 0);
    // With the print form gone the print entry draws and prints nothing.
    const size_t runs = math.runs.size();
    math.Box->setCurrentRow(printRow());
    EXPECT_EQ(math.runs.size(), runs);
    EXPECT_TRUE(prints.empty());
}

TEST_F(WindowTest, RandomKeyPressesNeverSelectThePrintEntryAndAlwaysShowTheSelectedPage)
{
    const Qt::Key keys[] = {Qt::Key_Escape, Qt::Key_Home,     Qt::Key_End,      Qt::Key_Up,    Qt::Key_Backspace,
                            Qt::Key_Down,   Qt::Key_Return,   Qt::Key_Enter,    Qt::Key_Left,  Qt::Key_Right,
                            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space,    Qt::Key_Tab,   Qt::Key_A,
                            Qt::Key_Delete, Qt::Key_F1,       Qt::Key_BracketLeft};
    // Runs parallel to keys: texts[k] is the text sent with keys[k], so both arrays must keep the
    // same length and order. Index 12, for example, is the space key with a blank.
    const char* texts[] = {"", "", "", "", "", "", "\r", "\r", "", "", "", "", " ", "\t", "a", "", "", "["};
    // The fixed seed repeats the same sequence on each run with the same standard library, so the
    // press number in a failure message can be reached again.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<size_t> pick(0, std::size(keys) - 1);
    int escapes = 0;
    for (int n = 0; n < 10000; ++n) {
        const size_t k = pick(random);
        escapes += keys[k] == Qt::Key_Escape;
        // Odd presses go to the list and even ones to the window, which mixes the two ways in
        // within one sequence.
        press(n % 2 ? static_cast<QObject*>(math.Box) : static_cast<QObject*>(&math), keys[k], QString::fromLatin1(texts[k]));
        ASSERT_GE(row(), 0);
        ASSERT_LT(row(), printRow()) << "press " << n;
        ASSERT_EQ(math.curProb, row() + 1) << "press " << n;
        // The latest run must be one for the screen; a run on the print surface would show up
        // here.
        ASSERT_EQ(math.runs.back().canvas, &math.pic);
        ASSERT_EQ(headerOf(math.pic), expectedHeader(row())) << "press " << n;
    }
    // Escape only raises the count here, so the presses after it still act on a live window.
    EXPECT_EQ(quits, escapes);
    EXPECT_TRUE(prints.empty());
}

TEST_F(WindowTest, TabMovesTheFocusBetweenTheListAndThePageWhoseKeysStayTheListsOwn)
{
    math.show();
    // A widget has keyboard focus only inside the active window; without this the hasFocus checks
    // would fail and focusWidget() could be null.
    QApplication::setActiveWindow(&math);
    math.Box->setFocus();
    ASSERT_TRUE(math.Box->hasFocus());
    math.Box->setCurrentRow(4);
    // Keys go to whichever widget has the focus now, not to a named one, so each press also
    // depends on the focus change before it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(math.picView->hasFocus());
    EXPECT_EQ(row(), 4) << "Tab moved the selection";
    // The navigation keys act as they do in the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(row(), 5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    // printRow() - 1 is the last page, row 21, where the next Down has to stop.
    EXPECT_EQ(row(), printRow() - 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(row(), printRow() - 1) << "the keyboard chose the print entry";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(math.Box->hasFocus());
    // Backtab from the list reaches the page just as Tab does, because the focus chain wraps
    // round.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(math.picView->hasFocus());
    EXPECT_EQ(row(), printRow() - 1);
    EXPECT_TRUE(prints.empty());
    math.hide();
}

TEST_F(WindowTest, CtrlCCopiesThePageAndCtrlPPrintsItFromTheListOrThePage)
{
    math.show();
    QApplication::setActiveWindow(&math);
    for (QWidget* focus : {static_cast<QWidget*>(math.Box), static_cast<QWidget*>(math.picView)}) {
        SCOPED_TRACE(focus == math.Box ? "list" : "page");
        focus->setFocus();
        math.Box->setCurrentRow(9);
        // Emptied in each round, so that text copied in the first cannot satisfy the check in the
        // second.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), render::pageText(math.pic).text);
        EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(expectedHeader(9)));

        prints.clear();
        QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
        ASSERT_EQ(prints.size(), 1u);
        // Printing draws on pic2, a surface of its own, which is why the page on screen and the
        // selected row can stay as they are.
        EXPECT_EQ(prints[0].page, &math.surfaces.pic2);
        EXPECT_EQ(headerOf(prints[0].ops), expectedHeader(9));
        EXPECT_EQ(row(), 9) << "printing chose another entry";
        EXPECT_EQ(headerOf(math.pic), expectedHeader(9));
    }
    math.hide();
}

TEST_F(WindowTest, TheMenuKeyAndShiftF10OpenThePagesMenuFromTheListOrThePage)
{
    math.show();
    QApplication::setActiveWindow(&math);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case c : {Case{Qt::Key_Menu, Qt::NoModifier}, Case{Qt::Key_F10, Qt::ShiftModifier}}) {
        for (QWidget* focus : {static_cast<QWidget*>(math.Box), static_cast<QWidget*>(math.picView)}) {
            SCOPED_TRACE(std::to_string(c.key) + (focus == math.Box ? " list" : " page"));
            focus->setFocus();
            math.Box->setCurrentRow(3);
            QStringList shown;
            QPoint at;
            // Queued before the key is sent, because the menu opens and closes again while
            // keyClick is still running. The callback notes the entries and the position while the
            // menu is up, then closes it so that keyClick can return.
            QTimer::singleShot(0, [&] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    for (const QAction* action : menu->actions())
                        shown << action->text();
                    at = menu->pos();
                    menu->close();
                }
            });
            QTest::keyClick(focus, c.key, c.modifiers);
            EXPECT_EQ(shown, QStringList({QStringLiteral("このページのテキストをコピー"), QStringLiteral("このページを LaTeX としてコピー"),
                                          QString(), QStringLiteral("このページを印刷")}));
            // The menu's position is global, so it is mapped into the page view first. The key may
            // have gone to the list, yet the menu must still open over the page.
            EXPECT_TRUE(math.picView->rect().contains(math.picView->mapFromGlobal(at))) << "the menu opened off the page";
            EXPECT_EQ(row(), 3);
        }
    }
    // Shift+F10 only: F10 alone and Ctrl+Menu are no menu keys here.
    math.Box->setFocus();
    bool opened = false;
    // Here the callback is expected to find no popup; it closes one that did open so that the test
    // cannot hang on it.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    QTest::keyClick(math.Box, Qt::Key_F10);
    // Without a menu, keyClick can return before the timer has fired. Turning the loop once runs
    // the callback before opened is read and while the variable it refers to still exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    math.hide();
}

TEST_F(WindowTest, AssistiveTechnologySeesAFrameAFocusablePageAndNoticesAsNotifications)
{
    // Qt keeps ownership of the interface it returns, so the test does not delete it.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&math);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral(" Pelindor"));
    math.show();
    QApplication::setActiveWindow(&math);
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(math.picView);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->state().focusable);
    math.picView->setFocus();
    // state() is asked for anew after the focus moves, since the value read earlier is only a
    // snapshot.
    EXPECT_TRUE(page->state().focused);
    QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(math.notice);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    math.notice->flash(QStringLiteral("test notice"));
    // The flashed text has to become the accessible name, as that is what a screen reader
    // announces for a notification.
    EXPECT_EQ(notice->text(QAccessible::Name), QStringLiteral("test notice"));
    EXPECT_FALSE(notice->state().invisible);
    math.hide();
}

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "support/event_wait.h"
#include "support/window_fixture.h"

#include "render/context.h"
#include "render/numeric.h"
#include "render/pagedrawing.h"
#include "shell/keycodes.h"
#include "shell/pagenotice.h"
#include "shell/pageview.h"
#include "shell/printing.h"
#include "shell/widgetform.h"
#include "support/fake_print_server.h"
#include "support/hidden_face.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

using shelltest::WindowTest;

namespace {

// The left margin the tests expect on a printed page: two character widths of the screen metrics,
// passed through render::nearest. A charW of 8 gives 16. The margin comes from the screen's
// metrics, not the paper's, so a change to the screen font moves the expected print margin too.
int paperMargin(const shell::Math& math)
{
    return render::nearest(2.0 * math.surfaces.screen.metrics.charW);
}

// Compares two recorded pages entry by entry, in order, by kind, text and position only. Anything
// else an entry carries is not looked at, so a true result does not prove that the pages look
// alike in every respect.
bool sameOps(const render::DisplayList& a, const render::DisplayList& b)
{
    // Has to come before the loop: a shorter b would be read past its end, and a longer b that
    // starts like a would pass as the same.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].text != b[i].text || a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    }
    return true;
}

}  // namespace

// Adds to the window fixture a way to play mouse gestures on the list and a check of what a print
// recorded. Entries are list rows counted from 0, while curProb counts from 1, so row 4 goes with
// curProb 5. The print entry is a row of the same list, and making it the current row is enough to
// print.
class PrintTest : public WindowTest {
protected:
    // Where a mouse event lands: on a list entry, or below the last one.
    static constexpr int belowTheEntries = -1;
    // Gives the point in the viewport's coordinates. The value belowTheEntries is -1, which can
    // never be a row, so one int can stand for either an entry or the empty space.
    QPoint pointOn(int entry) const
    {
        if (entry != belowTheEntries)
            return math.Box->visualItemRect(math.Box->item(entry)).center();
        // Measured from the print entry, which has to be the last row for this to work: a bottom
        // left corner at (0, 400) gives (10, 420). The check after it makes sure that the point
        // really hits no entry, for instance when rows are added below.
        const QPoint below = math.Box->visualItemRect(math.Box->item(printRow())).bottomLeft() + QPoint(10, 20);
        EXPECT_EQ(math.Box->itemAt(below), nullptr);
        return below;
    }

    // One mouse event on the list as the mouse gives it: the button that changed, and the
    // buttons held after it.
    void mouse(QEvent::Type type, int entry, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The event goes to the viewport, since that is the widget of an item view that receives
        // the mouse and visualItemRect gives its coordinates. sendEvent delivers before it
        // returns, so the event can live on the stack and a test can check the effects straight
        // after the call.
        const QPoint at = pointOn(entry);
        QWidget* viewport = math.Box->viewport();
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, modifiers);
        QCoreApplication::sendEvent(viewport, &event);
    }

    // A press reports its own button among the held ones and a release no longer does, as Qt has
    // it. The list can therefore tell a finished click from a button that is still down.
    void click(int entry, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, entry, button, button, modifiers);
        mouse(QEvent::MouseButtonRelease, entry, button, Qt::NoButton, modifiers);
    }

    // Checks one recorded print against the entry whose problem it should show: drawn on the print
    // form's own canvas, white behind, with the header as the first operation, one margin in from
    // the left and half a line down. With a lineH of 16 the header is expected at y 8.
    void expectPrinted(const shelltest::Printed& p, int entry)
    {
        EXPECT_EQ(p.page, &math.frm2->pic2);
        EXPECT_EQ(p.back, QColor(Qt::white));
        EXPECT_EQ(p.marginX, paperMargin(math));
        // Guards the front() calls below. A failed ASSERT leaves only this helper, so the calling
        // test goes on after it.
        ASSERT_FALSE(p.ops.empty());
        EXPECT_EQ(p.ops.front().text, expectedHeader(entry));
        EXPECT_FLOAT_EQ(p.ops.front().x, float(paperMargin(math)));
        EXPECT_FLOAT_EQ(p.ops.front().y, float(0.5 * double(math.surfaces.screen.metrics.lineH)));
    }
};

TEST_F(PrintTest, ThePrintFormIsLoadedHiddenWhiteAndAsHighAsThePage)
{
    // Looks at the print form before anything is printed. The page width and the view's rectangle
    // are fixed numbers, while the height and font size are compared with the screen page, so
    // those two have to follow the window when it changes.
    const shell::PrintForm& form = *math.frm2;
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.pic2.width(), 736);
    EXPECT_EQ(form.pic2.height(), math.pic.height());
    EXPECT_EQ(form.pic2.fontSize(), math.pic.fontSize());
    EXPECT_EQ(form.pic2.backColor(), QColor(Qt::white));
    EXPECT_EQ(shell::WidgetForm::backColorOf(form), QColor(Qt::white));
    EXPECT_EQ(form.height(), math.frameGeometry().height());
    EXPECT_EQ(form.view()->geometry(), QRect(18, 8, 736, 722));
}

TEST_F(PrintTest, ThePrintEntryPrintsTheShownProblemAndLeavesTheScreenPageAlone)
{
    // Chosen before the copies below are taken, so that they hold problem 5 and any difference
    // found later can only come from the print.
    math.Box->setCurrentRow(4);
    const render::DisplayList screen = math.pic.displayList();
    const QImage shown = math.picView->cachedImage();
    const size_t runs = math.runs.size();

    math.Box->setCurrentRow(printRow());
    ASSERT_EQ(prints.size(), 1u);
    expectPrinted(prints[0], 4);
    // A print is one further run of the same problem, on another canvas. The list moves on to the
    // print entry, yet curProb stays at 5, because the print entry is not a problem of its own.
    EXPECT_EQ(math.runs.size(), runs + 1);
    EXPECT_EQ(math.runs.back().curProb, 5);
    EXPECT_EQ(math.curProb, 5);
    EXPECT_EQ(row(), printRow());
    EXPECT_TRUE(sameOps(math.pic.displayList(), screen));
    EXPECT_EQ(math.picView->cachedImage(), shown);
    EXPECT_EQ(math.runs.back().canvas, &math.frm2->pic2);
    EXPECT_EQ(math.runs.back().marginX, paperMargin(math));
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(PrintTest, ClickingThePrintEntryTwicePrintsTwiceEachFromAClearedPage)
{
    math.show();
    // The first click moves the current row to the print entry. The second finds it there already,
    // so no row change can start that print and the click itself has to.
    click(printRow());
    click(printRow());
    ASSERT_EQ(prints.size(), 2u);
    expectPrinted(prints[0], 0);
    expectPrinted(prints[1], 0);
    EXPECT_TRUE(sameOps(prints[0].ops, prints[1].ops)) << "the second print starts from a cleared page";
    EXPECT_EQ(math.curProb, 1);
    // A click on another entry chooses it once.
    click(6);
    EXPECT_EQ(row(), 6);
    // One run for the page drawn at the start, two for the prints and one for the problem just
    // clicked. A fifth would mean that the click had chosen its entry twice.
    EXPECT_EQ(math.runs.size(), 4u);
    EXPECT_EQ(math.runs.back().canvas, &math.pic);
    math.hide();
}

TEST_F(PrintTest, OnlyAWholeLeftClickOnThePrintEntryPrintsAndTheChosenEntryStaysHighlighted)
{
    using Gesture = std::function<void()>;
    const int print = printRow();
    const int below = belowTheEntries;
    // Presses on the first entry of the path, moves over every entry including the first, and
    // releases on the last. For {20, 21, print} that is a press on 20, moves over 20, 21 and
    // print, and a release on print. Moves carry NoButton because no button changes during them.
    // The path must not be empty.
    const auto drag = [this](std::initializer_list<int> path) {
        mouse(QEvent::MouseButtonPress, *path.begin(), Qt::LeftButton, Qt::LeftButton);
        for (int entry : path)
            mouse(QEvent::MouseMove, entry, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, *(path.end() - 1), Qt::LeftButton, Qt::NoButton);
    };
    struct Case {
        const char* what;
        Gesture gesture;
        size_t prints;
        // The row expected to be current and highlighted after the gesture.
        int row;  // from entry 4
    };
    // A drag may change the problem on its way but never prints: the one that ends on the print
    // entry stays on 21, the last problem it crossed. A press on the print entry that is released
    // elsewhere leaves row 4 chosen.
    const Case cases[] = {
        {"left click on the print entry", [&] { click(print); }, 1, print},
        {"double click on the print entry",
         [&] {
             // Qt reports the second press of a double click as MouseButtonDblClick, so the whole
             // gesture is press, release, double click, release. It must print once, not twice.
             click(print);
             mouse(QEvent::MouseButtonDblClick, print, Qt::LeftButton, Qt::LeftButton);
             mouse(QEvent::MouseButtonRelease, print, Qt::LeftButton, Qt::NoButton);
         },
         1, print},
        {"right click on the print entry", [&] { click(print, Qt::RightButton); }, 0, 4},
        {"middle click on the print entry", [&] { click(print, Qt::MiddleButton); }, 0, 4},
        {"left drag from a problem through the print entry", [&] { drag({20, 21, print}); }, 0, 21},
        {"left press on the print entry, release on a problem", [&] { drag({print, 10}); }, 0, 4},
        {"left click on a problem", [&] { click(6); }, 0, 6},
        {"right click on a problem", [&] { click(6, Qt::RightButton); }, 0, 4},
        {"left click below the last entry", [&] { click(below); }, 0, 4},
        {"left drag from the chosen entry to below the last", [&] { drag({4, below}); }, 0, 4},
        {"Ctrl-click on the chosen entry", [&] { click(4, Qt::LeftButton, Qt::ControlModifier); }, 0, 4},
    };
    math.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the list back to the same start, as the case before may have ended on the print
        // entry or another problem. The recorded prints are cleared after this, so that only the
        // gesture's own are counted.
        math.Box->setCurrentRow(4);
        prints.clear();
        c.gesture();
        EXPECT_EQ(prints.size(), c.prints);
        EXPECT_EQ(row(), c.row);
        // The current row and the selection are separate things in a Qt list, so a correct row()
        // does not yet show that the right entry, and only that one, is highlighted.
        EXPECT_EQ(math.Box->selectedItems(), QList<QListWidgetItem*>{math.Box->item(c.row)}) << "the chosen entry is highlighted";
    }
    math.hide();
}

TEST_F(PrintTest, AProblemChosenAfterAPrintIsDrawnOnTheScreenPage)
{
    math.Box->setCurrentRow(printRow());
    math.Box->setCurrentRow(7);
    EXPECT_EQ(math.runs.back().canvas, &math.pic);
    // The print before it used the paper margin. Here 0 shows that neither this margin nor the
    // print canvas is carried over into the next run on the screen.
    EXPECT_EQ(math.runs.back().marginX, 0);
    EXPECT_EQ(math.curProb, 8);
    EXPECT_EQ(headerOf(math.pic), expectedHeader(7));
    EXPECT_FLOAT_EQ(math.pic.displayList().front().x, 0.0f);
    EXPECT_EQ(prints.size(), 1u);
}

TEST_F(PrintTest, UpFromThePrintEntryDraws713OnTheScreenPage)
{
    math.Box->setCurrentRow(printRow());
    // The step is counted from the list's row, not from curProb: the print left curProb at 1, yet
    // Up leads to row 21, the last problem.
    math.keyDown(shell::vk::Up);
    EXPECT_EQ(row(), 21);
    EXPECT_EQ(math.curProb, 22);
    EXPECT_EQ(math.runs.back().canvas, &math.pic);
    EXPECT_EQ(math.runs.back().marginX, 0);
    EXPECT_EQ(headerOf(math.pic), QStringLiteral("[問題 7.13]") + pages::catalogue().back().reference);
    EXPECT_EQ(prints.size(), 1u);
}

TEST_F(PrintTest, ASelectionChangeDuringAPrintIsIgnored)
{
    // Runs while the print is still under way and moves the list to another entry in the middle of
    // it. The row does move to 4, but no problem is run for it, so the page and curProb stay with
    // the first problem.
    duringPrint = [this] { math.Box->setCurrentRow(4); };
    const size_t runs = math.runs.size();
    math.Box->setCurrentRow(printRow());
    EXPECT_EQ(row(), 4);
    EXPECT_EQ(math.curProb, 1);
    EXPECT_EQ(math.runs.size(), runs + 1) << "only the print run";
    EXPECT_EQ(headerOf(math.pic), expectedHeader(0));
    EXPECT_EQ(math.runs.back().canvas, &math.frm2->pic2);
    // Has to be back at 0 after the nested change.
    EXPECT_EQ(math.inClick, 0);
}

TEST_F(PrintTest, AFailedJobIsToldThroughTheMessageFunctionAndChangesNothingElse)
{
    printFailure = QStringLiteral("Cannot print: the printer \"pdf\" is not accepting jobs (out of paper).");
    const render::DisplayList screen = math.pic.displayList();
    math.show();
    math.Box->setCurrentRow(printRow());
    EXPECT_EQ(warnings, QStringList{printFailure});
    EXPECT_FALSE(math.notice->isVisible()) << "the notice that the job is on its way is taken back";
    EXPECT_EQ(math.curProb, 1);
    EXPECT_TRUE(sameOps(math.pic.displayList(), screen));
    // The window keeps working.
    math.keyDown(shell::vk::Up);
    EXPECT_EQ(headerOf(math.pic), expectedHeader(21));
    math.hide();
}

TEST_F(PrintTest, ASentJobIsToldOverThePageWithoutMovingAnything)
{
    math.show();
    const QRect list = math.Box->geometry();
    const QRect page = math.picView->geometry();
    math.Box->setCurrentRow(printRow());
    // The whole list is compared, so the order counts and a third notice would fail the test.
    EXPECT_EQ(notices, (QStringList{QStringLiteral("Sending the page to the printer…"),
                                    QStringLiteral("Sent to the printer \"pdf\" as job 1.")}));
    EXPECT_TRUE(math.notice->isVisible());
    EXPECT_EQ(math.notice->text(), notices.last());
    EXPECT_TRUE(page.contains(math.notice->geometry())) << "over the page";
    // The notice lies over the page instead of taking room in the layout, so the list, the page
    // and the window keep the geometry they had before the print.
    EXPECT_EQ(math.Box->geometry(), list);
    EXPECT_EQ(math.picView->geometry(), page);
    EXPECT_EQ(math.size(), QSize(792, 724));
    EXPECT_TRUE(warnings.isEmpty());
    math.hide();
}

namespace {

using testsupport::FakePrintServer;
using Kind = shell::PrintFailure::Kind;
using Reply = FakePrintServer::Reply;
using namespace std::chrono_literals;

// A bound far below the default, so that a test of a silent server need not wait for that.
constexpr auto quickBound = 300ms;

// Joins an address with the short bound, so that a server that never answers is given up after 300
// ms.
shell::PrintServer quick(const QString& address)
{
    return {address, quickBound};
}

// The real pipeline, in place of the fixture's recorder.
void printForReal(shell::PrintForm& form)
{
    // The form is captured by reference, which holds because the function is stored in that same
    // form. form.server is read when a print starts, not here, so a test can set another server
    // after this call. The form is also passed as the owner of the background print.
    form.printer = [&form](const render::Canvas& page, shell::PrintDone done) {
        shell::printInBackground(form.server, page, &form, std::move(done));
    };
}

}  // namespace

TEST_F(PrintTest, TheWindowGoesOnWhileThePrintServerIsAskedAndThenSaysWhatWentWrong)
{
    // The map replaces the answers to single operations; the others are answered as usual. This
    // server is therefore silent at the very first question, while the next one lets the printer
    // be found and the job be made, and closes only when the document arrives.
    const FakePrintServer silent({{IPP_OP_CUPS_GET_DEFAULT, Reply::silent()}});
    const FakePrintServer dropping({{IPP_OP_SEND_DOCUMENT, Reply::close()}});
    const QString nothing = QStringLiteral("/nonexistent/pelindor-print.sock");
    struct Case {
        QString server;
        QString says;
    };
    const Case cases[] = {
        {silent.address(), QStringLiteral("Cannot print: the print server \"%1\" does not answer.").arg(silent.address())},
        {nothing, QStringLiteral("Cannot print: no print server can be reached at \"%1\".").arg(nothing)},
        {dropping.address(),
         QStringLiteral("Cannot print: the print server \"%1\" closed the connection.").arg(dropping.address())},
    };
    // CUPS takes a default printer from these variables when they are set. Without them the name
    // has to come from the server, whatever the environment of the test run holds.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    printForReal(*math.frm2);
    math.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server.toStdString());
        math.frm2->server = quick(c.server);
        warnings.clear();
        notices.clear();
        math.Box->setCurrentRow(5);
        math.Box->setCurrentRow(printRow());
        EXPECT_TRUE(warnings.isEmpty()) << "choosing the print entry does not wait for the server";
        // No events have been run since the print began, so this shows that the window takes keys
        // while the outcome is still open. The warning can only come in the event loop below.
        math.keyDown(shell::vk::Up);
        EXPECT_EQ(headerOf(math.pic), expectedHeader(21)) << "the window goes on meanwhile";
        shelltest::runEventsUntil([this] { return !warnings.isEmpty(); });
        EXPECT_EQ(warnings.join(u'\n').toStdString(), c.says.toStdString());
        // The empty text is the notice being taken back. A failed print therefore gives two
        // notices, and its reason arrives as a warning instead.
        EXPECT_EQ(notices, (QStringList{QStringLiteral("Sending the page to the printer…"), QString()}))
            << "the notice that the job is on its way is taken back, and no job is said to be sent";
        EXPECT_FALSE(math.notice->isVisible());
    }
    math.hide();
}

TEST_F(PrintTest, ClosingTheWindowWhileAPrintWaitsForTheServerEndsTheWaitAtOnce)
{
    const FakePrintServer silent({{IPP_OP_CUPS_GET_DEFAULT, Reply::silent()}});
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    printForReal(*math.frm2);
    // Far longer than the test's guard: only giving up when the window closes ends the wait in time.
    math.frm2->server = {silent.address(), 60s};
    math.show();
    math.Box->setCurrentRow(printRow());
    // Waits until the question has reached the server, so that the window is closed in the middle
    // of the wait and not before the print has asked anything.
    shelltest::runEventsUntil([&] { return !silent.operations().empty(); });
    ASSERT_EQ(silent.operations(), std::vector<ipp_op_t>{IPP_OP_CUPS_GET_DEFAULT});
    QElapsedTimer closing;
    closing.start();
    // The print's thread is joined as the window closes.
    math.close();
    // The bound of the server is 60 s, so staying under 5 s is possible only if closing breaks off
    // the wait.
    EXPECT_LT(closing.elapsed(), 5000) << "a print still waiting keeps the program alive";
    // Gives an outcome that is still queued the chance to arrive, since a late message would
    // otherwise go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(warnings.isEmpty()) << "no message once the window is gone";
}

// Each case changes the answer to one operation, prints an empty page and checks the kind of
// failure, its text and the exact order of requests the server saw. A last run without changes
// shows that the same steps end in a sent job.
TEST(PrintPipeline, AJobCountsAsSentOnlyOnceThePrinterHasTakenTheWholeDocument)
{
    using Ops = std::vector<ipp_op_t>;
    // The two requests that come before any job exists. A failure up to here leaves nothing on the
    // server to clean up.
    const Ops lookup{IPP_OP_CUPS_GET_DEFAULT, IPP_OP_GET_PRINTER_ATTRIBUTES};
    // A complete print. The question about the job comes after the document, because an accepted
    // document does not yet show that the job was kept.
    const Ops sent{IPP_OP_CUPS_GET_DEFAULT, IPP_OP_GET_PRINTER_ATTRIBUTES, IPP_OP_CREATE_JOB, IPP_OP_SEND_DOCUMENT,
                   IPP_OP_GET_JOB_ATTRIBUTES};
    // Takes the list by value, so lookup and sent stay as they are for the cases that follow.
    // then(lookup, {IPP_OP_CREATE_JOB}) gives three operations.
    const auto then = [](Ops ops, std::initializer_list<ipp_op_t> more) {
        ops.insert(ops.end(), more);
        return ops;
    };
    // Answers with success but puts the job in the given state, so the failure has to be read from
    // the attributes, not from the status. Only the pointer to the reason is captured, so it must
    // outlive the answer, as a string literal does.
    const auto jobState = [](ipp_jstate_t state, const char* reason) {
        return Reply::answer(IPP_STATUS_OK, [state, reason](ipp_t* answer) {
            ippAddInteger(answer, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", state);
            ippAddString(answer, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-state-reasons", nullptr, reason);
        });
    };
    // An error status with the server's own words, which are expected to reach the user at the end
    // of the failure text.
    const auto refusal = [](ipp_status_t status, const char* message) {
        return Reply::answer(status, [message](ipp_t* answer) {
            ippAddString(answer, IPP_TAG_OPERATION, IPP_TAG_TEXT, "status-message", nullptr, message);
        });
    };
    const QString pdf = QStringLiteral("pdf");
    struct Case {
        const char* what;
        std::map<ipp_op_t, Reply> replies;
        Kind kind;
        QString says;  // %1 is the server's address
        Ops seen;
    };
    // The requests seen follow one rule: a failure before or while the job is made ends there, and
    // any failure from the document on is followed by IPP_OP_CANCEL_JOB, so that no half-sent job
    // stays in the queue. Silence at the job is thus three requests, silence at the document five.
    const Case cases[] = {
        {"no default printer", {{IPP_OP_CUPS_GET_DEFAULT, Reply::answer(IPP_STATUS_ERROR_NOT_FOUND)}}, Kind::NoPrinter,
         QStringLiteral("No printer is set up: the print server \"%1\" has no default printer."), {IPP_OP_CUPS_GET_DEFAULT}},
        {"bytes that are not HTTP", {{IPP_OP_CUPS_GET_DEFAULT, Reply::raw("SSH-2.0-OpenSSH_9.2\r\n\r\n")}}, Kind::Garbled,
         QStringLiteral("Cannot print: \"%1\" does not answer as a print server does."), {IPP_OP_CUPS_GET_DEFAULT}},
        {"HTTP whose body is not IPP",
         {{IPP_OP_CUPS_GET_DEFAULT,
           Reply::raw("HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: 8\r\n\r\nnot ipp!")}},
         Kind::Garbled, QStringLiteral("Cannot print: \"%1\" does not answer as a print server does."),
         {IPP_OP_CUPS_GET_DEFAULT}},
        {"closed before its first answer", {{IPP_OP_CUPS_GET_DEFAULT, Reply::close()}}, Kind::Dropped,
         QStringLiteral("Cannot print: the print server \"%1\" closed the connection."), {IPP_OP_CUPS_GET_DEFAULT}},
        {"silent after its first answer", {{IPP_OP_GET_PRINTER_ATTRIBUTES, Reply::silent()}}, Kind::Silent,
         QStringLiteral("Cannot print: the print server \"%1\" does not answer."), lookup},
        {"silent when the job is made", {{IPP_OP_CREATE_JOB, Reply::silent()}}, Kind::Silent,
         QStringLiteral("Cannot print: the print server \"%1\" does not answer."), then(lookup, {IPP_OP_CREATE_JOB})},
        {"the job refused", {{IPP_OP_CREATE_JOB, refusal(IPP_STATUS_ERROR_NOT_AUTHORIZED, "quota reached")}},
         Kind::Refused, QStringLiteral("Cannot print on the printer \"pdf\": quota reached"),
         then(lookup, {IPP_OP_CREATE_JOB})},
        {"an HTTP error in place of the job",
         {{IPP_OP_CREATE_JOB, Reply::raw("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n")}}, Kind::Refused,
         QStringLiteral("Cannot print: the print server \"%1\" says: 403 Forbidden"), then(lookup, {IPP_OP_CREATE_JOB})},
        {"closed after the whole document, before answering", {{IPP_OP_SEND_DOCUMENT, Reply::close()}}, Kind::Dropped,
         QStringLiteral("Cannot print: the print server \"%1\" closed the connection."),
         then(lookup, {IPP_OP_CREATE_JOB, IPP_OP_SEND_DOCUMENT, IPP_OP_CANCEL_JOB})},
        {"silent after the whole document", {{IPP_OP_SEND_DOCUMENT, Reply::silent()}}, Kind::Silent,
         QStringLiteral("Cannot print: the print server \"%1\" does not answer."),
         then(lookup, {IPP_OP_CREATE_JOB, IPP_OP_SEND_DOCUMENT, IPP_OP_CANCEL_JOB})},
        {"the document refused",
         {{IPP_OP_SEND_DOCUMENT, refusal(IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED, "no PDF here")}}, Kind::Refused,
         QStringLiteral("Cannot print on the printer \"pdf\": no PDF here"),
         then(lookup, {IPP_OP_CREATE_JOB, IPP_OP_SEND_DOCUMENT, IPP_OP_CANCEL_JOB})},
        {"the job aborted once it was sent", {{IPP_OP_GET_JOB_ATTRIBUTES, jobState(IPP_JSTATE_ABORTED, "job-aborted-by-system")}},
         Kind::Lost, QStringLiteral("Cannot print on the printer \"pdf\": the print server did not keep job 7 whole (it is aborted)."),
         then(sent, {IPP_OP_CANCEL_JOB})},
        {"the job still waiting for its document", {{IPP_OP_GET_JOB_ATTRIBUTES, jobState(IPP_JSTATE_HELD, "job-incoming")}},
         Kind::Lost, QStringLiteral("Cannot print on the printer \"pdf\": the print server did not keep job 7 whole (it is pending-held)."),
         then(sent, {IPP_OP_CANCEL_JOB})},
    };
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FakePrintServer server(c.replies);
        QElapsedTimer clock;
        clock.start();
        const shell::PrintOutcome outcome =
            shell::printAndWait(quick(server.address()), render::pageDrawing(render::Canvas(10, 10)));
        // Each exchange waits for the bound given, not for a default of seconds.
        EXPECT_LT(clock.elapsed(), 3000);
        // Ends the whole test, not just this case, because failure() below is meant for an outcome
        // that failed. The streamed value() is evaluated only when the check fails, that is, when
        // there is a job to name.
        ASSERT_FALSE(outcome.ok()) << "sent as job " << outcome.value().id;
        EXPECT_EQ(outcome.failure().kind, c.kind);
        // replace() changes the string in place, hence the copy of the const text. It also leaves
        // texts without %1 as they are, such as those that name only the printer.
        EXPECT_EQ(outcome.failure().text.toStdString(), QString(c.says).replace(QStringLiteral("%1"), server.address()).toStdString());
        EXPECT_EQ(server.operations(), c.seen);
    }
    // Without changed answers the print must go through, which shows that the failures above come
    // from the changed answers and not from the setup.
    const FakePrintServer server;
    const shell::PrintOutcome outcome =
        shell::printAndWait(quick(server.address()), render::pageDrawing(render::Canvas(10, 10)));
    ASSERT_TRUE(outcome.ok()) << outcome.failure().text.toStdString();
    EXPECT_EQ(outcome.value().printer, pdf);
    EXPECT_EQ(outcome.value().id, FakePrintServer::job);
    EXPECT_EQ(server.operations(), sent);
}

TEST(PrintPipeline, APageThatCannotBeMadeIntoAPdfIsNotSent)
{
    // A run whose font has no file: the PDF cannot embed it.
    render::PageDrawing page = render::pageDrawing(render::Canvas(10, 10));
    render::DrawnItem run;
    // One glyph, one character of text and one cluster agree with each other, so the font that was
    // never set is the only thing wrong with the run.
    run.run.glyphs.push_back({1, QPointF(2, 8)});
    run.run.utf8 = "x";
    run.run.clusters.push_back({1, 1});
    page.items.push_back(run);
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    const FakePrintServer server;
    const shell::PrintOutcome outcome = shell::printAndWait(quick(server.address()), page);
    ASSERT_FALSE(outcome.ok()) << "sent as job " << outcome.value().id;
    EXPECT_EQ(outcome.failure().kind, Kind::NoPdf);
    EXPECT_TRUE(outcome.failure().text.startsWith(QStringLiteral("The page could not be made ready for printing: no font file")))
        << outcome.failure().text.toStdString();
    // The printer is looked up before the PDF is made, and the job is created only after it. A
    // page that fails in between leaves no job behind, so there is no cancel request either.
    EXPECT_EQ(server.operations(), (std::vector<ipp_op_t>{IPP_OP_CUPS_GET_DEFAULT, IPP_OP_GET_PRINTER_ATTRIBUTES}))
        << "nothing is sent";
}

TEST(PrintPipeline, AWaitForAPrintOutlastsARequestThatEventLoopsEnd)
{
    const FakePrintServer silent({{IPP_OP_CUPS_GET_DEFAULT, Reply::silent()}});
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    // The application's own loop, asked to end while the server is still being waited for; it
    // ends once the wait is over.
    std::optional<shell::PrintOutcome> waited;
    // The inner timer is started before the wait, so its exit request comes due while printAndWait
    // is still waiting. If that request ended the wait early, the outcome would not be the
    // server's silence that is checked below.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        waited = shell::printAndWait(quick(silent.address()), render::pageDrawing(render::Canvas(10, 10)));
    });
    QCoreApplication::exec();
    ASSERT_TRUE(waited.has_value());
    const shell::PrintOutcome& outcome = *waited;
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.failure().text,
              QStringLiteral("Cannot print: the print server \"%1\" does not answer.").arg(silent.address()));
}

TEST(PrintPipeline, AnOwnerDeletedWhileItIsToldTheOutcomeLeavesWhatItIsToldWith)
{
    // A message box's own event loop, say, in which the window that printed is closed.
    const QString nothing = QStringLiteral("/nonexistent/pelindor-print.sock");
    // Deleted by the callback itself, so the test must not delete it again.
    auto* owner = new QObject;
    std::optional<QString> told;
    shell::printInBackground(quick(nothing), render::Canvas(10, 10), owner,
                             [owner, &told, prefix = QStringLiteral("told: ")](const shell::PrintOutcome& outcome) {
                                 // The deletion comes first, so the next line uses the captured
                                 // prefix and the outcome after the owner is gone. Both have to be
                                 // kept alive by something other than the owner until the callback
                                 // returns.
                                 delete owner;
                                 told = prefix + outcome.failure().text;
                             });
    ASSERT_TRUE(shelltest::runEventsUntil([&] { return told.has_value(); }));
    EXPECT_EQ(*told, QStringLiteral("told: Cannot print: no print server can be reached at \"%1\".").arg(nothing));
}

TEST_F(PrintTest, CharactersThatNoFontShowsAreWarnedOfOverThePageAndNotPrinted)
{
    struct Case {
        QString hidden;
        int row;     // a page that uses the face (1.16 writes its function names in Courier)
        bool wrong;  // a face without a fallback
    };
    // Only the faces without a fallback stop a print. The last case hides a face that another can
    // replace, so the page is printed and no warning is shown.
    const Case cases[] = {{render::face::symbol, 4, true}, {render::face::courier, 6, true}, {render::face::bookman, 4, false}};
    math.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hidden.toStdString());
        // Hides the face from both the screen and the paper drawing for one round of the loop. It
        // has to be in place before the row is chosen, because the warning belongs to the page
        // drawn then.
        const testsupport::WithoutFace hidden(c.hidden, {&math.surfaces.screen.draw, &math.surfaces.paper.draw});
        prints.clear();
        warnings.clear();
        math.Box->setCurrentRow(c.row);
        EXPECT_EQ(math.notice->isVisible(), c.wrong);
        EXPECT_EQ(math.notice->warning().contains(u'"' + c.hidden + u'"'), c.wrong) << math.notice->warning().toStdString();
        math.Box->setCurrentRow(printRow());
        // A page with missing characters is not printed at all, and the print entry repeats the
        // warning already shown over the page as a message.
        EXPECT_EQ(prints.size(), c.wrong ? 0u : 1u);
        EXPECT_EQ(warnings, c.wrong ? QStringList{math.notice->warning()} : QStringList());
        math.Box->setCurrentRow(5);
    }
    // Row 6 gave a warning in the loop while its face was hidden. Drawn again with the face back,
    // the same page must clear it.
    math.Box->setCurrentRow(6);
    EXPECT_TRUE(math.notice->warning().isEmpty()) << "withdrawn once every face is served again";
    math.hide();
}

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "support/window_fixture.h"

#include "render/context.h"
#include "render/numeric.h"
#include "shell/keycodes.h"
#include "shell/pagenotice.h"
#include "shell/pageview.h"
#include "shell/printing.h"
#include "shell/widgetform.h"
#include "support/hidden_face.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

using shelltest::WindowTest;

namespace {

int paperMargin(const shell::Math& math)
{
    return render::nearest(2.0 * math.surfaces.screen.charW);
}

bool sameOps(const render::DisplayList& a, const render::DisplayList& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].text != b[i].text || a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    }
    return true;
}

}  // namespace

class PrintTest : public WindowTest {
protected:
    // Where a mouse event lands: on a list entry, or below the last one.
    static constexpr int belowTheEntries = -1;
    QPoint pointOn(int entry) const
    {
        if (entry != belowTheEntries)
            return math.Box->visualItemRect(math.Box->item(entry)).center();
        const QPoint below = math.Box->visualItemRect(math.Box->item(printRow())).bottomLeft() + QPoint(10, 20);
        EXPECT_EQ(math.Box->itemAt(below), nullptr);
        return below;
    }

    // One mouse event on the list as the mouse gives it: the button that changed, and the
    // buttons held after it.
    void mouse(QEvent::Type type, int entry, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint at = pointOn(entry);
        QWidget* viewport = math.Box->viewport();
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, modifiers);
        QCoreApplication::sendEvent(viewport, &event);
    }

    void click(int entry, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, entry, button, button, modifiers);
        mouse(QEvent::MouseButtonRelease, entry, button, Qt::NoButton, modifiers);
    }

    void expectPrinted(const shelltest::Printed& p, int entry)
    {
        EXPECT_EQ(p.page, &math.frm2->pic2);
        EXPECT_EQ(p.back, QColor(Qt::white));
        EXPECT_EQ(p.marginX, paperMargin(math));
        ASSERT_FALSE(p.ops.empty());
        EXPECT_EQ(p.ops.front().text, expectedHeader(entry));
        EXPECT_FLOAT_EQ(p.ops.front().x, float(paperMargin(math)));
        EXPECT_FLOAT_EQ(p.ops.front().y, float(0.5 * double(math.surfaces.screen.lineH)));
    }
};

TEST_F(PrintTest, ThePrintFormIsLoadedHiddenWhiteAndAsHighAsThePage)
{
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
    math.Box->setCurrentRow(4);
    const render::DisplayList screen = math.pic.displayList();
    const QImage shown = math.picView->cachedImage();
    const size_t runs = math.runs.size();

    math.Box->setCurrentRow(printRow());
    ASSERT_EQ(prints.size(), 1u);
    expectPrinted(prints[0], 4);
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
    EXPECT_EQ(math.runs.size(), 4u);
    EXPECT_EQ(math.runs.back().canvas, &math.pic);
    math.hide();
}

TEST_F(PrintTest, OnlyAWholeLeftClickOnThePrintEntryPrintsAndTheChosenEntryStaysHighlighted)
{
    using Gesture = std::function<void()>;
    const int print = printRow();
    const int below = belowTheEntries;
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
        int row;  // from entry 4
    };
    const Case cases[] = {
        {"left click on the print entry", [&] { click(print); }, 1, print},
        {"double click on the print entry",
         [&] {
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
        math.Box->setCurrentRow(4);
        prints.clear();
        c.gesture();
        EXPECT_EQ(prints.size(), c.prints);
        EXPECT_EQ(row(), c.row);
        EXPECT_EQ(math.Box->selectedItems(), QList<QListWidgetItem*>{math.Box->item(c.row)}) << "the chosen entry is highlighted";
    }
    math.hide();
}

TEST_F(PrintTest, AProblemChosenAfterAPrintIsDrawnOnTheScreenPage)
{
    math.Box->setCurrentRow(printRow());
    math.Box->setCurrentRow(7);
    EXPECT_EQ(math.runs.back().canvas, &math.pic);
    EXPECT_EQ(math.runs.back().marginX, 0);
    EXPECT_EQ(math.curProb, 8);
    EXPECT_EQ(headerOf(math.pic), expectedHeader(7));
    EXPECT_FLOAT_EQ(math.pic.displayList().front().x, 0.0f);
    EXPECT_EQ(prints.size(), 1u);
}

TEST_F(PrintTest, UpFromThePrintEntryDraws713OnTheScreenPage)
{
    math.Box->setCurrentRow(printRow());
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
    duringPrint = [this] { math.Box->setCurrentRow(4); };
    const size_t runs = math.runs.size();
    math.Box->setCurrentRow(printRow());
    EXPECT_EQ(row(), 4);
    EXPECT_EQ(math.curProb, 1);
    EXPECT_EQ(math.runs.size(), runs + 1) << "only the print run";
    EXPECT_EQ(headerOf(math.pic), expectedHeader(0));
    EXPECT_EQ(math.runs.back().canvas, &math.frm2->pic2);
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
    EXPECT_EQ(notices, (QStringList{QStringLiteral("Sending the page to the printer…"),
                                    QStringLiteral("Sent to the printer \"pdf\" as job 1.")}));
    EXPECT_TRUE(math.notice->isVisible());
    EXPECT_EQ(math.notice->text(), notices.last());
    EXPECT_TRUE(page.contains(math.notice->geometry())) << "over the page";
    EXPECT_EQ(math.Box->geometry(), list);
    EXPECT_EQ(math.picView->geometry(), page);
    EXPECT_EQ(math.size(), QSize(792, 724));
    EXPECT_TRUE(warnings.isEmpty());
    math.hide();
}

namespace {

// A print server address that takes connections and never answers: a socket nobody accepts on.
class SilentServer {
public:
    SilentServer() : path_(dir_.filePath(QStringLiteral("silent.sock")))
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path_);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(fd_, 16), 0);
    }
    ~SilentServer() { ::close(fd_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    QString path() const { return path_; }

private:
    QTemporaryDir dir_{QStringLiteral("/tmp/pelindor-XXXXXX")};
    QString path_;
    int fd_ = -1;
};

}  // namespace

TEST_F(PrintTest, TheWindowGoesOnWhileThePrintServerIsAskedAndThenNamesIt)
{
    const SilentServer silent;
    const QString nothing = silent.path() + QStringLiteral(".none");
    struct Case {
        QString server;
        QString says;
    };
    const Case cases[] = {
        {silent.path(), QStringLiteral("Cannot print: the print server \"%1\" does not answer.").arg(silent.path())},
        {nothing, QStringLiteral("Cannot print: no print server can be reached at \"%1\".").arg(nothing)},
    };
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    math.frm2->printer = [this](const render::Canvas& page, shell::PrintDone done) {
        shell::printInBackground(page, math.frm2.get(), std::move(done));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server.toStdString());
        qputenv("CUPS_SERVER", QFile::encodeName(c.server));
        warnings.clear();
        math.Box->setCurrentRow(5);
        math.Box->setCurrentRow(printRow());
        EXPECT_TRUE(warnings.isEmpty()) << "choosing the print entry does not wait for the server";
        math.keyDown(shell::vk::Up);
        EXPECT_EQ(headerOf(math.pic), expectedHeader(21)) << "the window goes on meanwhile";
        // A guard against a hang, not a measure of speed.
        QElapsedTimer guard;
        guard.start();
        while (warnings.isEmpty() && guard.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        EXPECT_EQ(warnings, QStringList{c.says});
    }
    qunsetenv("CUPS_SERVER");
}

TEST_F(PrintTest, CharactersThatNoFontShowsAreWarnedOfOverThePageAndNotPrinted)
{
    struct Case {
        QString hidden;
        int row;     // a page that uses the face (1.16 writes its function names in Courier)
        bool wrong;  // a face without a fallback
    };
    const Case cases[] = {{render::face::symbol, 4, true}, {render::face::courier, 6, true}, {render::face::bookman, 4, false}};
    math.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hidden.toStdString());
        const testsupport::WithoutFace hidden(c.hidden, {&math.surfaces.screen, &math.surfaces.paper});
        prints.clear();
        warnings.clear();
        math.Box->setCurrentRow(c.row);
        EXPECT_EQ(math.notice->isVisible(), c.wrong);
        EXPECT_EQ(math.notice->warning().contains(u'"' + c.hidden + u'"'), c.wrong) << math.notice->warning().toStdString();
        math.Box->setCurrentRow(printRow());
        EXPECT_EQ(prints.size(), c.wrong ? 0u : 1u);
        EXPECT_EQ(warnings, c.wrong ? QStringList{math.notice->warning()} : QStringList());
        math.Box->setCurrentRow(5);
    }
    math.Box->setCurrentRow(6);
    EXPECT_TRUE(math.notice->warning().isEmpty()) << "withdrawn once every face is served again";
    math.hide();
}

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/mainwindow.h"

#include "pages/catalogue.h"
#include "render/faces.h"
#include "shell/entries.h"
#include "shell/glyphcheck.h"
#include "shell/keycodes.h"
#include "shell/pageahead.h"
#include "shell/pagenotice.h"
#include "shell/pageview.h"
#include "shell/pagewarmup.h"
#include "shell/printform.h"
#include "shell/widgetform.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QResizeEvent>
#include <QScreen>

namespace shell {

Math::Math(const QIcon& icon)
    : Box(new ProblemList(this)), picView(new PageView(pic, this)), quit([] { QCoreApplication::exit(0); })
{
    setWindowTitle(QStringLiteral(" Pelindor"));
    setWindowIcon(icon);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(792, 724);
    const QFont font = render::FaceResolver::instance().font(render::face::body, 12, false, false);
    setFont(font);
    Box->setFont(font);
    Box->setGeometry(8, 11, 98, 700);
    Box->setSelectionMode(QAbstractItemView::SingleSelection);
    Box->setAccessibleName(QStringLiteral("問題の一覧"));
    picView->move(114, -2);
    notice = new PageNotice(this, picView->geometry() & rect());
    // The window sees every key before the list does.
    installEventFilter(this);
    Box->installEventFilter(this);
    connect(Box, &QListWidget::currentRowChanged, this, &Math::boxClick);
    // A click on the entry already chosen chooses it again, so each click on the print entry prints.
    connect(Box, &ProblemList::chosenAgain, this, &Math::boxClick);
    // On the page's menu too; Ctrl+P anywhere in the window, as the print entry does, without choosing it.
    auto* print = new QAction(QStringLiteral("このページを印刷"), this);
    print->setShortcut(QKeySequence::Print);
    print->setShortcutContext(Qt::WindowShortcut);
    connect(print, &QAction::triggered, this, &Math::printShown);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    picView->addActions({separator, print});
    QStringList numbers;
    for (const pages::PageEntry& entry : pages::catalogue())
        numbers << entry.number;
    warmUp = new PageWarmUp(numbers, *picView, this);
    picView->installEventFilter(this);
}

Math::~Math() = default;

void Math::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Without a window manager nothing holds the window to its fixed size: a client may resize
    // it directly. It takes its size back once the window system is done with the change.
    if (event->size() != minimumSize() && minimumSize() == maximumSize())
        QMetaObject::invokeMethod(this, [this] { resize(minimumSize()); }, Qt::QueuedConnection);
}

void Math::load(std::unique_ptr<PageAhead> ahead)
{
    WidgetForm form(*this);
    form.setBackColor(QColor(240, 240, 240));
    dspInit(surfaces.screen.draw, form);
    for (const pages::PageEntry& entry : pages::catalogue())
        setNoProb(entry.number);
    ahead_ = std::move(ahead);
    if (ahead_)
        showProblem(ahead_->number());
    if (Box->currentRow() < 0)
        select(0);
    Box->addItem(printEntryText());
    Box->setActionItem(Box->item(Box->count() - 1));
    frm2 = std::make_unique<PrintForm>(surfaces.pic2);
    frm2->load(*this, surfaces.paper.draw);
    frm2->notify = [this](const QString& text) { notice->flash(text); };
}

void Math::setIcon(const QIcon& icon)
{
    setWindowIcon(icon);
    if (frm2)
        frm2->setWindowIcon(icon);
}

void Math::setNoProb(const QString& number)
{
    nProb = nProb + 1;
    probNo[nProb] = number;
    Box->addItem(pages::listText(number));
}

void Math::showProblem(const QString& number)
{
    for (int i = 1; i <= nProb; ++i) {
        if (probNo[i] == number) {
            select(i - 1);
            return;
        }
    }
}

void Math::select(int index)
{
    Box->setCurrentRow(index);
}

void Math::boxClick()
{
    if (inClick)
        return;
    inClick = 1;
    if (Box->currentRow() == Box->count() - 1) {
        // After closing there is no print form left to print with.
        if (frm2)
            printBranch();
    } else {
        curProb = Box->currentRow() + 1;
        if (ahead_ && ahead_->number() == probNo[curProb])
            picView->showAhead(std::move(ahead_), [this] { showPage(); });
        else
            showPage();
        ahead_.reset();
    }
    inClick = 0;
}

void Math::showPage()
{
    pic_g(surfaces.screen);
    GlyphCheck glyphs;
    glyphs.check(probNo[curProb], pic);
    notice->setWarning(glyphs.passed() ? QString() : glyphs.message());
}

void Math::printShown()
{
    if (inClick || !frm2)
        return;
    inClick = 1;
    printBranch();
    inClick = 0;
}

void Math::printBranch()
{
    pic_g(surfaces.paper);
    frm2->printPage();
}

void Math::pic_g(pages::Scripts& page)
{
    const QListWidgetItem* entry = curProb >= 1 ? Box->item(curProb - 1) : nullptr;
    pages::drawProblem(page, probNo[curProb], entry ? entry->text() : QString());
    PageView* view = page.canvas == &pic ? picView : frm2->view();
    view->refresh();
}

void Math::keyDown(int virtualKey)
{
    const int n = Box->count();
    const int i = Box->currentRow();
    switch (virtualKey) {
    case vk::Escape:
        quit();
        break;
    case vk::Home:
        select(0);
        break;
    case vk::End:
        select(n - 2);
        break;
    case vk::Up:
    case vk::Back:
        if (i >= 1 && i <= n - 1)
            select(i - 1);
        break;
    case vk::Down:
    case vk::Return:
        if (i >= 0 && i <= n - 3)
            select(i + 1);
        break;
    default:
        break;
    }
}

bool Math::eventFilter(QObject* watched, QEvent* event)
{
    // Committed input-method text would start the list's type-ahead search.
    if (event->type() == QEvent::InputMethod)
        return true;
    // After the first page is painted, so that start-up does not wait for it.
    if (watched == picView && event->type() == QEvent::Paint)
        warmUp->start();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tab and Shift+Tab move the focus between the list and the page.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return QWidget::eventFilter(watched, event);
    if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
        picView->showMenu();
        return true;
    }
    // Consumed, so the list's own keys (arrows, paging, type-ahead) never move the selection too.
    keyDown(virtualKeyOf(*key));
    return true;
}

void Math::closeEvent(QCloseEvent* event)
{
    frm2.reset();
    event->accept();
}

void Math::showEvent(QShowEvent* event)
{
    if (!centred_) {
        centred_ = true;
        if (const QScreen* s = screen()) {
            const QRect frame = frameGeometry();
            QRect placed = frame;
            placed.moveCenter(s->availableGeometry().center());
            move(pos() + placed.topLeft() - frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

}  // namespace shell

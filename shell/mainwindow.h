// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "pages/surfaces.h"
#include "shell/appicon.h"
#include "shell/pageahead.h"
#include "shell/problemlist.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace shell {

class PageNotice;
class PageView;
class PageWarmUp;
class PrintForm;

// The main window: the problem list on the left, the page surface on the right.
class Math : public QWidget {
    Q_OBJECT
public:
    // icon: the window's icon, rendered ahead by the caller or here; or none until setIcon().
    explicit Math(const QIcon& icon = appIcon());
    ~Math() override;

    // Start-up, before the window is first shown. With a page drawn ahead, the list opens on that
    // page, which the window shows from the drawing at its first paint and records after it.
    void load(std::unique_ptr<PageAhead> ahead = nullptr);
    // The icon of the window and of its print form, before the window is first shown.
    void setIcon(const QIcon& icon);
    void setNoProb(const QString& number);
    // Chooses the entry of the problem with that number, when the list has one.
    void showProblem(const QString& number);
    // Draws the page of problem curProb on the page's surface and shows it.
    virtual void pic_g(pages::Scripts& page);
    // Keyboard navigation by Windows virtual-key code.
    void keyDown(int virtualKey);
    // Prints the page shown, as the print entry does, while the entry chosen stays chosen.
    void printShown();

    // The screen page, the print page and what pages leave behind, for as long as the window lives.
    pages::Surfaces surfaces;
    render::Canvas& pic = surfaces.pic;
    ProblemList* Box;
    PageView* picView;
    // Messages over the page: a print on its way or sent, characters that do not show as written.
    PageNotice* notice;
    // Null once the window has closed.
    std::unique_ptr<PrintForm> frm2;
    // Loads the other pages' fonts once the first page is on screen.
    PageWarmUp* warmUp;

    QString probNo[101];  // 1-based; index 0 is never filled
    int nProb = 0;
    int curProb = 0;
    int inClick = 0;

    // Ends the program at once on Esc; replaceable so tests can see it happen.
    std::function<void()> quit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The selection handler.
    void boxClick();
    // Draws the page of curProb on the screen and says what on it does not show as written.
    void showPage();
    void printBranch();
    void select(int index);

    bool centred_ = false;
    std::unique_ptr<PageAhead> ahead_;
};

}  // namespace shell

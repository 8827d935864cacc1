// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/canvas.h"
#include "render/context.h"
#include "shell/printing.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace shell {

class PageView;

// The hidden print form frm2: the page is drawn again onto pic2 with the print margin on white,
// and pic2 goes to the printer. It is loaded at start-up and never shown.
class PrintForm : public QWidget {
    Q_OBJECT
public:
    explicit PrintForm(render::Canvas& page);
    // A print still on its way stops waiting for the server.
    ~PrintForm() override;

    // Its load handler: the main window's icon, the print page's rendering context, then white and as
    // high as the main window.
    void load(const QWidget& mainWindow, render::Context& context);
    // Prints pic2 without waiting for the printer: notify tells that the job is on its way and
    // then that it was sent (an empty text takes the first back), warn why it was not. A page
    // with characters that no font shows is not printed.
    void printPage();

    PageView* view() const { return view_; }

    render::Canvas& pic2;
    // The print server the environment names, waited for a few seconds at most.
    PrintServer server;
    // Replaceable, so that tests never reach a real printer or block on a message box.
    std::function<void(const render::Canvas&, PrintDone)> printer;
    std::function<void(const QString&)> warn;
    std::function<void(const QString&)> notify;

private:
    PageView* view_;
};

}  // namespace shell

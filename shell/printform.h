#pragma once

#include "render/canvas.h"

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
    PrintForm();

    // Its load handler: the rendering context again, then white and as high as the main window.
    void load(const QWidget& mainWindow, const render::Canvas& pic);
    // Prints pic2; a failure is told through warn.
    void printPage();

    PageView* view() const { return view_; }

    render::Canvas pic2{736, 320};
    // Both replaceable, so that tests never reach a real printer or block on a message box.
    std::function<QString(const render::Canvas&)> printer;
    std::function<void(const QString&)> warn;

private:
    PageView* view_;
};

}  // namespace shell

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/printform.h"

#include "shell/glyphcheck.h"
#include "shell/pageview.h"
#include "shell/widgetform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <utility>

namespace shell {

PrintForm::PrintForm(render::Canvas& page)
    : pic2(page),
      printer([this](const render::Canvas& surface, PrintDone done) {
          printInBackground(server, surface, this, std::move(done));
      }),
      warn([](const QString& message) {
          QMessageBox::warning(QApplication::activeWindow(), QStringLiteral(" Pelindor"), message);
      }),
      notify([](const QString&) {}),
      view_(new PageView(pic2, this))
{
    setWindowTitle(QStringLiteral("Form1"));
    resize(758, 344);
    view_->move(18, 8);
}

PrintForm::~PrintForm()
{
    server.cancel->cancel();
}

void PrintForm::load(const QWidget& mainWindow, render::Context& context)
{
    // The main window's own icon, not a second rendering of it.
    setWindowIcon(mainWindow.windowIcon());
    WidgetForm form(*this);
    dspInit(context, form);
    form.setBackColor(context.colWhite);
    WidgetForm::setBackColorOf(*view_, context.colWhite);
    context.setPageColour(context.colWhite);
    resize(width(), mainWindow.frameGeometry().height());
    // Takes the new height; a page view draws no border.
    view_->refresh();
}

void PrintForm::printPage()
{
    // A sheet with boxes for characters is not worth the paper.
    GlyphCheck glyphs;
    glyphs.check(QString(), pic2);
    if (!glyphs.passed()) {
        warn(glyphs.message());
        return;
    }
    notify(QCoreApplication::translate("Printing", "Sending the page to the printer…"));
    printer(pic2, [this](const PrintOutcome& outcome) {
        if (outcome.ok()) {
            notify(sentNotice(outcome.value()));
            return;
        }
        // The notice that the job is on its way is taken back.
        notify(QString());
        warn(outcome.failure().text);
    });
}

}  // namespace shell

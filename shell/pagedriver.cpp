/*
 * Drives a main window's list from code to get a page drawn, and returns a reference to a canvas
 * that window owns. For paper it selects the problem first, then the print entry, with the form's
 * printing and warning callbacks swapped for empty ones during that second step only.
 */
#include "shell/pagedriver.h"

#include "pages/catalogue.h"
#include "shell/printform.h"

#include <QListWidget>

#include <utility>

namespace shell {

PageDriver::PageDriver()
{
    math_.load();
}

void PageDriver::choosePrintEntry()
{
    // The print entry is taken to be the last row of the list.
    math_.Box->setCurrentRow(math_.Box->count() - 1);
}

const render::Canvas& PageDriver::draw(const QString& number, bool paper)
{
    math_.showProblem(number);
    if (!paper)
        return math_.pic;
    PrintForm& form = *math_.frm2;
    auto printer = std::exchange(form.printer, [](const render::Canvas&, PrintDone) {});
    auto warn = std::exchange(form.warn, [](const QString&) {});
    choosePrintEntry();
    form.printer = std::move(printer);
    form.warn = std::move(warn);
    return math_.frm2->pic2;
}

QString PageDriver::canvasName(const render::Canvas& canvas) const
{
    return &canvas == &math_.pic ? QStringLiteral("pic") : QStringLiteral("pic2");
}

QStringList problemsOrAll(const QStringList& given)
{
    if (!given.isEmpty())
        return given;
    QStringList all;
    for (const pages::PageEntry& entry : pages::catalogue())
        all << entry.number;
    return all;
}

}  // namespace shell

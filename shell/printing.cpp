#include "shell/printing.h"

#include "render/canvas.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace shell {

namespace {

QString failure(const QPrinterInfo& info, const QString& what)
{
    const QString reason = info.state() == QPrinter::Error
        ? QCoreApplication::translate("Printing", "the printer reports an error")
        : QCoreApplication::translate("Printing", "the print system did not accept the job");
    return QCoreApplication::translate("Printing", "%1 on the printer \"%2\": %3.").arg(what, info.printerName(), reason);
}

}  // namespace

QString printOnDefaultPrinter(const render::Canvas& page)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return QCoreApplication::translate("Printing", "No printer is set up: there is no default printer to print on.");
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Pelindor"));
    QPainter painter;
    if (!painter.begin(&printer))
        return failure(info, QCoreApplication::translate("Printing", "The print job could not be started"));
    painter.scale(printer.resolution() / 96.0, printer.resolution() / 96.0);
    page.replay(painter);
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return failure(info, QCoreApplication::translate("Printing", "The print job failed"));
    return {};
}

}  // namespace shell

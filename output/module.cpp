// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "output/output.h"
#include "output/pdfwriter.h"
#include "output/printserver.h"

namespace {

// Forwards each call to the free function that does the work, so that a program loading the module
// reaches PDF writing and printing through the Output interface and one C symbol. The class holds
// no state of its own.
class Module final : public output::Output {
public:
    std::unique_ptr<output::PdfWriter> pdf(const QString& title, const QString& language) const override
    {
        return output::cairoPdf(title, language);
    }
    output::PrintResult<output::Printer> lookUpDefaultPrinter(const output::PrintServer& server) const override
    {
        return output::lookUpDefaultPrinter(server);
    }
    output::PrintResult<output::Job> submitPdf(const output::PrintServer& server, const output::Printer& printer,
                                               const QByteArray& pdf, const QString& title) const override
    {
        return output::submitPdf(server, printer, pdf, title);
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT const output::Output* pelindorOutput()
{
    // Built on the first call and returned by every later one; callers must not delete it.
    static const Module module;
    return &module;
}

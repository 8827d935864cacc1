// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "output/printtypes.h"

#include <QByteArray>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>

namespace render {
struct PageDrawing;
struct PageText;
}  // namespace render

// The output module: PDF writing and the print server, loaded only when a PDF is written or a
// page printed, so that the window starts without their libraries. It sees pages as plain
// drawings, never the surfaces and caches of the program that loads it.
namespace output {

// A PDF of page drawings, with the runs' Unicode text behind the glyphs (searchable,
// copyable), an outline and page labels; pages added with their text are tagged.
class PdfWriter {
public:
    virtual ~PdfWriter() = default;

    // Where a page goes on a sheet of paper, in points: the sheet's size and the point the
    // drawing's top-left corner is put at.
    struct Sheet {
        QSizeF size;
        QPointF origin;
    };

    // Appends the page at its own size, its background to the page's edges, tagged as a section by
    // its text; label names it in a reader's page field, and the outline gets an entry with that title.
    virtual void addPage(const render::PageDrawing& page, const render::PageText& text, const QString& label,
                         const QString& outlineTitle) = 0;
    // Appends the page on a sheet, with no label or outline entry.
    virtual void addPage(const render::PageDrawing& page, const Sheet& sheet) = 0;
    // The whole file; empty when it could not be made, with the reason in error().
    virtual QByteArray finish() = 0;
    virtual QString error() const = 0;
};

class Output {
public:
    virtual ~Output() = default;

    // language as a BCP 47 tag, for example "ja".
    virtual std::unique_ptr<PdfWriter> pdf(const QString& title, const QString& language) const = 0;
    // The print server's default printer, checked to accept jobs; safe on any thread.
    virtual PrintResult<Printer> lookUpDefaultPrinter(const PrintServer& server) const = 0;
    // Sends a PDF document to the printer as one job, which counts only once the server has
    // taken the whole document; safe on any thread.
    virtual PrintResult<Job> submitPdf(const PrintServer& server, const Printer& printer, const QByteArray& pdf,
                                       const QString& title) const = 0;
};

}  // namespace output

// The module's one exported symbol: its Output, which lives as long as the module is loaded.
#define PELINDOR_OUTPUT_ENTRY "pelindorOutput"
extern "C" const output::Output* pelindorOutput();

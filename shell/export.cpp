// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/export.h"

#include "pages/surfaces.h"
#include "render/canvas.h"
#include "render/pagedrawing.h"
#include "render/pagetext.h"
#include "render/perthread.h"
#include "shell/documenttitle.h"
#include "shell/glyphcheck.h"
#include "shell/htmldocument.h"
#include "shell/interruption.h"
#include "shell/outputfile.h"
#include "shell/outputfolder.h"
#include "shell/outputmodule.h"
#include "shell/pngencoding.h"

#include <QDir>
#include <QImage>

#include <malloc.h>

#include <cmath>
#include <exception>
#include <new>
#include <thread>
#include <vector>

namespace shell {

namespace {

// The page of a problem, or null with the failure set when some of its characters would not
// show as written.
const render::Canvas* drawChecked(pages::Surfaces& surfaces, const QString& number, bool paper, QString& failure)
{
    const render::Canvas& page = surfaces.draw(number, paper);
    GlyphCheck glyphs;
    glyphs.check(number, page);
    if (glyphs.passed())
        return &page;
    failure = glyphs.failure();
    return nullptr;
}

// A page as the PDF writer takes it: plain data, no font of the toolkit's.
struct DrawnProblem {
    QString number;
    render::PageDrawing drawing;
    render::PageText text;
};

// The pages are drawn on a thread of their own, on surfaces of its own: when it ends, the toolkit's
// fonts it loaded for them go with it, so that the document is made, and its fonts cut from their
// files, without those beside it, and the writer's module is loaded only then.
QString drawPages(const QStringList& problems, bool paper, std::vector<DrawnProblem>& out)
{
    QString failure;
    std::exception_ptr thrown;
    std::thread drawing([&] {
        try {
            pages::Surfaces surfaces;
            for (const QString& number : problems) {
                if (interrupted()) {
                    failure = interruptedMessage();
                    break;
                }
                const render::Canvas* page = drawChecked(surfaces, number, paper, failure);
                if (!page)
                    break;
                out.push_back({number, render::pageDrawing(*page), render::pageText(*page)});
            }
        } catch (...) {
            thrown = std::current_exception();
        }
        render::dropThreadCaches();
    });
    drawing.join();
    // What the thread freed stays in its own heap unless handed back.
    malloc_trim(0);
    if (thrown)
        std::rethrow_exception(thrown);
    return failure;
}

QString exportPdf(const QStringList& problems, bool paper, const QString& out)
{
    std::vector<DrawnProblem> drawn;
    if (const QString failed = drawPages(problems, paper, drawn); !failed.isEmpty())
        return failed;
    QString failure;
    const output::Output* module = outputModule(failure);
    if (!module)
        return QStringLiteral("cannot write \"%1\": %2").arg(out, failure);
    std::unique_ptr<output::PdfWriter> pdf = module->pdf(documentTitle(problems), QStringLiteral("ja"));
    QByteArray bytes;
    try {
        for (DrawnProblem& page : drawn) {
            pdf->addPage(page.drawing, page.text, page.number, QStringLiteral("問題 %1").arg(page.number));
            page = {};
        }
        bytes = pdf->finish();
    } catch (const std::bad_alloc&) {
        // Out of memory, cairo crashes finishing the document as the writer is destroyed; it is
        // left behind, and the program ends with the message right after.
        (void)pdf.release();
        throw;
    }
    if (bytes.isEmpty())
        return QStringLiteral("cannot write \"%1\": %2").arg(out, pdf->error());
    if (interrupted())
        return interruptedMessage();
    return OutputFile(out).write(bytes);
}

// The page text of each problem, checked as for the other outputs: a page whose characters would
// not show as written is not what its problem says.
QString exportHtml(pages::Surfaces& surfaces, const QStringList& problems, bool paper, const QString& out)
{
    std::vector<HtmlSection> sections;
    for (const QString& number : problems) {
        QString failure;
        const render::Canvas* page = drawChecked(surfaces, number, paper, failure);
        if (!page)
            return failure;
        sections.push_back({number, render::pageText(*page)});
    }
    return OutputFile(out).write(htmlDocument(documentTitle(problems), sections));
}

// Why the image of a page cannot be had, or an empty string.
QString unallocated(const render::Canvas& page, const QImage& image, double scale, const QString& path)
{
    if (!image.isNull())
        return {};
    const int width = int(std::ceil(page.width() * scale));
    const int height = int(std::ceil(page.height() * scale));
    return QStringLiteral("cannot write \"%1\": out of memory for the page image of %2 x %3 pixels (%4 MiB)")
        .arg(path)
        .arg(width)
        .arg(height)
        .arg(qint64(width) * height * 4 >> 20);
}

// Encoded whole before the file is opened, so that a failure to write reads as what it is.
QString exportPng(const QImage& image, double scale, const QString& path)
{
    QString error;
    const QByteArray png = encodePng(image, scale, &error);
    if (png.isEmpty())
        return QStringLiteral("cannot write \"%1\": the image could not be encoded: %2").arg(path, error);
    if (interrupted())
        return interruptedMessage();
    return OutputFile(path).write(png);
}

// Pages are drawn one after the other here, and encoded on other threads meanwhile; the folder
// gets them all at once, or none.
QString exportFolder(pages::Surfaces& surfaces, const QStringList& problems, bool paper, const QString& out, double scale)
{
    QStringList names;
    for (const QString& number : problems)
        names << QStringLiteral("problem-%1.png").arg(number);
    names.removeDuplicates();
    OutputFolder folder;
    if (const QString failure = folder.create(out, names); !failure.isEmpty())
        return failure;
    PngQueue pngs;
    for (const QString& number : problems) {
        if (interrupted())
            return interruptedMessage();
        QString failure;
        const render::Canvas* page = drawChecked(surfaces, number, paper, failure);
        if (!page)
            return failure;
        const QString name = QStringLiteral("problem-%1.png").arg(number);
        QImage image = page->toImage(scale);
        failure = unallocated(*page, image, scale, QDir(out).filePath(name));
        if (failure.isEmpty())
            failure = pngs.add(std::move(image), scale, folder.staged(name));
        if (!failure.isEmpty())
            return folder.named(failure);
    }
    if (const QString failure = pngs.finish(); !failure.isEmpty())
        return folder.named(failure);
    if (interrupted())
        return interruptedMessage();
    return folder.commit();
}

}  // namespace

QString exportPages(const QStringList& problems, bool paper, const ExportTarget& target, double scale)
{
    // The PDF's pages are drawn on surfaces of their own thread.
    if (target.kind == ExportTarget::Kind::Pdf)
        return exportPdf(problems, paper, target.path);
    pages::Surfaces surfaces;
    if (target.kind == ExportTarget::Kind::Html)
        return exportHtml(surfaces, problems, paper, target.path);
    if (target.kind == ExportTarget::Kind::Folder)
        return exportFolder(surfaces, problems, paper, target.path, scale);
    QString failure;
    const render::Canvas* page = drawChecked(surfaces, problems.first(), paper, failure);
    if (!page)
        return failure;
    const QImage image = page->toImage(scale);
    if (const QString missing = unallocated(*page, image, scale, target.path); !missing.isEmpty())
        return missing;
    return exportPng(image, scale, target.path);
}

}  // namespace shell

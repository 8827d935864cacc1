// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/export.h"

#include "pages/surfaces.h"
#include "render/canvas.h"
#include "render/pagedrawing.h"
#include "render/pagetext.h"
#include "shell/documenttitle.h"
#include "shell/glyphcheck.h"
#include "shell/htmldocument.h"
#include "shell/outputfile.h"
#include "shell/outputfolder.h"
#include "shell/outputmodule.h"
#include "shell/pngencoding.h"

#include <QImage>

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

QString exportPdf(pages::Surfaces& surfaces, const QStringList& problems, bool paper, const QString& out)
{
    QString failure;
    const output::Output* module = outputModule(failure);
    if (!module)
        return QStringLiteral("cannot write \"%1\": %2").arg(out, failure);
    const std::unique_ptr<output::PdfWriter> pdf = module->pdf(documentTitle(problems), QStringLiteral("ja"));
    for (const QString& number : problems) {
        const render::Canvas* page = drawChecked(surfaces, number, paper, failure);
        if (!page)
            return failure;
        pdf->addPage(render::pageDrawing(*page), render::pageText(*page), number, QStringLiteral("問題 %1").arg(number));
    }
    const QByteArray bytes = pdf->finish();
    if (bytes.isEmpty())
        return QStringLiteral("cannot write \"%1\": %2").arg(out, pdf->error());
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

// Encoded whole before the file is opened, so that a failure to write reads as what it is.
QString exportPng(const QImage& image, double scale, const QString& path)
{
    QString error;
    const QByteArray png = encodePng(image, scale, &error);
    if (png.isEmpty())
        return QStringLiteral("cannot write \"%1\": the image could not be encoded: %2").arg(path, error);
    return OutputFile(path).write(png);
}

// Pages are drawn one after the other here, and encoded on other threads meanwhile.
QString exportFolder(pages::Surfaces& surfaces, const QStringList& problems, bool paper, const QString& out, double scale)
{
    OutputFolder folder;
    if (const QString failure = folder.create(out); !failure.isEmpty())
        return failure;
    PngQueue pngs;
    for (const QString& number : problems) {
        QString failure;
        const render::Canvas* page = drawChecked(surfaces, number, paper, failure);
        if (page)
            failure = pngs.add(page->toImage(scale), scale, folder.file(QStringLiteral("problem-%1.png").arg(number)));
        if (!failure.isEmpty())
            return failure;
    }
    if (const QString failure = pngs.finish(); !failure.isEmpty())
        return failure;
    folder.keep();
    return {};
}

}  // namespace

QString exportPages(pages::Surfaces& surfaces, const QStringList& problems, bool paper, const ExportTarget& target, double scale)
{
    switch (target.kind) {
    case ExportTarget::Kind::Pdf: return exportPdf(surfaces, problems, paper, target.path);
    case ExportTarget::Kind::Png: {
        QString failure;
        const render::Canvas* page = drawChecked(surfaces, problems.first(), paper, failure);
        return page ? exportPng(page->toImage(scale), scale, target.path) : failure;
    }
    case ExportTarget::Kind::Html: return exportHtml(surfaces, problems, paper, target.path);
    case ExportTarget::Kind::Folder: break;
    }
    return exportFolder(surfaces, problems, paper, target.path, scale);
}

}  // namespace shell

/*
 * Canvas pages are turned into PDF bytes in two stages: cairo draws and streams the pages into
 * memory, then qpdf reopens the result to add catalogue entries. The constructor opens the stream,
 * each addPage sizes the current page and passes it to draw, and finish closes the stream and
 * returns the completed file. A Writer holds the cairo objects and the byte buffer they share. The
 * first failure is kept in error_, after which addPage does nothing and finish returns an empty
 * array. Pages go in reading order, and finish comes last because it destroys the drawing context.
 */
#include "render/pdfdocument.h"

#include "render/canvas.h"
#include "render/pdffaces.h"
#include "render/unicodetext.h"

#include <QRawFont>

#include <cairo-pdf.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <numbers>
#include <vector>

namespace render {

struct PdfDocument::Writer {
    QByteArray bytes;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;

    // Destroying the surface may still write through append, which is possible here because bytes
    // is destroyed after this body has run. The null checks cover a document whose finish()
    // already released cr.
    ~Writer()
    {
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
    }
};

namespace {

// A surface pixel is 1/96 inch, three quarters of a point.
constexpr double pointsPerPixel = 0.75;

// Cairo calls this with each block of output; closure is the Writer's bytes, which must keep its
// address while the surface lives.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data), qsizetype(length));
    return CAIRO_STATUS_SUCCESS;
}

// Alpha is ignored, so a translucent colour is drawn opaque.
void setColour(cairo_t* cr, const QColor& c)
{
    cairo_set_source_rgb(cr, c.redF(), c.greenF(), c.blueF());
}

// The glyphs of one run and the text each stands for: one cluster a drawn character when the
// run shaped to one glyph each, else the whole text behind the first run's glyphs.
struct TextGlyphs {
    QByteArray utf8;
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
};

// Text extractors drop a space glyph and read the gap it leaves; an ideographic space leaves
// a whole em, which they take for the gap between two columns and cut the line there. Such a
// space shares a cluster with the character after it (or, at the end of a run, before it): the
// cluster is then written as replacement text over both glyphs and the line has no gap.
bool joinsNeighbour(char32_t c)
{
    return c == U'\u3000';
}

// Returns one entry for each placed run, in the same order, so draw can pair them by index. Within
// an entry the clusters together cover all its bytes and glyphs, as cairo requires. Bar pieces at
// the start of the text are left out, since draw strokes them as a line.
std::vector<TextGlyphs> textGlyphs(const DrawOp& op, const PlacedGlyphs& placed)
{
    const QList<uint> drawn = op.text.mid(op.shaped->barPieces).toUcs4();
    qsizetype total = 0;
    for (const QGlyphRun& run : placed.runs)
        total += run.glyphIndexes().size();
    // The comparison is in code points, so a surrogate pair counts as one character. Equality also
    // keeps drawn[next++] in range across all the runs.
    const bool oneEach = total == drawn.size();
    std::vector<TextGlyphs> out;
    qsizetype next = 0;
    for (const QGlyphRun& run : placed.runs) {
        TextGlyphs t;
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        cairo_text_cluster_t pending{0, 0};
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QPointF p = placed.origin + positions[i];
            t.glyphs.push_back({indexes[i], p.x(), p.y()});
            if (oneEach) {
                const char32_t c = drawn[next++];
                const QByteArray shown = unicodeText(op.face, QString::fromUcs4(&c, 1)).toUtf8();
                t.utf8 += shown;
                pending.num_bytes += int(shown.size());
                ++pending.num_glyphs;
                // The pending cluster stays open for the next glyph. If the characters are written
                // unchanged, a U+3000 before "B" gives 3 + 1 bytes over two glyphs, one cluster
                // {4, 2}.
                if (joinsNeighbour(c) && i + 1 < indexes.size())
                    continue;
                // A joining space that ends its run has no glyph after it, so it extends the
                // cluster before it: "A" as {1, 1} becomes {4, 2}. A run holding nothing else
                // keeps a cluster of its own.
                if (joinsNeighbour(c) && !t.clusters.empty()) {
                    t.clusters.back().num_bytes += pending.num_bytes;
                    t.clusters.back().num_glyphs += pending.num_glyphs;
                } else {
                    t.clusters.push_back(pending);
                }
                pending = {0, 0};
            }
        }
        // Without a glyph for each character there is no telling which glyph shows what. The first
        // run carries the whole text and later runs carry none, so extraction yields the text
        // once.
        if (!oneEach) {
            t.utf8 = out.empty() ? op.unicode.toUtf8() : QByteArray();
            t.clusters.push_back({int(t.utf8.size()), int(t.glyphs.size())});
        }
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace

PdfDocument::PdfDocument(const QString& title, const QString& language)
    : writer_(std::make_unique<Writer>()), language_(language)
{
    // The 1 by 1 size is replaced by addPage before anything is drawn. The buffer's address is
    // stable because the Writer is on the heap.
    writer_->surface = cairo_pdf_surface_create_for_stream(append, &writer_->bytes, 1, 1);
    cairo_pdf_surface_set_metadata(writer_->surface, CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
    cairo_pdf_surface_set_metadata(writer_->surface, CAIRO_PDF_METADATA_CREATOR, "Pelindor");
    writer_->cr = cairo_create(writer_->surface);
    cairo_font_options_t* options = cairo_font_options_create();
    // Outlines and advances stay unrounded, so that glyphs keep their shapes at any zoom and the
    // positions given to cairo.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(writer_->cr, options);
    cairo_font_options_destroy(options);
}

// Defined here, where Writer is a complete type, as the unique_ptr needs to delete it.
PdfDocument::~PdfDocument() = default;

void PdfDocument::addPage(const Canvas& page, const QString& label, const QString& outlineTitle)
{
    if (!error_.isEmpty())
        return;
    // PDF pages come in whole points; the part of a point past the surface's edge takes its colour.
    const QSizeF size(std::ceil(page.width() * pointsPerPixel), std::ceil(page.height() * pointsPerPixel));
    // The size must be set before the page's first drawing operation. A surface 1001 pixels wide
    // is 750.75 points and gets a page of 751.
    cairo_pdf_surface_set_size(writer_->surface, size.width(), size.height());
    // Outline destinations count from 1, so the count is raised before the entry is written.
    ++pages_;
    cairo_pdf_surface_set_page_label(writer_->surface, label.toUtf8().constData());
    cairo_pdf_surface_add_outline(writer_->surface, CAIRO_PDF_OUTLINE_ROOT, outlineTitle.toUtf8().constData(),
                                  QStringLiteral("page=%1").arg(pages_).toUtf8().constData(),
                                  cairo_pdf_outline_flags_t(0));
    draw(page, {size, QPointF(0, 0)}, true);
}

void PdfDocument::addPage(const Canvas& page, const Sheet& sheet)
{
    if (!error_.isEmpty())
        return;
    cairo_pdf_surface_set_size(writer_->surface, sheet.size.width(), sheet.size.height());
    // Sheets count too, so outline entries of pages added after them still point at the right
    // page.
    ++pages_;
    draw(page, sheet, false);
}

// Draws one page and ends it with cairo_show_page. Between save and restore the coordinates are
// surface pixels; restoring keeps this page's clip and scale from building up on the next.
void PdfDocument::draw(const Canvas& page, const Sheet& sheet, bool toEdges)
{
    cairo_t* cr = writer_->cr;
    cairo_save(cr);
    setColour(cr, page.backColor());
    // Painted before the translation and the clip, so it covers the whole page; without toEdges
    // the paper around the surface stays unpainted.
    if (toEdges)
        cairo_paint(cr);
    cairo_translate(cr, sheet.origin.x(), sheet.origin.y());
    cairo_scale(cr, pointsPerPixel, pointsPerPixel);
    cairo_rectangle(cr, 0, 0, page.width(), page.height());
    cairo_clip(cr);
    cairo_paint(cr);
    // Lines are one surface pixel wide, centred on the pixel row and column they cover.
    cairo_set_line_width(cr, 1.0);
    for (const DrawOp& op : page.displayList()) {
        setColour(cr, op.color);
        switch (op.kind) {
        case DrawOp::Kind::Text:
        case DrawOp::Kind::Glyph: {
            const PlacedGlyphs placed = placedGlyphs(op);
            if (!placed.bar.isNull()) {
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
                cairo_move_to(cr, placed.bar.x1(), placed.bar.y1());
                cairo_line_to(cr, placed.bar.x2(), placed.bar.y2());
                cairo_stroke(cr);
            }
            const std::vector<TextGlyphs> parts = textGlyphs(op, placed);
            for (qsizetype i = 0; i < placed.runs.size(); ++i) {
                const QRawFont font = placed.runs[i].rawFont();
                const PdfFace face = pdfFace(font, op.bold, op.italic);
                // Leaves before cairo_show_page with the state restored. The half-drawn page is
                // never delivered, because error_ now makes finish() return nothing.
                if (!face.face) {
                    error_ = QStringLiteral("no font file of \"%1\" (%2) was found for the PDF")
                                 .arg(font.familyName(), font.styleName());
                    cairo_restore(cr);
                    return;
                }
                cairo_set_font_face(cr, face.face);
                const double size = font.pixelSize();
                cairo_matrix_t matrix;
                // Cairo's y axis points down, so with a positive slant the negative term leans the
                // tops of the glyphs to the right. It stands in for an italic face where pdfFace
                // asks for slanting.
                cairo_matrix_init(&matrix, size, 0, face.slanted ? -slant * size : 0, size, 0, 0);
                cairo_set_font_matrix(cr, &matrix);
                const TextGlyphs& t = parts[size_t(i)];
                cairo_show_text_glyphs(cr, t.utf8.constData(), int(t.utf8.size()), t.glyphs.data(),
                                       int(t.glyphs.size()), t.clusters.data(), int(t.clusters.size()),
                                       cairo_text_cluster_flags_t(0));
            }
            break;
        }
        case DrawOp::Kind::Line:
            // Square caps add half a pixel at each end: a line from x 10 to 20 runs between 10.5
            // and 20.5 and paints from 10 to 21, both end pixels included.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
            cairo_move_to(cr, op.x + 0.5, op.y + 0.5);
            cairo_line_to(cr, op.x2 + 0.5, op.y2 + 0.5);
            cairo_stroke(cr);
            break;
        case DrawOp::Kind::Box:
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
            // Corners may come in any order; the smaller coordinates and absolute differences give
            // a rectangle with non-negative sides.
            cairo_rectangle(cr, std::min(op.x, op.x2) + 0.5, std::min(op.y, op.y2) + 0.5, std::abs(op.x2 - op.x),
                            std::abs(op.y2 - op.y));
            cairo_stroke(cr);
            break;
        case DrawOp::Kind::Circle:
            cairo_new_sub_path(cr);
            cairo_arc(cr, op.x + 0.5, op.y + 0.5, op.r, 0, 2 * std::numbers::pi);
            cairo_stroke(cr);
            break;
        }
    }
    cairo_restore(cr);
    cairo_show_page(cr);
    // A cairo context keeps its first error and ignores later drawing, so one check after the page
    // catches a failure in any step before it.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        error_ = QStringLiteral("the PDF could not be drawn: %1").arg(QString::fromUtf8(cairo_status_to_string(cairo_status(cr))));
}

// Call once, after the last page.
QByteArray PdfDocument::finish()
{
    if (!error_.isEmpty())
        return {};
    // Cleared so that ~Writer does not destroy the context a second time; the surface stays for
    // ~Writer to release.
    cairo_destroy(writer_->cr);
    writer_->cr = nullptr;
    // Writes the rest of the file through append; bytes is not a complete PDF before this.
    cairo_surface_finish(writer_->surface);
    if (const cairo_status_t status = cairo_surface_status(writer_->surface); status != CAIRO_STATUS_SUCCESS) {
        error_ = QStringLiteral("the PDF could not be made: %1").arg(QString::fromUtf8(cairo_status_to_string(status)));
        return {};
    }
    // cairo has no document language; the catalogue gets it, and readers show the title.
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // qpdf reads from this memory without copying it, so bytes must stay unchanged while pdf
        // is in use. The name serves its messages and creates no file.
        pdf.processMemoryFile("pelindor.pdf", writer_->bytes.constData(), size_t(writer_->bytes.size()));
        QPDFObjectHandle root = pdf.getRoot();
        root.replaceKey("/Lang", QPDFObjectHandle::newUnicodeString(language_.toStdString()));
        QPDFObjectHandle preferences = QPDFObjectHandle::newDictionary();
        preferences.replaceKey("/DisplayDocTitle", QPDFObjectHandle::newBool(true));
        root.replaceKey("/ViewerPreferences", preferences);
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        // Copies the data, since the buffer is freed when this block ends.
        return QByteArray(reinterpret_cast<const char*>(out->getBuffer()), qsizetype(out->getSize()));
    } catch (const std::exception& e) {
        error_ = QStringLiteral("the PDF could not be completed: %1").arg(QString::fromUtf8(e.what()));
        return {};
    }
}

}  // namespace render

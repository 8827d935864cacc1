// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "output/pdfwriter.h"

#include "output/fontsubsets.h"
#include "render/fontfiles.h"
#include "output/pdftags.h"
#include "render/pagedrawing.h"

#include <cairo-pdf.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace output {

namespace {

// A drawing pixel is 1/96 inch, three quarters of a point.
constexpr double pointsPerPixel = 0.75;

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data), qsizetype(length));
    return CAIRO_STATUS_SUCCESS;
}

void setColour(cairo_t* cr, const QColor& c)
{
    cairo_set_source_rgb(cr, c.redF(), c.greenF(), c.blueF());
}

// Drawn by cairo, completed by qpdf with what cairo cannot write. Pages are kept until the end,
// when the glyphs of the whole document are known: only those go into the fonts cairo reads.
class CairoPdf final : public PdfWriter {
public:
    CairoPdf(const QString& title, const QString& language) : title_(title), language_(language)
    {
        surface_ = cairo_pdf_surface_create_for_stream(append, &bytes_, 1, 1);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Pelindor");
        cr_ = cairo_create(surface_);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_set_font_options(cr_, options);
        cairo_font_options_destroy(options);
    }
    ~CairoPdf() override
    {
        if (cr_)
            cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    CairoPdf(const CairoPdf&) = delete;
    CairoPdf& operator=(const CairoPdf&) = delete;

    void addPage(const render::PageDrawing& page, const render::PageText& text, const QString& label,
                 const QString& outlineTitle) override;
    void addPage(const render::PageDrawing& page, const Sheet& sheet) override;
    QByteArray finish() override;
    QString error() const override { return error_; }

private:
    struct Page {
        render::PageDrawing drawing;
        Sheet sheet;
        bool toEdges;  // a page of its own, with a label and an outline entry
        QString label;
        QString outlineTitle;
        // The items in their structure elements; none draws the items untagged in drawing order.
        std::vector<TagStep> steps;
    };
    // Sets error_ when some run's font has no installed file.
    void keep(Page page);
    void draw(const Page& page);
    void drawItem(const render::DrawnItem& item, bool formulaEnd = false);
    // In a formula, the run shows the formula's text when it ends it, none otherwise.
    void showRun(const render::DrawnRun& run, bool formulaEnd);

    // A Formula element being drawn. The last run drawn in it shows the formula's linear text as
    // the ActualText of a space placed at the formula's first glyph and of its own glyphs, so that
    // text extraction places the text from the formula's first glyph to its last; the runs before
    // it show none.
    struct OpenFormula {
        QByteArray text;
        QPointF start;
        size_t lastRun = 0;  // the step that draws it
    };
    static OpenFormula openFormula(const Page& page, size_t begin);
    std::optional<OpenFormula> formula_;

    QByteArray bytes_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    QString title_;
    QString language_;
    QString error_;
    std::vector<Page> pages_;
    FontSubsets fonts_;
    // The linear texts of the Formula elements, in the order they were opened.
    std::vector<QString> formulas_;
};

void CairoPdf::addPage(const render::PageDrawing& page, const render::PageText& text, const QString& label,
                       const QString& outlineTitle)
{
    // PDF pages come in whole points; the part of a point past the drawing's edge takes its colour.
    const QSizeF size(std::ceil(page.width * pointsPerPixel), std::ceil(page.height * pointsPerPixel));
    keep({page, {size, QPointF(0, 0)}, true, label, outlineTitle, taggedSteps(page, text)});
}

void CairoPdf::addPage(const render::PageDrawing& page, const Sheet& sheet)
{
    keep({page, sheet, false, {}, {}, {}});
}

void CairoPdf::keep(Page page)
{
    if (!error_.isEmpty())
        return;
    for (const render::DrawnItem& item : page.drawing.items) {
        if (item.kind != render::DrawnItem::Kind::Glyphs)
            continue;
        const render::DrawnRun& run = item.run;
        if (run.source.file.isEmpty()) {
            error_ = QStringLiteral("no font file of \"%1\" (%2) was found for the PDF").arg(run.family, run.style);
            return;
        }
        for (const render::DrawnGlyph& g : run.glyphs)
            fonts_.use(run.source, g.index);
    }
    pages_.push_back(std::move(page));
}

void CairoPdf::showRun(const render::DrawnRun& run, bool formulaEnd)
{
    const render::FontSource& source = run.source;
    cairo_set_font_face(cr_, fonts_.face(source));
    const double size = run.pixelSize;
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, size, 0, source.slanted ? -render::slant * size : 0, size, 0, 0);
    cairo_set_font_matrix(cr_, &matrix);
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(run.glyphs.size());
    for (const render::DrawnGlyph& g : run.glyphs)
        glyphs.push_back({fonts_.glyph(source, g.index), g.position.x(), g.position.y()});
    std::vector<cairo_text_cluster_t> clusters;
    QByteArray utf8 = run.utf8;
    if (formula_ && !glyphs.empty()) {
        // One cluster of all the glyphs, whose text cairo writes as their ActualText.
        utf8.clear();
        if (formulaEnd) {
            utf8 = formula_->text;
            if (const std::optional<unsigned> space = fonts_.space(source))
                glyphs.insert(glyphs.begin(), {*space, formula_->start.x(), formula_->start.y()});
        }
        clusters.push_back({int(utf8.size()), int(glyphs.size())});
    } else {
        clusters.reserve(run.clusters.size());
        for (const render::TextCluster& c : run.clusters)
            clusters.push_back({c.bytes, c.glyphs});
    }
    cairo_show_text_glyphs(cr_, utf8.constData(), int(utf8.size()), glyphs.data(), int(glyphs.size()),
                           clusters.data(), int(clusters.size()), cairo_text_cluster_flags_t(0));
}

void CairoPdf::draw(const Page& p)
{
    const render::PageDrawing& page = p.drawing;
    const Sheet& sheet = p.sheet;
    cairo_pdf_surface_set_size(surface_, sheet.size.width(), sheet.size.height());
    if (p.toEdges) {
        cairo_pdf_surface_set_page_label(surface_, p.label.toUtf8().constData());
        cairo_pdf_surface_add_outline(surface_, CAIRO_PDF_OUTLINE_ROOT, p.outlineTitle.toUtf8().constData(),
                                      QStringLiteral("page=%1").arg(&p - pages_.data() + 1).toUtf8().constData(),
                                      cairo_pdf_outline_flags_t(0));
    }
    cairo_save(cr_);
    setColour(cr_, page.background);
    if (p.toEdges)
        cairo_paint(cr_);
    cairo_translate(cr_, sheet.origin.x(), sheet.origin.y());
    cairo_scale(cr_, pointsPerPixel, pointsPerPixel);
    cairo_rectangle(cr_, 0, 0, page.width, page.height);
    cairo_clip(cr_);
    cairo_paint(cr_);
    // Lines are one drawing pixel wide, centred on the pixel row and column they cover.
    cairo_set_line_width(cr_, 1.0);
    if (p.steps.empty()) {
        for (const render::DrawnItem& item : page.items)
            drawItem(item);
    }
    std::vector<const char*> open;
    for (size_t i = 0; i < p.steps.size(); ++i) {
        const TagStep& step = p.steps[i];
        if (const auto* item = std::get_if<DrawItem>(&step)) {
            drawItem(page.items[item->index], formula_ && formula_->lastRun == i);
        } else if (const auto* begin = std::get_if<TagBegin>(&step)) {
            cairo_tag_begin(cr_, begin->name, nullptr);
            open.push_back(begin->name);
            if (begin->formula) {
                formulas_.push_back(*begin->formula);
                formula_ = openFormula(p, i);
            }
        } else {
            cairo_tag_end(cr_, open.back());
            open.pop_back();
            formula_.reset();
        }
    }
    cairo_restore(cr_);
    cairo_show_page(cr_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        error_ = QStringLiteral("the PDF could not be drawn: %1").arg(QString::fromUtf8(cairo_status_to_string(cairo_status(cr_))));
}

CairoPdf::OpenFormula CairoPdf::openFormula(const Page& page, size_t begin)
{
    OpenFormula formula{std::get<TagBegin>(page.steps[begin]).formula->toUtf8(), {}, 0};
    bool first = true;
    for (size_t i = begin + 1; i < page.steps.size() && !std::holds_alternative<TagEnd>(page.steps[i]); ++i) {
        const render::DrawnItem& item = page.drawing.items[std::get<DrawItem>(page.steps[i]).index];
        if (item.kind != render::DrawnItem::Kind::Glyphs || item.run.glyphs.empty())
            continue;
        if (std::exchange(first, false))
            formula.start = item.run.glyphs.front().position;
        formula.lastRun = i;
    }
    return formula;
}

void CairoPdf::drawItem(const render::DrawnItem& item, bool formulaEnd)
{
    setColour(cr_, item.colour);
    const QLineF& l = item.line;
    switch (item.kind) {
    case render::DrawnItem::Kind::Glyphs:
        showRun(item.run, formulaEnd);
        break;
    case render::DrawnItem::Kind::Bar:
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
        cairo_move_to(cr_, l.x1(), l.y1());
        cairo_line_to(cr_, l.x2(), l.y2());
        cairo_stroke(cr_);
        break;
    case render::DrawnItem::Kind::Line:
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
        cairo_move_to(cr_, l.x1() + 0.5, l.y1() + 0.5);
        cairo_line_to(cr_, l.x2() + 0.5, l.y2() + 0.5);
        cairo_stroke(cr_);
        break;
    case render::DrawnItem::Kind::Box:
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
        cairo_rectangle(cr_, item.box.x() + 0.5, item.box.y() + 0.5, item.box.width(), item.box.height());
        cairo_stroke(cr_);
        break;
    case render::DrawnItem::Kind::Circle:
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, l.x1() + 0.5, l.y1() + 0.5, item.radius, 0, 2 * std::numbers::pi);
        cairo_stroke(cr_);
        break;
    }
}

QByteArray CairoPdf::finish()
{
    if (!error_.isEmpty())
        return {};
    if (const QString failure = fonts_.build(); !failure.isEmpty()) {
        error_ = QStringLiteral("the PDF could not be made: %1").arg(failure);
        return {};
    }
    for (const Page& page : pages_) {
        draw(page);
        if (!error_.isEmpty())
            return {};
    }
    pages_.clear();
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    if (const cairo_status_t status = cairo_surface_status(surface_); status != CAIRO_STATUS_SUCCESS) {
        error_ = QStringLiteral("the PDF could not be made: %1").arg(QString::fromUtf8(cairo_status_to_string(status)));
        return {};
    }
    // cairo has no document language, Alt texts or XMP; the catalogue gets them, and readers show the title.
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("pelindor.pdf", bytes_.constData(), size_t(bytes_.size()));
        completeFormulaTags(pdf, formulas_);
        addXmpMetadata(pdf, title_, language_);
        QPDFObjectHandle root = pdf.getRoot();
        root.replaceKey("/Lang", QPDFObjectHandle::newUnicodeString(language_.toStdString()));
        QPDFObjectHandle preferences = QPDFObjectHandle::newDictionary();
        preferences.replaceKey("/DisplayDocTitle", QPDFObjectHandle::newBool(true));
        root.replaceKey("/ViewerPreferences", preferences);
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(out->getBuffer()), qsizetype(out->getSize()));
    } catch (const std::exception& e) {
        error_ = QStringLiteral("the PDF could not be completed: %1").arg(QString::fromUtf8(e.what()));
        return {};
    }
}

}  // namespace

std::unique_ptr<PdfWriter> cairoPdf(const QString& title, const QString& language)
{
    return std::make_unique<CairoPdf>(title, language);
}

}  // namespace output

#pragma once

#include <QByteArray>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>

namespace render {

class Canvas;

// A PDF of page surfaces, drawn glyph for glyph as replay() draws them, with the runs' Unicode
// text behind the glyphs (searchable, copyable), an outline and page labels.
class PdfDocument {
public:
    // language as a BCP 47 tag, for example "ja".
    PdfDocument(const QString& title, const QString& language);
    ~PdfDocument();

    // Where a page goes on a sheet of paper, in points: the sheet's size and the point the
    // surface's top-left corner is put at.
    struct Sheet {
        QSizeF size;
        QPointF origin;
    };

    // Appends the page at its own size, its background to the page's edges; label names it in a
    // reader's page field, and the outline gets an entry with that title.
    void addPage(const Canvas& page, const QString& label, const QString& outlineTitle);
    // Appends the page on a sheet, with no label or outline entry.
    void addPage(const Canvas& page, const Sheet& sheet);
    // The whole file; empty when it could not be made, with the reason in error().
    QByteArray finish();
    QString error() const { return error_; }

private:
    void draw(const Canvas& page, const Sheet& sheet, bool toEdges);

    struct Writer;
    std::unique_ptr<Writer> writer_;
    QString language_;
    QString error_;
    int pages_ = 0;
};

}  // namespace render

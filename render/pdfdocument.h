#pragma once

#include <QByteArray>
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

    // Appends the page at its own size; label names it in a reader's page field, and the
    // outline gets an entry with that title.
    void addPage(const Canvas& page, const QString& label, const QString& outlineTitle);
    // The whole file; empty when it could not be made, with the reason in error().
    QByteArray finish();
    QString error() const { return error_; }

private:
    struct Writer;
    std::unique_ptr<Writer> writer_;
    QString language_;
    QString error_;
    int pages_ = 0;
};

}  // namespace render

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "pages/surfaces.h"
#include "output/output.h"
#include "render/canvas.h"
#include "render/pagedrawing.h"
#include "render/pagetext.h"
#include "shell/export.h"
#include "shell/exporttarget.h"
#include "shell/documenttitle.h"
#include "shell/entries.h"
#include "shell/outputmodule.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageLabelDocumentHelper.hh>

#include <gtest/gtest.h>

#include <set>

namespace {

// pdftotext sets spaces by its own view of the layout, so both sides of a comparison go through
// here. The ideographic space is named beside \s, which does not match it without the Unicode
// option.
QString withoutSpace(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral(R"([\s　])")));
}

// Runs of Japanese prose: what a reader searches for.
bool isProse(const QString& text)
{
    static const QRegularExpression japanese(QStringLiteral(R"([\p{Hiragana}\p{Katakana}\p{Han}])"));
    return text.contains(japanese);
}

// A page label as a reader shows it: its prefix, then its number where it has decimal numbers.
QString labelText(QPDFObjectHandle label)
{
    QString text = QString::fromStdString(label.getKey("/P").getUTF8Value());
    // With decimal style the number follows the prefix: /P "7." and /St 13 read as 7.13. Without
    // it the prefix is the whole label. The /St that getLabelForPage returns is already that of
    // the page asked for.
    if (label.getKey("/S").isNameAndEquals("/D"))
        text += QString::number(label.getKey("/St").getIntValue());
    return text;
}

// The exported PDF of all problems from one surface, and the prose runs of each of its pages.
struct Export {
    QString path;
    // One entry per problem, at the problem's index in problems_.
    std::vector<QStringList> prose;
};

// Exports all problems once as drawn for the screen and once as drawn for paper, before the first
// test, and keeps the expected prose beside each file. The tests share these files and only read
// them; a test that writes a file of its own needs another name in dir_.
class ExportedPdf : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        pages::Surfaces surfaces;
        problems_ = shell::problemsOrAll({});
        for (const bool paper : {false, true}) {
            Export& out = paper ? paper_ : screen_;
            out.path = dir_->filePath(paper ? QStringLiteral("paper.pdf") : QStringLiteral("screen.pdf"));
            for (const QString& number : problems_) {
                QStringList runs;
                for (const render::DrawOp& op : surfaces.draw(number, paper).displayList()) {
                    // A run is picked by its text but kept as its Unicode form, the one that
                    // extraction has to give back.
                    if (op.kind == render::DrawOp::Kind::Text && isProse(op.text))
                        runs << withoutSpace(op.unicode);
                }
                // Pushed even when a page has no prose, as the index would otherwise no longer
                // match the problem's.
                out.prose.push_back(runs);
            }
            ASSERT_EQ(shell::exportPages(problems_, paper, {shell::ExportTarget::Kind::Pdf, out.path}, 1.0), QString());
        }
    }
    // Deleting the directory object removes the exported files with it.
    static void TearDownTestSuite() { delete dir_; }

    // The text of each page as plain pdftotext reads it: in the reading order its layout
    // analysis makes of the page.
    static QStringList pageTexts(const QString& path)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
        // Also false when the program could not be started, so pdftotext has to be on the path of
        // the machine that runs the tests.
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // pdftotext ends each page with a form feed, so the split leaves one piece more than there
        // are pages. Callers therefore ask for at least as many pieces as problems, not for an
        // equal number.
        return QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    }

    // GoogleTest makes a new fixture object for each test, so what the suite shares has to be
    // static.
    static inline QTemporaryDir* dir_ = nullptr;
    static inline QStringList problems_;
    static inline Export screen_;
    static inline Export paper_;
};

TEST_F(ExportedPdf, EveryProseRunIsFoundOnItsPageWithIdeographsGreekAndSignsAsUnicode)
{
    for (const Export* out : {&screen_, &paper_}) {
        SCOPED_TRACE(out == &paper_ ? "paper" : "screen");
        const QStringList pages = pageTexts(out->path);
        ASSERT_GE(pages.size(), problems_.size());
        // Problem i is expected on page i: one page a problem, in the order exported.
        for (qsizetype i = 0; i < problems_.size(); ++i) {
            SCOPED_TRACE(problems_[i].toStdString());
            const QString page = withoutSpace(pages[i]);
            // A page without prose would pass the loop below without a check.
            EXPECT_FALSE(out->prose[size_t(i)].isEmpty());
            for (const QString& run : out->prose[size_t(i)])
                EXPECT_TRUE(page.contains(run)) << run.toStdString();
            // Look-alike radicals in place of ideographs, bracket pieces as Latin letters.
            EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral("[\\x{2E80}-\\x{2FDF}æçèöøéëùû]")))) << page.toStdString();
        }
        EXPECT_TRUE(pages[0].contains(u'∂') && pages[0].contains(u'κ')) << pages[0].toStdString();
    }
}

TEST_F(ExportedPdf, OutlineAndPageLabelsNameTheProblemsAndTheDocumentIsJapanese)
{
    QPDF pdf;
    pdf.processFile(screen_.path.toLocal8Bit().constData());
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    ASSERT_EQ(pages.size(), size_t(problems_.size()));
    QPDFOutlineDocumentHelper outline(pdf);
    std::vector<QPDFOutlineObjectHelper> entries = outline.getTopLevelOutlines();
    ASSERT_EQ(entries.size(), size_t(problems_.size()));
    QPDFPageLabelDocumentHelper labels(pdf);
    for (size_t i = 0; i < entries.size(); ++i) {
        const QString number = problems_[qsizetype(i)];
        EXPECT_EQ(QString::fromStdString(entries[i].getTitle()), QStringLiteral("問題 ") + number);
        // Compares object numbers, so the entry has to lead to the very page object of its
        // problem, not just to one that looks the same.
        EXPECT_EQ(entries[i].getDestPage().getObjGen(), pages[i].getObjectHandle().getObjGen()) << number.toStdString();
        EXPECT_EQ(labelText(labels.getLabelForPage(long(i))), number);
    }
    EXPECT_EQ(pdf.getRoot().getKey("/Lang").getUTF8Value(), "ja");
    EXPECT_EQ(pdf.getTrailer().getKey("/Info").getKey("/Title").getUTF8Value(), "問題 1.8–7.13");
}

TEST(DocumentTitle, NamesTheProblemOrTheRunOfProblemsOrEachProblem)
{
    // A run of three or more neighbours is shortened to its first and last. Two are listed even
    // when they are neighbours: 1.8 and 1.11 are part of the run 1.8–1.12, yet alone they give
    // 1.8、1.11. Problems with gaps between them, or a run in reverse order, are listed as given.
    const struct {
        QStringList problems;
        const char* title;
    } cases[] = {
        {{QStringLiteral("7.13")}, "問題 7.13"},
        {shell::problemsOrAll({}), "問題 1.8–7.13"},
        {{QStringLiteral("1.8"), QStringLiteral("1.11"), QStringLiteral("1.12")}, "問題 1.8–1.12"},
        {{QStringLiteral("1.8"), QStringLiteral("1.11")}, "問題 1.8、1.11"},
        {{QStringLiteral("1.8"), QStringLiteral("5.5"), QStringLiteral("7.13")}, "問題 1.8、5.5、7.13"},
        {{QStringLiteral("1.12"), QStringLiteral("1.11"), QStringLiteral("1.8")}, "問題 1.12、1.11、1.8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::documentTitle(c.problems).toStdString(), c.title);
}

// The kids of a structure element that are elements themselves.
std::vector<QPDFObjectHandle> kids(QPDFObjectHandle element)
{
    std::vector<QPDFObjectHandle> out;
    // /K may be a single kid or an array of them. A lone dictionary is wrapped so that both take
    // the same path; a lone marked-content number is neither and gives an empty list.
    QPDFObjectHandle k = element.getKey("/K");
    if (k.isDictionary())
        k = QPDFObjectHandle::newArray({k});
    if (!k.isArray())
        return out;
    for (int i = 0; i < k.getArrayNItems(); ++i) {
        // Only structure elements have /S. Marked-content numbers and references to marked content
        // are passed over, so the result counts elements and not pieces of page content.
        if (k.getArrayItem(i).isDictionary() && k.getArrayItem(i).hasKey("/S"))
            out.push_back(k.getArrayItem(i));
    }
    return out;
}

// The name comes with its slash, so callers compare with "/P", not "P".
std::string role(QPDFObjectHandle element)
{
    return element.getKey("/S").getName();
}

TEST_F(ExportedPdf, TheDocumentIsTaggedASectionAProblemWithItsHeadingParagraphsAndFormulasWithTheirText)
{
    for (const Export* out : {&screen_, &paper_}) {
        SCOPED_TRACE(out == &paper_ ? "paper" : "screen");
        QPDF pdf;
        pdf.processFile(out->path.toLocal8Bit().constData());
        QPDFObjectHandle root = pdf.getRoot();
        ASSERT_TRUE(root.getKey("/MarkInfo").isDictionary());
        EXPECT_TRUE(root.getKey("/MarkInfo").getKey("/Marked").getBoolValue());
        ASSERT_TRUE(root.getKey("/StructTreeRoot").isDictionary());
        // The sections have to hang directly under the root of the tree; an element put between
        // the two would make this count fail.
        const std::vector<QPDFObjectHandle> sections = kids(root.getKey("/StructTreeRoot"));
        ASSERT_EQ(sections.size(), size_t(problems_.size()));
        pages::Surfaces surfaces;
        for (size_t i = 0; i < sections.size(); ++i) {
            SCOPED_TRACE(problems_[qsizetype(i)].toStdString());
            const render::PageText text = render::pageText(surfaces.draw(problems_[qsizetype(i)], out == &paper_));
            EXPECT_EQ(role(sections[i]), "/Sect");
            const std::vector<QPDFObjectHandle> lines = kids(sections[i]);
            // The structure must mirror the page text level by level: a section for the page, an
            // element for each line, and in it one for each unit. The counts are asserted because
            // the loops below index both sides together.
            ASSERT_EQ(lines.size(), text.lines.size());
            EXPECT_EQ(role(lines[0]), "/H1");
            for (size_t l = 0; l < lines.size(); ++l) {
                if (l > 0) {
                    // Each line after the heading is a paragraph, also one that holds nothing but
                    // a display formula.
                    EXPECT_EQ(role(lines[l]), "/P");
                }
                std::vector<QPDFObjectHandle> units = kids(lines[l]);
                ASSERT_EQ(units.size(), text.lines[l].units.size()) << l;
                for (size_t u = 0; u < units.size(); ++u) {
                    const render::TextUnit& unit = text.lines[l].units[u];
                    if (unit.kind == render::TextUnit::Kind::Prose) {
                        EXPECT_EQ(role(units[u]), "/Span");
                        continue;
                    }
                    ASSERT_EQ(role(units[u]), "/Formula");
                    // /Alt describes the formula to assistive technology and /ActualText replaces
                    // its glyphs when text is extracted or copied; both have to be the linear
                    // form.
                    EXPECT_EQ(QString::fromStdString(units[u].getKey("/Alt").getUTF8Value()), unit.formula.linear);
                    EXPECT_EQ(QString::fromStdString(units[u].getKey("/ActualText").getUTF8Value()), unit.formula.linear);
                }
            }
        }
    }
}

// A formula's text is what text extraction reads, whatever its glyphs show: each formula of a page
// given a text of its own comes out of pdftotext as that text, once, in reading order.
TEST_F(ExportedPdf, TextExtractionReadsEachFormulaAsItsText)
{
    QString failure;
    // A null module means that it could not be had, and failure then holds the reason.
    const output::Output* module = shell::outputModule(failure);
    ASSERT_TRUE(module) << failure.toStdString();
    pages::Surfaces surfaces;
    const render::Canvas& page = surfaces.draw(QStringLiteral("7.13"), false);
    render::PageText text = render::pageText(page);
    QStringList marks;
    for (render::TextLine& line : text.lines) {
        for (render::TextUnit& unit : line.units) {
            if (unit.kind == render::TextUnit::Kind::Formula) {
                // Only the text is replaced; the drawing passed to addPage below is still that of
                // the real formulas. Numbers start at ⟦F0⟧, and the closing bracket keeps ⟦F1⟧
                // from being counted inside ⟦F10⟧.
                unit.formula.linear = QStringLiteral("⟦F%1⟧").arg(marks.size());
                marks << unit.formula.linear;
            }
        }
    }
    // With fewer than two formulas the order would not be tested.
    ASSERT_GE(marks.size(), 2);
    const std::unique_ptr<output::PdfWriter> pdf = module->pdf(QStringLiteral("問題 7.13"), QStringLiteral("ja"));
    pdf->addPage(render::pageDrawing(page), text, QStringLiteral("7.13"), QStringLiteral("問題 7.13"));
    const QByteArray bytes = pdf->finish();
    // No bytes means that writing failed, and the writer itself holds the reason.
    ASSERT_FALSE(bytes.isEmpty()) << pdf->error().toStdString();
    const QString path = dir_->filePath(QStringLiteral("marked.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    // Closed here so that everything is on disk before pdftotext opens the file.
    file.close();
    const QString extracted = pageTexts(path).front();
    qsizetype at = 0;
    for (const QString& mark : marks) {
        // Exactly one: a text given to each run of a formula would come out several times, and a
        // lost one not at all.
        EXPECT_EQ(extracted.count(mark), 1) << mark.toStdString() << " in " << extracted.toStdString();
        const qsizetype found = extracted.indexOf(mark);
        EXPECT_GE(found, at) << mark.toStdString() << " out of order in " << extracted.toStdString();
        // Keeps the furthest position reached. If one mark is found at 10 and the next at 5, the
        // second fails and the marks after it are still compared with 10.
        at = std::max(at, found);
    }
    EXPECT_FALSE(extracted.contains(QStringLiteral("−3/4"))) << "a formula's glyphs were read, not its text";
    // The prose around the formulas must still be read from its own glyphs.
    EXPECT_TRUE(extracted.contains(QStringLiteral("を求めよ。")));
}

// Every formula of every page reads as its whole text, also one whose runs carry texts of their own
// (a bar drawn in pieces, a sign of several glyphs).
TEST_F(ExportedPdf, TextExtractionReadsEveryFormulaOfEveryPageAsItsText)
{
    pages::Surfaces surfaces;
    for (const Export* out : {&screen_, &paper_}) {
        SCOPED_TRACE(out == &paper_ ? "paper" : "screen");
        const QStringList pages = pageTexts(out->path);
        ASSERT_GE(pages.size(), problems_.size());
        qsizetype formulas = 0;
        for (qsizetype i = 0; i < problems_.size(); ++i) {
            SCOPED_TRACE(problems_[i].toStdString());
            const QString page = withoutSpace(pages[i]);
            for (const render::TextLine& line : render::pageText(surfaces.draw(problems_[i], out == &paper_)).lines) {
                for (const render::TextUnit& unit : line.units) {
                    if (unit.kind != render::TextUnit::Kind::Formula)
                        continue;
                    ++formulas;
                    // Compared without spaces, as extraction may part a formula or break it over
                    // lines. This shows that the text is on the page, not how often.
                    EXPECT_TRUE(page.contains(withoutSpace(unit.formula.linear))) << unit.formula.linear.toStdString();
                }
            }
        }
        // Counted for each of the two files, so that a page text without formulas cannot let the
        // loop pass empty.
        EXPECT_GT(formulas, 100);
    }
}

// What poppler's pdfinfo, as a reader, says of the document.
TEST_F(ExportedPdf, PdfinfoFindsATaggedDocumentWithItsTitleAndMetadata)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {screen_.path});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    std::map<QString, QString> fields;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        // Splits at the first colon only, since a value such as a time may hold more of them.
        // Lines without a name before a colon are skipped.
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            fields[line.left(colon)] = line.mid(colon + 1).trimmed();
    }
    // A field that pdfinfo did not print reads as an empty string from the map and fails the
    // comparison.
    EXPECT_EQ(fields[QStringLiteral("Tagged")], QStringLiteral("yes"));
    EXPECT_EQ(fields[QStringLiteral("Metadata Stream")], QStringLiteral("yes"));
    EXPECT_EQ(fields[QStringLiteral("Title")], QStringLiteral("問題 1.8–7.13"));
    EXPECT_EQ(fields[QStringLiteral("Pages")], QString::number(problems_.size()));
}

TEST_F(ExportedPdf, TheXmpMetadataSaysWhatTheDocumentInformationSays)
{
    QPDF pdf;
    pdf.processFile(screen_.path.toLocal8Bit().constData());
    QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
    ASSERT_TRUE(metadata.isStream());
    EXPECT_TRUE(metadata.getDict().getKey("/Type").isNameAndEquals("/Metadata"));
    EXPECT_TRUE(metadata.getDict().getKey("/Subtype").isNameAndEquals("/XML"));
    const std::shared_ptr<Buffer> data = metadata.getStreamData();
    // The length is passed along because the stream data does not end in a null character.
    const QString xmp = QString::fromUtf8(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize()));
    QXmlStreamReader xml(xmp);
    // Text is stored under the element opened last, so a value inside a list lands under rdf:li
    // and the next one overwrites it. That is why title and language are looked for in the raw
    // markup below, and only the plain properties are taken from this map.
    std::map<QString, QString> values;
    QString element;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            element = xml.qualifiedName().toString();
        else if (token == QXmlStreamReader::Characters && !xml.isWhitespace())
            values[element] = xml.text().toString();
    }
    // The loop ends on an error as well as at the end, so the values count only once this has
    // passed.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    EXPECT_TRUE(xmp.contains(QStringLiteral("<rdf:li xml:lang=\"x-default\">問題 1.8–7.13</rdf:li>"))) << xmp.toStdString();
    EXPECT_TRUE(xmp.contains(QStringLiteral("<dc:language><rdf:Bag><rdf:li>ja</rdf:li></rdf:Bag></dc:language>")));
    EXPECT_EQ(values[QStringLiteral("dc:format")], QStringLiteral("application/pdf"));
    // Compared with the information dictionary, not with fixed strings, so the names may change as
    // long as both places change together.
    EXPECT_EQ(values[QStringLiteral("xmp:CreatorTool")].toStdString(), info.getKey("/Creator").getUTF8Value());
    EXPECT_EQ(values[QStringLiteral("pdf:Producer")].toStdString(), info.getKey("/Producer").getUTF8Value());
}

TEST_F(ExportedPdf, EachEmbeddedFontCarriesTheGlyphsShownNotItsWholeFile)
{
    // The body face's file holds 65,000 glyphs in 15 MB; the document shows a few hundred.
    constexpr std::size_t largest = 256 * 1024;
    for (const Export* exported : {&screen_, &paper_}) {
        QPDF pdf;
        pdf.processFile(exported->path.toLocal8Bit().constData());
        // Pages share fonts, so each font program is known by its object number and measured once
        // per file.
        std::set<QPDFObjGen> seen;
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            for (auto& [name, font] : page.getObjectHandle().getKey("/Resources").getKey("/Font").ditems()) {
                QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
                // A composite font has no descriptor of its own; it belongs to the single
                // descendant font. A simple font holds it directly.
                if (font.hasKey("/DescendantFonts"))
                    descriptor = font.getKey("/DescendantFonts").getArrayItem(0).getKey("/FontDescriptor");
                // PDF has three keys for an embedded program, depending on its format, so each is
                // tried and the absent ones are skipped.
                for (const char* key : {"/FontFile", "/FontFile2", "/FontFile3"}) {
                    QPDFObjectHandle program = descriptor.getKey(key);
                    // The stream test comes first, so that an absent program is never entered in
                    // the set and the count below is of real programs.
                    if (!program.isStream() || !seen.insert(program.getObjGen()).second)
                        continue;
                    // This is the size after the stream's filters are undone, so good compression
                    // cannot hide a font embedded whole. The limit is 256 * 1024 = 262,144 bytes
                    // for each program.
                    const std::size_t bytes = program.getStreamData()->getSize();
                    EXPECT_LE(bytes, largest) << exported->path.toStdString() << " " << name << " "
                                              << descriptor.getKey("/FontName").getName();
                }
            }
        }
        // Also fails when no font is embedded at all, in which case the size check above would
        // never have run.
        EXPECT_GE(seen.size(), 5u) << "the body, symbol, italic, sign and gothic faces";
    }
}

}  // namespace

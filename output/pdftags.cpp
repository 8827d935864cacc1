// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "output/pdftags.h"

#include "render/pagedrawing.h"
#include "render/pagetext.h"

#include <qpdf/QPDF.hh>

#include <map>
#include <stdexcept>
#include <string>

namespace output {

// Plans the drawing of a tagged page, and later completes the PDF made from such plans. The steps
// come first, one list a page; the two functions that take a QPDF then edit the parsed result in
// memory and leave writing it to the caller. Formula elements and their texts are matched by
// position alone, so the order in which the steps open formulas has to be the order in which the
// structure tree lists them.
std::vector<TagStep> taggedSteps(const render::PageDrawing& page, const render::PageText& text)
{
    // Several items can come from one op, and equal keys keep their insertion order: items with
    // the ops 4, 7, 4 give op 4 the items 0 and 2, in drawing order.
    std::multimap<int, size_t> itemsOfOp;
    for (size_t i = 0; i < page.items.size(); ++i)
        itemsOfOp.emplace(page.items[i].op, i);
    std::vector<bool> inUnit(page.items.size(), false);
    for (const render::TextLine& line : text.lines) {
        for (const render::TextUnit& unit : line.units) {
            for (const int op : unit.ops) {
                for (auto [it, end] = itemsOfOp.equal_range(op); it != end; ++it)
                    inUnit[it->second] = true;
            }
        }
    }
    std::vector<TagStep> steps;
    for (size_t i = 0; i < page.items.size(); ++i) {
        if (!inUnit[i])
            steps.push_back(DrawItem{i});
    }
    // Added even when the page has no lines, so the list is never empty; the PDF writer draws a
    // page with an empty list untagged.
    steps.push_back(TagBegin{"Sect", std::nullopt});
    bool heading = true;
    for (const render::TextLine& line : text.lines) {
        steps.push_back(TagBegin{heading ? "H1" : "P", std::nullopt});
        heading = false;
        for (const render::TextUnit& unit : line.units) {
            const bool formula = unit.kind == render::TextUnit::Kind::Formula;
            // Only draw steps may stand between this and its end: the writer's scan for a
            // formula's last run stops at the first TagEnd and expects a DrawItem everywhere
            // before it.
            steps.push_back(formula ? TagBegin{"Formula", unit.formula.linear} : TagBegin{"Span", std::nullopt});
            for (const int op : unit.ops) {
                for (auto [it, end] = itemsOfOp.equal_range(op); it != end; ++it)
                    steps.push_back(DrawItem{it->second});
            }
            steps.push_back(TagEnd{});
        }
        steps.push_back(TagEnd{});
    }
    steps.push_back(TagEnd{});
    return steps;
}

namespace {

QPDFObjectHandle unicode(const QString& text)
{
    return QPDFObjectHandle::newUnicodeString(text.toStdString());
}

// The Formula elements under an element, in document order.
void collectFormulas(QPDFObjectHandle element, std::vector<QPDFObjectHandle>& out)
{
    // A K entry may hold one child or an array of them; content numbers and dictionaries without S
    // end the descent.
    if (element.isArray()) {
        for (int i = 0; i < element.getArrayNItems(); ++i)
            collectFormulas(element.getArrayItem(i), out);
        return;
    }
    if (!element.isDictionary() || !element.hasKey("/S"))
        return;
    if (element.getKey("/S").isNameAndEquals("/Formula"))
        out.push_back(element);
    if (element.hasKey("/K"))
        collectFormulas(element.getKey("/K"), out);
}

}  // namespace

void completeFormulaTags(QPDF& pdf, const std::vector<QString>& formulas)
{
    QPDFObjectHandle root = pdf.getRoot();
    if (!root.hasKey("/StructTreeRoot"))
        return;
    QPDFObjectHandle tree = root.getKey("/StructTreeRoot");
    std::vector<QPDFObjectHandle> elements;
    collectFormulas(tree.getKey("/K"), elements);
    // With unequal counts, texts would land on the wrong formulas. CairoPdf::finish() catches the
    // exception and returns no file.
    if (elements.size() != formulas.size())
        throw std::runtime_error("the structure tree holds " + std::to_string(elements.size()) + " formulas, the pages "
                                 + std::to_string(formulas.size()));
    for (size_t i = 0; i < elements.size(); ++i) {
        elements[i].replaceKey("/Alt", unicode(formulas[i]));
        elements[i].replaceKey("/ActualText", unicode(formulas[i]));
    }
}

void addXmpMetadata(QPDF& pdf, const QString& title, const QString& language)
{
    QString producer;
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    if (info.isDictionary() && info.getKey("/Producer").isString())
        producer = QString::fromStdString(info.getKey("/Producer").getUTF8Value());
    // The texts are escaped because a bare ampersand or angle bracket would break the XML. Passing
    // all three to one arg() call keeps a title that contains "%2" from being filled in itself.
    const QString xmp = QStringLiteral(
        "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
        "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
        "   <dc:format>application/pdf</dc:format>\n"
        "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
        "   <dc:language><rdf:Bag><rdf:li>%2</rdf:li></rdf:Bag></dc:language>\n"
        "   <xmp:CreatorTool>Pelindor</xmp:CreatorTool>\n"
        "   <pdf:Producer>%3</pdf:Producer>\n"
        "  </rdf:Description>\n"
        " </rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end=\"w\"?>")
                            .arg(title.toHtmlEscaped(), language.toHtmlEscaped(), producer.toHtmlEscaped());
    QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf, xmp.toStdString());
    QPDFObjectHandle dictionary = stream.getDict();
    dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
    dictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
    pdf.getRoot().replaceKey("/Metadata", stream);
}

}  // namespace output

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

class QPDF;

namespace render {
struct PageDrawing;
struct PageText;
}  // namespace render

// The PDF's logical structure: a section per page with its heading and a paragraph a line, prose in
// spans and each formula a Formula element whose linear text is its Alt and ActualText, so that text
// extraction and screen readers read the formula as a whole.
namespace output {

// One step of drawing a tagged page: open a structure element, draw an item, or close the element
// opened last.
struct TagBegin {
    const char* name;
    // A formula's linear text; none for other elements.
    std::optional<QString> formula;
};
struct TagEnd {};
struct DrawItem {
    size_t index;
};
using TagStep = std::variant<TagBegin, DrawItem, TagEnd>;

// The page's items in reading order inside their elements. What shows no text of the page (lines,
// boxes, bars of drawing pieces) comes first, outside every element, in drawing order; runs keep
// their drawing order within a unit.
std::vector<TagStep> taggedSteps(const render::PageDrawing& page, const render::PageText& text);

// Gives the Formula elements of the structure tree, in document order, their texts as Alt and
// ActualText, for screen readers; what text extraction reads is drawn with the glyphs.
void completeFormulaTags(QPDF& pdf, const std::vector<QString>& formulas);

// The document's XMP metadata stream, saying what the document information says.
void addXmpMetadata(QPDF& pdf, const QString& title, const QString& language);

}  // namespace output

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/unicodetext.h"

#include "render/faces.h"

#include <array>

namespace render {

namespace {

// The Symbol encoding from 0x20 to 0xFF; 0 marks a drawing piece or an unused code.
// Where the encoding offers two characters (Δ and ∆, Ω and Ω, μ and µ) the Greek letter is kept.
constexpr std::array<char16_t, 0xE0> symbolCodes = {
    // 0x20
    u' ', u'!', u'∀', u'#', u'∃', u'%', u'&', u'∋', u'(', u')', u'∗', u'+', u',', u'−', u'.', u'/',
    // 0x30
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':', u';', u'<', u'=', u'>', u'?',
    // 0x40
    u'≅', u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι', u'ϑ', u'Κ', u'Λ', u'Μ', u'Ν', u'Ο',
    // 0x50
    u'Π', u'Θ', u'Ρ', u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ', u'[', u'∴', u']', u'⊥', u'_',
    // 0x60: the radical's extender is a piece
    0, u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι', u'ϕ', u'κ', u'λ', u'μ', u'ν', u'ο',
    // 0x70
    u'π', u'θ', u'ρ', u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ', u'{', u'|', u'}', u'∼', 0,
    // 0x80, 0x90: unused
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    u'€', u'ϒ', u'′', u'≤', u'⁄', u'∞', u'ƒ', u'♣', u'♦', u'♥', u'♠', u'↔', u'←', u'↑', u'→', u'↓',
    // 0xB0: the arrows' extenders are pieces
    u'°', u'±', u'″', u'≥', u'×', u'∝', u'∂', u'•', u'÷', u'≠', u'≡', u'≈', u'…', 0, 0, u'↵',
    // 0xC0
    u'ℵ', u'ℑ', u'ℜ', u'℘', u'⊗', u'⊕', u'∅', u'∩', u'∪', u'⊃', u'⊇', u'⊄', u'⊂', u'⊆', u'∈', u'∉',
    // 0xD0
    u'∠', u'∇', u'®', u'©', u'™', u'∏', u'√', u'⋅', u'¬', u'∧', u'∨', u'⇔', u'⇐', u'⇑', u'⇒', u'⇓',
    // 0xE0: from 0xE6 the parenthesis, bracket and brace pieces
    u'◊', u'〈', u'®', u'©', u'™', u'∑', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xF0: the integral's and the right-hand pieces
    0, u'〉', u'∫', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

bool isBoxDrawing(QChar c)
{
    return c.unicode() >= 0x2500 && c.unicode() <= 0x257F;
}

}  // namespace

QString unicodeText(const QString& face, const QString& text)
{
    QString out;
    out.reserve(text.size());
    const bool symbol = face == face::symbol;
    for (const QChar c : text) {
        if (symbol) {
            const char16_t u = c.unicode() >= 0x20 && c.unicode() <= 0xFF ? symbolCodes[c.unicode() - 0x20] : 0;
            if (u)
                out += QChar(u);
        } else if (!isBoxDrawing(c)) {
            out += c;
        }
    }
    return out;
}

}  // namespace render

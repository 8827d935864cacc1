#include "render/glyphoutline.h"

#include <QImage>
#include <QTransform>

#include <atomic>

namespace render {

namespace {

// More transforms than the engine keeps glyph sets for (10 in Qt 6.4), so that each one is new to
// it when it comes round again: a glyph set found in its cache would render nothing.
constexpr int resetTransforms = 64;

// Renders the glyph tiny under the next transform of the round. Loading a glyph sets the face's
// matrix and a translation of zero, and since that matrix is not the font's own, the outline load
// that follows sets the font's matrix again, with no translation.
void clearFaceTranslation(const QRawFont& font, quint32 glyph)
{
    static std::atomic<int> next{0};
    const qreal scale = 1.0 / (16 + next.fetch_add(1, std::memory_order_relaxed) % resetTransforms);
    font.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing, QTransform::fromScale(scale, scale));
}

}  // namespace

QPainterPath glyphOutline(const QRawFont& font, quint32 glyph)
{
    clearFaceTranslation(font, glyph);
    return font.pathForGlyph(glyph);
}

}  // namespace render

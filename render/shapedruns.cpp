#include "render/shapedruns.h"

#include "render/fontcache.h"

#include <QHashFunctions>
#include <QTextLayout>

namespace render {

std::size_t ShapedRunCache::KeyHash::operator()(const Key& key) const
{
    return qHashMulti(0, key.text, key.family, key.pixelSize, key.weight, key.italic);
}

ShapedRunCache& ShapedRunCache::instance()
{
    static ShapedRunCache& cache = *new ShapedRunCache;
    return cache;
}

std::shared_ptr<const ShapedRun> ShapedRunCache::run(const FontEntry& font, const QString& text)
{
    Key key{text, font.family, float(font.font.pointSizeF() * 96.0 / 72.0), font.font.weight(), font.font.italic()};
    auto it = runs_.find(key);
    if (it != runs_.end())
        return it->second;
    auto shaped = std::make_shared<ShapedRun>();
    QTextLayout layout(text, font.font, &measureDevice());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    shaped->glyphs = layout.glyphRuns();
    shaped->advance = float(line.horizontalAdvance());
    shaped->lineAscent = line.ascent();
    return runs_.emplace(std::move(key), std::move(shaped)).first->second;
}

void ShapedRunCache::clear()
{
    runs_.clear();
}

}  // namespace render

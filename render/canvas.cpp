// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"

#include "render/faces.h"
#include "render/fontcache.h"
#include "render/largeglyphs.h"
#include "render/unicodetext.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace render {

namespace {

// Page images come one after another at one size (an export draws each page while the one
// before is encoded, then frees it), and malloc maps every such image afresh: the kernel's faults
// and zeroing of fresh pages cost as much as drawing the page. The buffer an image frees is kept
// for the next image of its size, one buffer at most. Large ones are held in 2 MiB pages, which
// the kernel maps with a few hundred faults where 4 KiB pages take tens of thousands.
class PageBuffers {
public:
    static PageBuffers& instance()
    {
        static PageBuffers& buffers = *new PageBuffers;  // used by images freed at exit
        return buffers;
    }

    void* take(std::size_t bytes)
    {
        {
            const std::lock_guard lock(mutex_);
            if (kept_ && keptBytes_ == bytes)
                return std::exchange(kept_, nullptr);
        }
        constexpr std::size_t hugePage = std::size_t(2) << 20;
        const bool huge = bytes >= std::size_t(32) << 20;
        void* data = nullptr;
        if (posix_memalign(&data, huge ? hugePage : 64, bytes) != 0)
            return nullptr;
        if (huge)
            madvise(data, bytes, MADV_HUGEPAGE);
        return data;
    }

    void give(void* data, std::size_t bytes)
    {
        const std::lock_guard lock(mutex_);
        std::free(std::exchange(kept_, data));
        keptBytes_ = bytes;
    }

private:
    std::mutex mutex_;
    void* kept_ = nullptr;
    std::size_t keptBytes_ = 0;
};

struct PageBuffer {
    void* data;
    std::size_t bytes;
};

QImage pageImage(int width, int height, QImage::Format format)
{
    // Small images (pages drawn at a fraction of their size) are left to malloc.
    constexpr std::size_t pooled = std::size_t(1) << 20;
    const qsizetype bytesPerLine = qsizetype(width) * 4;  // both formats used hold 32 bits a pixel
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
    const bool isPooled = bytes >= pooled;
    void* data = isPooled ? PageBuffers::instance().take(bytes) : std::malloc(bytes);
    // A page that does not fit in memory is a null image, said by its user, not by the toolkit.
    if (!data)
        return QImage();
    if (!isPooled)
        return QImage(static_cast<uchar*>(data), width, height, bytesPerLine, format, std::free, data);
    return QImage(
        static_cast<uchar*>(data), width, height, bytesPerLine, format,
        [](void* buffer) {
            const auto* b = static_cast<PageBuffer*>(buffer);
            PageBuffers::instance().give(b->data, b->bytes);
            delete b;
        },
        new PageBuffer{data, bytes});
}

const FontEntry& fontEntry(const QString& face, float size, bool bold, bool italic)
{
    return FontCache::instance().entry(face, size, bold, italic);
}

}  // namespace

QRectF inkRect(const DrawOp& op)
{
    const PlacedGlyphs placed = placedGlyphs(op);
    QRectF ink;
    if (!placed.bar.isNull())
        ink = QRectF(placed.bar.p1() - QPointF(0, 0.5), placed.bar.p2() + QPointF(0, 0.5));
    auto outline = op.shaped->outlines().begin();
    for (const QGlyphRun& run : placed.runs) {
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i, ++outline) {
            if (!outline->isEmpty())
                ink |= outline->translated(placed.origin + positions[i]);
        }
    }
    return ink;
}

bool hasMissingGlyph(const DrawOp& op)
{
    if (op.kind != DrawOp::Kind::Text && op.kind != DrawOp::Kind::Glyph)
        return false;
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : op.shaped->glyphs) {
        for (quint32 index : run.glyphIndexes()) {
            if (index == 0)
                return true;
            ++glyphs;
        }
    }
    // Blanks shape to real glyphs too, so an empty shaping of a non-empty text is a loss.
    return glyphs == 0 && op.text.size() > op.shaped->barPieces;
}

PlacedGlyphs placedGlyphs(const DrawOp& op)
{
    // From the layout's baseline to the cell's.
    const ShapedRun& s = *op.shaped;
    const float baseline = op.y + op.ascent;
    const QLineF bar = s.barPieces > 0 ? QLineF(op.x, baseline - s.barRise, op.x + s.barLength, baseline - s.barRise) : QLineF();
    return {s.glyphs, QPointF(op.x, op.y + float(op.ascent - s.lineAscent)), bar};
}

void DeviceContext::textOut(int x, int y, const QByteArray& codes)
{
    float pen = float(x);
    for (char c : codes) {
        const int code = static_cast<unsigned char>(c);
        DrawOp op = Canvas::textOp(DrawOp::Kind::Glyph, pen, float(y), QString(QChar(code)), style_);
        op.code = code;
        pen += op.w;
        canvas_.record(std::move(op));
    }
}

QSize DeviceContext::textExtent(const QByteArray& text) const
{
    const QString chars = QString::fromLatin1(text);
    return QSize(int(std::nearbyint(advance(style_, chars))), int(std::nearbyint(cellHeight(style_))));
}

Canvas::Canvas(int width, int height) : width_(width), height_(height), fontName_(face::body) {}

QFont Canvas::currentFont() const
{
    return fontEntry(fontName_, fontSize_, bold_, italic_).font;
}

const QFontMetricsF& Canvas::metrics() const
{
    return fontEntry(fontName_, fontSize_, bold_, italic_).metrics;
}

QString Canvas::family() const
{
    return FaceResolver::instance().family(fontName_);
}

float Canvas::textWidth(const QString& text) const
{
    return ShapedRunCache::instance().run(fontEntry(fontName_, fontSize_, bold_, italic_), text)->advance;
}

float Canvas::textHeight(const QString&) const
{
    return fontEntry(fontName_, fontSize_, bold_, italic_).height;
}

float Canvas::ascent() const
{
    return fontEntry(fontName_, fontSize_, bold_, italic_).ascent;
}

float Canvas::inkTop(const QString& text) const
{
    return render::inkTop(styleOf(*this), text);
}

DrawOp Canvas::textOp(DrawOp::Kind kind, float x, float y, const QString& text, const Style& style)
{
    DrawOp op;
    op.kind = kind;
    op.x = x;
    op.y = y;
    op.text = text;
    op.unicode = unicodeText(style.face, text);
    op.face = style.face;
    op.size = style.size;
    op.bold = style.bold;
    op.italic = style.italic;
    op.color = style.colour;
    shapeRun(op);
    return op;
}

void shapeRun(DrawOp& op)
{
    const FontEntry& font = fontEntry(op.face, op.size, op.bold, op.italic);
    op.family = font.family;
    op.shaped = ShapedRunCache::instance().run(font, op.text);
    op.w = op.shaped->advance;
    op.h = font.height;
    op.ascent = font.ascent;
}

void Canvas::print(const QString& text)
{
    print(styleOf(*this), text);
}

void Canvas::print(const Style& style, const QString& text)
{
    if (text.isEmpty())
        return;
    DrawOp op = textOp(DrawOp::Kind::Text, currentX_, currentY_, text, style);
    currentX_ += op.w;
    record(std::move(op));
}

void Canvas::record(DrawOp op)
{
    model_.record(std::move(op));
    drawWaiting();
}

void Canvas::drawWaiting()
{
    if (!model_.idle())
        return;
    for (const DrawOp* op : model_.takeWaiting())
        ops_.push_back(*op);
}

void Canvas::redraw()
{
    ops_.clear();
    for (const DrawOp* op : model_.drawn())
        ops_.push_back(*op);
}

std::unique_ptr<Node> Canvas::measure(const std::function<void()>& write)
{
    const QString name = fontName_;
    const float size = fontSize_;
    const bool bold = bold_;
    const bool italic = italic_;
    const QColor fore = foreColor_;
    const float x = currentX_, y = currentY_, endX = lineEndX_, endY = lineEndY_;
    std::unique_ptr<Node> built = model_.measure(write);
    fontName_ = name;
    fontSize_ = size;
    bold_ = bold;
    italic_ = italic;
    foreColor_ = fore;
    currentX_ = x;
    currentY_ = y;
    lineEndX_ = endX;
    lineEndY_ = endY;
    return built;
}

void Canvas::line(int flags, float x1, float y1, float x2, float y2, const QColor& colour)
{
    if (!(flags & FirstPointGiven)) {
        x1 = lineEndX_;
        y1 = lineEndY_;
    }
    if (flags & SecondIsOffset) {
        x2 += x1;
        y2 += y1;
    }
    DrawOp op;
    op.kind = (flags & BoxOutline) ? DrawOp::Kind::Box : DrawOp::Kind::Line;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = (flags & ColourGiven) ? colour : foreColor_;
    record(op);
    lineEndX_ = x2;
    lineEndY_ = y2;
}

void Canvas::circle(int flags, float x, float y, float radius, const QColor& colour)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Circle;
    op.x = x;
    op.y = y;
    op.r = radius;
    op.color = (flags & ColourGiven) ? colour : foreColor_;
    record(op);
}

void Canvas::cls()
{
    ops_.clear();
    model_.clear();
    // The pen goes home: print position and the point a continued line starts from.
    currentX_ = 0;
    currentY_ = 0;
    lineEndX_ = 0;
    lineEndY_ = 0;
}

void Canvas::moveDrawing(float dx)
{
    model_.move(dx, 0);
    for (DrawOp& op : ops_) {
        op.x += dx;
        op.x2 += dx;
    }
}

void paintOp(QPainter& painter, const DrawOp& op)
{
    // One surface pixel wide, but never thinner than one device pixel.
    const bool shrinking = painter.deviceTransform().m22() < 1.0;
    switch (op.kind) {
    case DrawOp::Kind::Text:
    case DrawOp::Kind::Glyph: {
        const PlacedGlyphs placed = placedGlyphs(op);
        if (!placed.bar.isNull()) {
            QPen pen(op.color, shrinking ? 0.0 : 1.0);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.drawLine(placed.bar);
        }
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(op.color);
        for (const QGlyphRun& run : placed.runs)
            drawGlyphRun(painter, placed.origin, run, op.color);
        break;
    }
    case DrawOp::Kind::Line:
    case DrawOp::Kind::Box: {
        QPen pen(op.color, shrinking ? 0.0 : 1.0);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Centred on the pixel row and column the line covers.
        const QPointF a(op.x + 0.5, op.y + 0.5);
        const QPointF b(op.x2 + 0.5, op.y2 + 0.5);
        if (op.kind == DrawOp::Kind::Line)
            painter.drawLine(a, b);
        else
            painter.drawRect(QRectF(a, b).normalized());
        break;
    }
    case DrawOp::Kind::Circle:
        painter.setPen(QPen(op.color, shrinking ? 0.0 : 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawEllipse(QPointF(op.x + 0.5, op.y + 0.5), op.r, op.r);
        break;
    }
}

QImage Canvas::toImage(qreal scale, qreal devicePixelRatio) const
{
    const qreal k = scale * devicePixelRatio;
    // An opaque page needs no alpha channel: cheaper to draw on, to show and to encode.
    const QImage::Format format = backColor_.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    QImage image = pageImage(int(std::ceil(width_ * k)), int(std::ceil(height_ * k)), format);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(devicePixelRatio);
    // The background once, over the whole image: the page's last device pixels may be partly outside it.
    image.fill(backColor_);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(0, 0, width_, height_));
    for (const DrawOp& op : ops_)
        paintOp(painter, op);
    return image;
}

}  // namespace render

#include "render/canvas.h"

#include "render/faces.h"
#include "render/unicodetext.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

namespace render {

namespace {

// Measuring happens on a 96-dpi device, so a point is exactly 96/72 surface pixels.
const QImage& measureDevice()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        return img;
    }();
    return device;
}

struct FontEntry {
    QFont font;
    QFontMetricsF metrics;
    float ascent;
    float height;  // ascent + descent
};

const FontEntry& fontEntry(const QString& face, float size, bool bold, bool italic)
{
    static QHash<QString, FontEntry*> cache;
    // Keyed by the serving family too, so hiding a face (tests do) never returns a stale font.
    const QString key = face + u'|' + FaceResolver::instance().family(face) + u'|' + QString::number(size, 'g', 9)
                        + (bold ? u'b' : u'-') + (italic ? u'i' : u'-');
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return **it;
    QFont font = FaceResolver::instance().font(face, size, bold, italic);
    const QFontMetricsF metrics(font, &measureDevice());
    double ascent = metrics.ascent();
    double height = metrics.ascent() + metrics.descent();
    if (const auto cell = FaceResolver::instance().standInCell(face)) {
        // The size the glyphs are actually drawn at: the engine rounds it to whole pixels.
        const double em = QRawFont::fromFont(QFont(font, &measureDevice())).pixelSize();
        ascent = cell->ascent * em;
        height = (cell->ascent + cell->descent) * em;
    } else if (const auto baseline = FaceResolver::instance().standInBaseline(face)) {
        // The glyphs move onto the shared baseline; the cell keeps the family's own height.
        ascent = *baseline * double(size) * 96.0 / 72.0;
    }
    auto* entry = new FontEntry{font, metrics, float(ascent), float(height)};
    cache.insert(key, entry);
    return *entry;
}

std::shared_ptr<const DrawOp::Shaped> shape(const DrawOp& op)
{
    auto shaped = std::make_shared<DrawOp::Shaped>();
    QTextLayout layout(op.text, op.font, &measureDevice());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    shaped->runs = layout.glyphRuns();
    shaped->dy = float(op.ascent - line.ascent());
    return shaped;
}

const DrawOp::Shaped& shapedOf(const DrawOp& op)
{
    if (!op.shaped)
        op.shaped = shape(op);
    return *op.shaped;
}

}  // namespace

bool hasMissingGlyph(const DrawOp& op)
{
    if (op.kind != DrawOp::Kind::Text && op.kind != DrawOp::Kind::Glyph)
        return false;
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : shapedOf(op).runs) {
        for (quint32 index : run.glyphIndexes()) {
            if (index == 0)
                return true;
            ++glyphs;
        }
    }
    // Blanks shape to real glyphs too, so an empty shaping of a non-empty text is a loss.
    return glyphs == 0 && !op.text.isEmpty();
}

void DeviceContext::textOut(int x, int y, const QByteArray& codes)
{
    float pen = float(x);
    for (char c : codes) {
        const int code = static_cast<unsigned char>(c);
        DrawOp op = canvas_.textOp(DrawOp::Kind::Glyph, pen, float(y), QString(QChar(code)));
        op.code = code;
        pen += op.w;
        canvas_.ops_.push_back(std::move(op));
    }
}

QSize DeviceContext::textExtent(const QByteArray& text) const
{
    const QString chars = QString::fromLatin1(text);
    return QSize(int(std::nearbyint(canvas_.textWidth(chars))), int(std::nearbyint(canvas_.textHeight(chars))));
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
    return float(metrics().horizontalAdvance(text));
}

float Canvas::textHeight(const QString&) const
{
    return fontEntry(fontName_, fontSize_, bold_, italic_).height;
}

float Canvas::ascent() const
{
    return fontEntry(fontName_, fontSize_, bold_, italic_).ascent;
}

DrawOp Canvas::textOp(DrawOp::Kind kind, float x, float y, const QString& text) const
{
    DrawOp op;
    op.kind = kind;
    op.x = x;
    op.y = y;
    op.text = text;
    op.unicode = unicodeText(fontName_, text);
    op.face = fontName_;
    op.family = family();
    op.size = fontSize_;
    op.bold = bold_;
    op.italic = italic_;
    op.color = foreColor_;
    op.w = textWidth(text);
    op.h = textHeight(text);
    op.ascent = ascent();
    op.font = currentFont();
    return op;
}

void Canvas::print(const QString& text)
{
    if (text.isEmpty())
        return;
    DrawOp op = textOp(DrawOp::Kind::Text, currentX_, currentY_, text);
    currentX_ += op.w;
    ops_.push_back(std::move(op));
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
    ops_.push_back(op);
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
    ops_.push_back(op);
}

void Canvas::cls()
{
    ops_.clear();
    // The pen goes home: print position and the point a continued line starts from.
    currentX_ = 0;
    currentY_ = 0;
    lineEndX_ = 0;
    lineEndY_ = 0;
}

void Canvas::replay(QPainter& painter) const
{
    painter.save();
    painter.setClipRect(QRectF(0, 0, width_, height_));
    painter.fillRect(QRectF(0, 0, width_, height_), backColor_);
    // One surface pixel wide, but never thinner than one device pixel.
    const bool shrinking = painter.deviceTransform().m22() < 1.0;
    for (const DrawOp& op : ops_) {
        switch (op.kind) {
        case DrawOp::Kind::Text:
        case DrawOp::Kind::Glyph: {
            const DrawOp::Shaped& shaped = shapedOf(op);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(op.color);
            for (const QGlyphRun& run : shaped.runs)
                painter.drawGlyphRun(QPointF(op.x, op.y + shaped.dy), run);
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
    painter.restore();
}

QImage Canvas::toImage(qreal scale, qreal devicePixelRatio) const
{
    const qreal k = scale * devicePixelRatio;
    QImage image(int(std::ceil(width_ * k)), int(std::ceil(height_ * k)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(backColor_);
    QPainter painter(&image);
    painter.scale(scale, scale);
    replay(painter);
    return image;
}

}  // namespace render

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/displaylist.h"
#include "render/formulamodel.h"
#include "render/style.h"

#include <QByteArray>
#include <QColor>
#include <QFontMetricsF>
#include <QLineF>
#include <QPointF>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QPainter;

namespace render {

class Canvas;

// The device-context path: single-byte codes drawn unchanged in the face of the style it draws in.
class DeviceContext {
public:
    DeviceContext(Canvas& canvas, const Style& style) : canvas_(canvas), style_(style) {}
    // Draws each byte as the character of that code with its cell's top-left at (x, y).
    void textOut(int x, int y, const QByteArray& codes);
    // Whole-pixel width and height of the bytes read as characters of that code.
    QSize textExtent(const QByteArray& text) const;

private:
    Canvas& canvas_;
    const Style style_;
};

// The page surface: a picture with a pen, font state and a persistent drawing,
// kept as a display list that can be replayed onto any painter.
class Canvas {
public:
    // Line flag bits.
    static constexpr int ColourGiven = 2;
    static constexpr int FirstPointGiven = 4;
    static constexpr int SecondIsOffset = 8;
    static constexpr int BoxOutline = 32;

    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    void setHeight(int h) { height_ = h; }

    QString fontName() const { return fontName_; }
    void setFontName(const QString& name) { fontName_ = name; }
    float fontSize() const { return fontSize_; }
    void setFontSize(float points) { fontSize_ = points; }
    bool fontBold() const { return bold_; }
    void setFontBold(bool on) { bold_ = on; }
    bool fontItalic() const { return italic_; }
    void setFontItalic(bool on) { italic_ = on; }

    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& c) { foreColor_ = c; }
    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& c) { backColor_ = c; }

    float currentX() const { return currentX_; }
    void setCurrentX(float x) { currentX_ = x; }
    float currentY() const { return currentY_; }
    void setCurrentY(float y) { currentY_ = y; }

    // Draws the text in the style with its cell's top-left at the print position and advances
    // currentX; the surface's own font and pen stay as they are.
    void print(const Style& style, const QString& text);
    // The same in the surface's style.
    void print(const QString& text);
    float textWidth(const QString& text) const;
    // Ascent + descent of the cell; a stand-in may keep its original's cell (FaceRow).
    float textHeight(const QString& text) const;
    // Depth of the baseline below the cell top in the current face and size.
    float ascent() const;
    // The top of the text's glyph boxes from the baseline (negative above it), as the toolkit's
    // tight bounding rectangle has it, without loading the toolkit's engine for this size.
    float inkTop(const QString& text) const;

    void line(int flags, float x1, float y1, float x2, float y2, const QColor& colour = {});
    void circle(int flags, float x, float y, float radius, const QColor& colour = {});
    void cls();
    // Moves everything drawn, and its model, dx to the right: a page written in a frame of its
    // own placed on a wider surface.
    void moveDrawing(float dx);

    DeviceContext hdc(const Style& style) { return DeviceContext(*this, style); }

    // What is drawn: the marks of every construct that is complete, in the order they were made.
    const DisplayList& displayList() const { return ops_; }
    // The page's formula model: every mark enters it first and is drawn from it.
    Model& model() { return model_; }
    const Model& model() const { return model_; }
    // Draws the page again from its model, after a setting step moved what was drawn.
    void redraw();
    // What write would record, built apart and drawn nowhere; the pen, line end and font state
    // stay as they are.
    std::unique_ptr<Node> measure(const std::function<void()>& write);
    // The family that serves the current face.
    QString family() const;
    // The serving family's own metrics of the current face, size, weight and slant at
    // 96 dots per inch; the text cell is textHeight() and ascent(). Asking them loads a font
    // engine for the size, and fontconfig's answer for it.
    const QFontMetricsF& metrics() const;
    QFont currentFont() const;

    // The page as an image of scale times the surface size: the background, then the display list.
    // A null image where memory for it cannot be had.
    QImage toImage(qreal scale = 1.0, qreal devicePixelRatio = 1.0) const;

private:
    friend class DeviceContext;
    friend class NodeScope;
    static DrawOp textOp(DrawOp::Kind kind, float x, float y, const QString& text, const Style& style);
    void record(DrawOp op);
    // Draws what the model holds ready, once no construct is open.
    void drawWaiting();

    int width_;
    int height_;
    QString fontName_;
    float fontSize_ = 9.0f;
    bool bold_ = false;
    bool italic_ = false;
    QColor foreColor_ = Qt::black;
    QColor backColor_ = Qt::white;
    float currentX_ = 0;
    float currentY_ = 0;
    float lineEndX_ = 0;
    float lineEndY_ = 0;
    DisplayList ops_;
    // A copy of a surface is a picture to replay: it keeps the drawing, and starts a model of its own.
    struct OwnModel : Model {
        OwnModel() = default;
        OwnModel(const OwnModel&) : Model() {}
        OwnModel& operator=(const OwnModel&)
        {
            clear();
            return *this;
        }
        OwnModel(OwnModel&&) = default;
        OwnModel& operator=(OwnModel&&) = default;
    };
    OwnModel model_;
};

// Paints one recorded operation onto a painter that maps surface pixels; toImage() paints each in turn.
void paintOp(QPainter& painter, const DrawOp& op);

// Measures a run again in its own face, size, weight and slant: the serving family, its glyphs, its
// advance and its cell. What changes a run's text or style after it was made calls this.
void shapeRun(DrawOp& op);

// The ink of a text run or glyph on the surface, as its font's outlines bound it.
QRectF inkRect(const DrawOp& op);

// True when some character of a text or glyph has no glyph in any font (it would show as a box).
bool hasMissingGlyph(const DrawOp& op);

// What a text or glyph operation draws: its glyph runs, positioned relative to origin in
// surface pixels. Every output (replay, PDF) draws these, so all show the same glyphs in the same places.
struct PlacedGlyphs {
    const QList<QGlyphRun>& runs;
    QPointF origin;
    QLineF bar;  // a bar of box pieces at the run's start, drawn as a line one surface pixel wide; null if none
};
PlacedGlyphs placedGlyphs(const DrawOp& op);

}  // namespace render

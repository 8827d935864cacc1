// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "pages/catalogue.h"
#include "render/canvas.h"
#include "render/faces.h"
#include "support/display_list.h"
#include "support/hidden_face.h"
#include "support/page_fixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

using render::DrawOp;

namespace {

const QChar barPiece(0x2500);

// Pages are checked at twice the surface size; ink is a device pixel at least half covered.
constexpr int scale = 2;

// A text run that begins a bar built of box-drawing pieces.
bool isBarRun(const DrawOp& op)
{
    return testsupport::isPrinted(op) && op.text.startsWith(barPiece);
}

bool isHorizontalLine(const DrawOp& op)
{
    return op.kind == DrawOp::Kind::Line && op.y == op.y2 && op.x != op.x2;
}

// The width of the leading run of bar pieces, as the surface measures it in the run's font.
float barWidth(const DrawOp& op)
{
    render::Canvas probe(10, 10);
    probe.setFontName(op.face);
    probe.setFontSize(op.size);
    probe.setFontBold(op.bold);
    probe.setFontItalic(op.italic);
    qsizetype n = 0;
    while (n < op.text.size() && op.text[n] == barPiece)
        ++n;
    return probe.textWidth(op.text.left(n));
}

// The ink of one op inside a region of the surface, at the check scale.
QImage inkOf(const DrawOp& op, const QRect& region)
{
    QImage img(region.size() * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    painter.scale(scale, scale);
    painter.translate(-region.topLeft());
    render::paintOp(painter, op);
    return img;
}

bool inked(const QImage& img, int x, int y)
{
    return qAlpha(img.pixel(x, y)) >= 128;
}

// A bar's ink in device pixels of the check scale: columns [x0, x1), rows [y0, y1).
struct Bar {
    int x0, x1, y0, y1;
    QString what;
    bool ofPieces;
};

std::optional<Bar> barOf(const DrawOp& op)
{
    const float left = std::min(op.x, op.x2);
    const float right = isHorizontalLine(op) ? std::max(op.x, op.x2) + 1 : op.x + barWidth(op);
    const float bottom = isHorizontalLine(op) ? op.y + 1 : op.y + op.h;
    const QRect region(int(left) - 2, int(op.y) - 2, int(right - left) + 4, int(bottom - op.y) + 4);
    const QImage img = inkOf(op, region);
    const int c0 = std::max(0, int((left - float(region.left())) * scale));
    const int c1 = std::min(img.width(), int((right - float(region.left())) * scale));
    Bar bar{img.width(), 0, img.height(), 0, isHorizontalLine(op) ? QStringLiteral("line") : op.text, isBarRun(op)};
    for (int y = 0; y < img.height(); ++y) {
        for (int x = c0; x < c1; ++x) {
            if (inked(img, x, y)) {
                bar.x0 = std::min(bar.x0, x);
                bar.x1 = std::max(bar.x1, x + 1);
                bar.y0 = std::min(bar.y0, y);
                bar.y1 = std::max(bar.y1, y + 1);
            }
        }
    }
    if (bar.x1 <= bar.x0)
        return std::nullopt;
    const int dx = region.left() * scale;
    const int dy = region.top() * scale;
    return Bar{bar.x0 + dx, bar.x1 + dx, bar.y0 + dy, bar.y1 + dy, bar.what, bar.ofPieces};
}

// Bars of the page; runs of pieces that meet on one row are one bar.
std::vector<Bar> barsOf(const render::DisplayList& ops)
{
    std::vector<Bar> bars;
    for (const DrawOp& op : ops) {
        if (!isHorizontalLine(op) && !isBarRun(op))
            continue;
        const std::optional<Bar> b = barOf(op);
        if (!b)
            continue;
        auto joined = std::find_if(bars.begin(), bars.end(), [&](const Bar& o) {
            return o.y0 == b->y0 && o.y1 == b->y1 && b->x0 <= o.x1 + scale && o.x0 <= b->x1 + scale;
        });
        if (joined == bars.end()) {
            bars.push_back(*b);
        } else {
            joined->x0 = std::min(joined->x0, b->x0);
            joined->x1 = std::max(joined->x1, b->x1);
        }
    }
    return bars;
}

// Overlaps that constructs make on purpose: a radical sign joins the overbar that starts at its end.
bool joins(const DrawOp& op, const Bar& bar)
{
    const bool radical = op.face == render::face::symbol && op.text == QString(QChar(214));
    const float start = float(bar.x0) / scale;
    return radical && start >= op.x && start <= op.x + op.w + 2;
}

// Device pixels of an op's ink within one surface pixel above and below a bar.
int inkAround(const DrawOp& op, const Bar& bar)
{
    const QRect band(bar.x0 / scale, bar.y0 / scale - 1, (bar.x1 - bar.x0) / scale + 2, (bar.y1 - bar.y0) / scale + 3);
    const QRectF cell(op.x - op.h, op.y - op.h, op.w + 2 * op.h, 3 * op.h);
    if (!cell.intersects(band))
        return 0;
    const QImage img = inkOf(op, band);
    const int ox = bar.x0 - band.left() * scale;
    const int oy = bar.y0 - band.top() * scale;
    int n = 0;
    for (int y = std::max(0, oy - scale); y < std::min(img.height(), oy + (bar.y1 - bar.y0) + scale); ++y) {
        for (int x = ox; x < std::min(img.width(), ox + (bar.x1 - bar.x0)); ++x)
            n += inked(img, x, y);
    }
    return n;
}

struct Collision {
    QString page;
    int bar;  // index among the page's bars
    QString barText;
    QPoint at;  // the bar's left end, in surface pixels
    QString mark;
    int pixels;
};

std::vector<Collision> collisionsOn(const QString& page, const render::DisplayList& ops)
{
    std::vector<Collision> out;
    const std::vector<Bar> bars = barsOf(ops);
    for (size_t i = 0; i < bars.size(); ++i) {
        for (const DrawOp& op : ops) {
            if (!testsupport::isPrinted(op) || isBarRun(op) || joins(op, bars[i]))
                continue;
            if (const int n = inkAround(op, bars[i]))
                out.push_back({page, int(i), bars[i].what, QPoint(bars[i].x0, bars[i].y0) / scale, op.text, n});
        }
    }
    return out;
}

// An op's ink box in device pixels of the check scale, if it prints anything.
std::optional<QRect> inkBox(const DrawOp& op)
{
    const QRect region = testsupport::isPrinted(op)
                             ? QRect(int(op.x - op.h) - 2, int(op.y - op.h) - 2, int(op.w + 2 * op.h) + 4, int(3 * op.h) + 4)
                             : QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2)).normalized().toAlignedRect().adjusted(-2, -2, 2, 2);
    const QImage img = inkOf(op, region);
    QRect box;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (inked(img, x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    if (box.isEmpty())
        return std::nullopt;
    return box.translated(region.topLeft() * scale);
}

// How far a bar reaches past the content it stands between, in device pixels: the numerator and
// denominator are the marks whose ink ends or begins within a few pixels above or below the bar
// and is centred over it.
struct Reach {
    int left, right;
};

// The ink boxes of the marks that can stand over or under a bar: everything but bar pieces.
std::vector<std::pair<const DrawOp*, QRect>> contentInk(const render::DisplayList& ops)
{
    std::vector<std::pair<const DrawOp*, QRect>> out;
    for (const DrawOp& op : ops) {
        if (testsupport::isPrinted(op) ? isBarRun(op) : op.kind != DrawOp::Kind::Line)
            continue;
        if (const std::optional<QRect> box = inkBox(op))
            out.emplace_back(&op, *box);
    }
    return out;
}

std::optional<Reach> reachOf(const Bar& bar, const std::vector<std::pair<const DrawOp*, QRect>>& content)
{
    constexpr int nearby = 10 * scale;
    int x0 = bar.x1;
    int x1 = bar.x0;
    for (const auto& [op, box] : content) {
        if (joins(*op, bar) || box.center().x() < bar.x0 || box.center().x() >= bar.x1)
            continue;
        const bool above = box.bottom() < bar.y0 && box.bottom() >= bar.y0 - nearby;
        const bool below = box.top() >= bar.y1 && box.top() < bar.y1 + nearby;
        if (above || below) {
            x0 = std::min(x0, box.left());
            x1 = std::max(x1, box.right() + 1);
        }
    }
    if (x1 <= x0)
        return std::nullopt;
    return Reach{x0 - bar.x0, bar.x1 - x1};
}

class ClearSpace : public testsupport::PageTest {};

// Pages as served here and with the bold Times fallback of the italic variables.
TEST_F(ClearSpace, NoMarkInksTheRowAboveOrBelowABar)
{
    for (bool withoutBookman : {false, true}) {
        std::optional<testsupport::WithoutFace> hidden;
        if (withoutBookman)
            hidden.emplace(render::face::bookman, std::initializer_list<render::Context*>{&surfaces.screen.draw, &surfaces.paper.draw});
        for (bool onPaper : {false, true}) {
            int bars = 0;
            int inkedBars = 0;
            for (const pages::PageEntry& page : pages::catalogue()) {
                const render::DisplayList ops = drawPage(page.number, onPaper).displayList();
                bars += int(barsOf(ops).size());
                int last = -1;
                for (const Collision& c : collisionsOn(page.number, ops)) {
                    inkedBars += c.bar != last;
                    last = c.bar;
                    ADD_FAILURE() << (withoutBookman ? "without Bookman, " : "") << (onPaper ? "paper " : "screen ")
                                  << c.page.toStdString() << ": \"" << c.mark.toStdString() << "\" inks " << c.pixels
                                  << " px at the bar \"" << c.barText.left(8).toStdString() << "\" at " << c.at.x() << ","
                                  << c.at.y();
                }
            }
            const std::string surface = std::string(withoutBookman ? "fallback " : "") + (onPaper ? "paper" : "screen");
            ::testing::Test::RecordProperty(surface + " bars", bars);
            ::testing::Test::RecordProperty(surface + " bars with foreign ink", inkedBars);
        }
    }
}

// Bars built of pieces cover the wider of numerator and denominator with 0 to 7 px each side, in
// the faces served here: a bar keeps its listed pieces while the spacing by intent sets its parts
// tighter, and the narrower letters of the fallback leave hand-built bars longer.
// Constructs draw their bars as lines of the listed lengths, which place what follows them.
TEST_F(ClearSpace, BarsOfPiecesCoverTheirContentWithAFewPixelsEachSide)
{
    for (bool onPaper : {false, true}) {
        for (const pages::PageEntry& page : pages::catalogue()) {
            const render::DisplayList ops = drawPage(page.number, onPaper).displayList();
            const auto content = contentInk(ops);
            for (const Bar& bar : barsOf(ops)) {
                const std::optional<Reach> reach = bar.ofPieces ? reachOf(bar, content) : std::nullopt;
                if (!reach)
                    continue;
                const bool fits = std::min(reach->left, reach->right) >= 0 && std::max(reach->left, reach->right) <= 7 * scale;
                EXPECT_TRUE(fits) << (onPaper ? "paper " : "screen ") << page.number.toStdString() << ": the bar \""
                                  << bar.what.left(8).toStdString() << "\" at " << bar.x0 / scale << "," << bar.y0 / scale
                                  << " reaches " << float(reach->left) / scale << " px left and " << float(reach->right) / scale
                                  << " px right of its content";
            }
        }
    }
}

}  // namespace

namespace {

// The first and last inked column of each row of one op's ink in a region, -1 in empty rows.
struct RowInk {
    std::vector<int> first, last;
};

RowInk rowInk(const DrawOp& op, const QRect& region)
{
    const QImage img = inkOf(op, region);
    RowInk ink{std::vector<int>(size_t(img.height()), -1), std::vector<int>(size_t(img.height()), -1)};
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (inked(img, x, y)) {
                if (ink.first[size_t(y)] < 0)
                    ink.first[size_t(y)] = x;
                ink.last[size_t(y)] = x;
            }
        }
    }
    return ink;
}

// Where an op may put ink: its cell, widened by half its height each way.
QRectF reachOf(const DrawOp& op)
{
    return QRectF(op.x - op.h / 2, op.y - op.h / 2, op.w + op.h, 2 * op.h);
}

// The fewest clear device pixels between an italic run's ink and the ink of the upright run after
// it, over rows one device pixel apart at most; none where no such rows hold ink of both.
std::optional<int> clearBetween(const DrawOp& italic, const DrawOp& upright)
{
    const QRect region = (reachOf(italic) | reachOf(upright)).toAlignedRect();
    const RowInk a = rowInk(italic, region);
    const RowInk b = rowInk(upright, region);
    const int rows = int(a.first.size());
    std::optional<int> clear;
    for (int y = 0; y < rows; ++y) {
        if (b.first[size_t(y)] < 0)
            continue;
        for (int ya = std::max(0, y - 1); ya <= std::min(rows - 1, y + 1); ++ya) {
            if (a.last[size_t(ya)] >= 0)
                clear = std::min(clear.value_or(INT_MAX), b.first[size_t(y)] - a.last[size_t(ya)] - 1);
        }
    }
    return clear;
}

// Pairs left nearer than a pixel: the hook of f reaches further over the next mark than the 2 px an
// italic correction may step, and the subscript of S_max tucks under the curve of its letter.
struct Pair {
    const char* page;
    const char* italic;
    const char* upright;
};
const Pair nearOnPurpose[] = {{"1.12", "f", "は"}, {"1.15", "S", "max"}};

bool nearOnPurposeOn(const QString& page, const DrawOp& italic, const DrawOp& upright)
{
    return std::any_of(std::begin(nearOnPurpose), std::end(nearOnPurpose), [&](const Pair& p) {
        return page == QLatin1String(p.page) && italic.text == QString::fromUtf8(p.italic) && upright.text == QString::fromUtf8(p.upright);
    });
}

// Every printed run in drawing order with the one before it, where an italic run is followed by an
// upright one that reads after it.
std::vector<std::pair<const DrawOp*, const DrawOp*>> italicThenUpright(const render::DisplayList& ops)
{
    std::vector<std::pair<const DrawOp*, const DrawOp*>> pairs;
    const DrawOp* before = nullptr;
    for (const DrawOp& op : ops) {
        if (!testsupport::isPrinted(op) || op.text.trimmed().isEmpty())
            continue;
        if (before && before->italic && !op.italic && render::inkRect(op).left() >= render::inkRect(*before).left())
            pairs.emplace_back(before, &op);
        before = &op;
    }
    return pairs;
}

// Scripts, single letters and the markup interpreters leave a pixel between an italic run and the
// upright mark after it: body text, signs, brackets, superscript digits.
TEST_F(ClearSpace, ItalicRunsKeepAPixelClearOfTheUprightRunAfterThem)
{
    int collisions = 0;
    for (bool onPaper : {false, true}) {
        for (const pages::PageEntry& page : pages::catalogue()) {
            const render::DisplayList ops = drawPage(page.number, onPaper).displayList();
            for (const auto& [italic, upright] : italicThenUpright(ops)) {
                const std::optional<int> clear = clearBetween(*italic, *upright);
                if (!clear || *clear >= scale || nearOnPurposeOn(page.number, *italic, *upright))
                    continue;
                ++collisions;
                ADD_FAILURE() << (onPaper ? "paper " : "screen ") << page.number.toStdString() << ": \""
                              << italic->text.toStdString() << "\" and \"" << upright->text.toStdString() << "\" at "
                              << upright->x << "," << upright->y << ": " << *clear << " device px clear at " << scale << "x";
            }
        }
    }
    ::testing::Test::RecordProperty("italic runs nearer than a pixel to the upright run after them", collisions);
}

}  // namespace

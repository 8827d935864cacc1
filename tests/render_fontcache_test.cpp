// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/canvas.h"
#include "render/faces.h"
#include "render/fontcache.h"
#include "render/shapedruns.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>

namespace {

std::atomic<int> fontconfigMatches{0};

}  // namespace

// Counts the toolkit's questions to fontconfig: the program's own definition comes before the
// library's, which it then calls.
extern "C" FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result)
{
    using Match = FcPattern* (*)(FcConfig*, FcPattern*, FcResult*);
    static const auto real = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
    ++fontconfigMatches;
    return real(config, pattern, result);
}

namespace {

using render::Canvas;
namespace face = render::face;

struct FaceText {
    const QString& face;
    bool bold;
    bool italic;
    QString text;
};

// Every face with a text of its own, in the weights and slants the pages use.
const std::vector<FaceText>& faceTexts()
{
    static const std::vector<FaceText> table = {
        {face::body, false, false, QStringLiteral("[問題 1.8]　p. 13.")},
        {face::body, true, false, QStringLiteral("Ab 12")},
        {face::body, false, true, QStringLiteral("ω")},
        {face::gothic, false, false, QString(QChar(0xFF0C))},
        {face::symbol, false, false, QString(QChar(229))},
        {face::symbol, false, true, QStringLiteral("p")},
        {face::bookman, false, true, QStringLiteral("x")},
        {face::bookman, true, true, QStringLiteral("v")},
        {face::times, true, true, QStringLiteral("x")},
        {face::century, true, true, QStringLiteral("v")},
        {face::courier, false, false, QStringLiteral("sin ")},
    };
    return table;
}

void setFont(Canvas& canvas, const FaceText& f, float size)
{
    canvas.setFontName(f.face);
    canvas.setFontSize(size);
    canvas.setFontBold(f.bold);
    canvas.setFontItalic(f.italic);
}

// Measures, checks the figures' ink and draws the text, at two pixel ratios; a bar in the face that has
// its pieces.
void useFont(Canvas& canvas, const FaceText& f, float size)
{
    setFont(canvas, f, size);
    canvas.textWidth(f.text);
    canvas.textHeight(f.text);
    canvas.inkTop(QStringLiteral("0123456789"));
    canvas.cls();
    canvas.setCurrentX(10);
    canvas.setCurrentY(10);
    canvas.print(f.text);
    if (f.face == face::body)
        canvas.print(QString(3, QChar(0x2500)));
    for (qreal ratio : {1.0, 2.0})
        EXPECT_FALSE(canvas.toImage(1, ratio).isNull());
}

TEST(FontCache, AFaceAtAnotherSizeAsksFontconfigNothing)
{
    render::FaceResolver::instance().reload();
    Canvas canvas(300, 120);
    canvas.setBackColor(Qt::white);
    canvas.setForeColor(Qt::black);
    for (const FaceText& f : faceTexts())
        useFont(canvas, f, 11.25f);
    // Pixel sizes that no other test of this program loads: the toolkit keeps its engines.
    const int before = fontconfigMatches;
    for (float size : {13.5f, 18.0f, 21.75f, 27.0f}) {
        for (const FaceText& f : faceTexts()) {
            SCOPED_TRACE(f.face.toStdString() + " " + std::to_string(size));
            useFont(canvas, f, size);
        }
    }
    EXPECT_EQ(fontconfigMatches - before, 0);
    // The count is live: the toolkit's own font at a new size asks.
    const QFontMetricsF fresh(render::FaceResolver::instance().font(face::body, 31.5f, false, false),
                              &render::measureDevice());
    EXPECT_GT(fresh.ascent(), 0);
    EXPECT_GT(fontconfigMatches - before, 0);
}

// A text that the face lacks a character of (Symbol has no box pieces) falls back to other families
// as the toolkit's font does.
TEST(FontCache, EverySizeMeasuresAsTheToolkitsOwnFontOfThatSize)
{
    render::FaceResolver::instance().reload();
    Canvas canvas(300, 120);
    // Pixel sizes 12.75, 16.5, 16.495 (whole after rounding to hundredths first), 17, 19.55, 34.
    for (float size : {9.5625f, 12.375f, 12.37125f, 12.75f, 14.6625f, 25.5f}) {
        for (const FaceText& f : faceTexts()) {
            SCOPED_TRACE(f.face.toStdString() + " " + std::to_string(size));
            setFont(canvas, f, size);
            const QFont font = render::FaceResolver::instance().font(f.face, size, f.bold, f.italic);
            const QFontMetricsF metrics(font, &render::measureDevice());
            const QRawFont toolkit = QRawFont::fromFont(QFont(font, &render::measureDevice()));
            const render::FontEntry& entry = render::FontCache::instance().entry(f.face, size, f.bold, f.italic);
            EXPECT_EQ(entry.raw.pixelSize(), toolkit.pixelSize());
            EXPECT_EQ(entry.raw.familyName(), toolkit.familyName());
            EXPECT_EQ(entry.raw.styleName(), toolkit.styleName());
            EXPECT_EQ(entry.raw.ascent(), metrics.ascent());
            EXPECT_EQ(entry.raw.descent(), metrics.descent());
            EXPECT_EQ(canvas.textWidth(f.text), float(metrics.horizontalAdvance(f.text)));
            const QString figures = QStringLiteral("0123456789");
            EXPECT_EQ(canvas.inkTop(figures), float(metrics.tightBoundingRect(figures).top()));
            const QString bar(4, QChar(0x2500));
            canvas.cls();
            canvas.print(bar + f.text);
            ASSERT_EQ(canvas.displayList().size(), 1u);
            const auto& shaped = *canvas.displayList().front().shaped;
            EXPECT_EQ(shaped.barPieces, 4);
            EXPECT_EQ(shaped.barLength, float(metrics.horizontalAdvance(bar)));
        }
    }
}

}  // namespace

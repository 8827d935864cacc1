// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/faces.h"
#include "render/fontcache.h"
#include "render/glyphoutline.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The glyph runs of a text in a face, shaped as the surface shapes them.
QGlyphRun shaped(const QString& text, const QString& face, float points, bool italic)
{
    QTextLayout layout(text, render::FaceResolver::instance().font(face, points, false, italic), &render::measureDevice());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns().first();
}

}  // namespace

TEST(GlyphOutline, IsTheSameAfterGlyphsOfItsFontWereDrawnAtAnySubPixelPosition)
{
    // Italic variables and body text, at the sizes the pages use most.
    struct Case {
        QString face;
        float points;
        bool italic;
    };
    const Case cases[] = {{render::face::bookman, 14.6625f, true}, {render::face::body, 12.75f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face.toStdString());
        const QGlyphRun run = shaped(QStringLiteral("fnux"), c.face, c.points, c.italic);
        const QRawFont font = run.rawFont();
        ASSERT_TRUE(font.isValid());
        std::vector<QRectF> fresh;
        for (quint32 glyph : run.glyphIndexes()) {
            fresh.push_back(render::glyphOutline(font, glyph).boundingRect());
            ASSERT_FALSE(fresh.back().isEmpty());
        }
        QImage image(200, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        int compared = 0;
        for (const qreal fraction : {0.25, 0.5, 0.75, 0.9, 0.0}) {
            // A glyph drawn anew (each text once per position), then every outline again.
            const QGlyphRun drawn = shaped(QStringLiteral("abcdefghijklmnopqrstuvwxyz").mid(compared / 4 % 26, 1), c.face, c.points, c.italic);
            QPainter painter(&image);
            painter.drawGlyphRun(QPointF(20 + compared + fraction, 30), drawn);
            painter.end();
            for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i, ++compared)
                EXPECT_EQ(render::glyphOutline(font, run.glyphIndexes()[i]).boundingRect(), fresh[size_t(i)])
                    << "glyph " << i << " after a glyph drawn at +" << fraction << " px";
        }
        EXPECT_EQ(compared, 5 * run.glyphIndexes().size());
    }
}

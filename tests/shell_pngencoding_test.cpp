// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/pngencoding.h"

#include <QImage>

#include <gtest/gtest.h>

#include <random>

namespace {

// A page-like image: paper with a few strokes, or noise that does not compress at all.
QImage image(int width, int height, QImage::Format format, bool noise)
{
    QImage out(width, height, format);
    out.fill(QColor(240, 240, 240));
    std::mt19937 random(unsigned(width * 7919 + height));
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (noise)
                row[x] = format == QImage::Format_RGB32 ? (random() | 0xff000000u) : qPremultiply(QRgb(random()));
            else if ((x + y) % 17 == 0)
                row[x] = qRgb(0, 0, 255);
        }
    }
    return out;
}

TEST(PngEncoding, EveryImageDecodesToItsOwnPixelsWithItsResolution)
{
    struct Case {
        int width;
        int height;
        QImage::Format format;
        bool noise;
    };
    // One row, a band's worth of rows and one more, many bands; output that outgrows its first
    // guess (noise); pages with an alpha channel.
    const Case cases[] = {
        {675, 1, QImage::Format_RGB32, false},     {675, 128, QImage::Format_RGB32, false},
        {675, 129, QImage::Format_RGB32, false},   {1350, 1444, QImage::Format_RGB32, false},
        {1, 3000, QImage::Format_RGB32, false},    {640, 700, QImage::Format_RGB32, true},
        {300, 400, QImage::Format_ARGB32_Premultiplied, false}, {300, 400, QImage::Format_ARGB32_Premultiplied, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.noise ? " noise" : "") << " format " << c.format);
        const QImage page = image(c.width, c.height, c.format, c.noise);
        QString error;
        const QByteArray png = shell::encodePng(page, 2.0, &error);
        ASSERT_FALSE(png.isEmpty()) << error.toStdString();
        const QImage decoded = QImage::fromData(png, "PNG");
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.hasAlphaChannel(), page.hasAlphaChannel());
        EXPECT_EQ(decoded.dotsPerMeterX(), 7559);  // 192 dots per inch
        const QImage::Format compared = page.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        EXPECT_EQ(decoded.convertToFormat(compared), page.convertToFormat(compared));
    }
}

}  // namespace

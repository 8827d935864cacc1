// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/pngencoding.h"

#include "shell/outputfile.h"

#include <QThread>

#include <png.h>

#include <cmath>
#include <csetjmp>

namespace shell {

namespace {

// Images wait for their encoding in memory; past this many bytes the oldest are written first.
constexpr qsizetype pendingBudget = qsizetype(512) << 20;

struct Sink {
    QByteArray bytes;
    QString error;
};

void append(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<Sink*>(png_get_io_ptr(png))->bytes.append(reinterpret_cast<const char*>(data), qsizetype(length));
}

void flush(png_structp) {}

void fail(png_structp png, png_const_charp message)
{
    static_cast<Sink*>(png_get_error_ptr(png))->error = QString::fromUtf8(message);
    png_longjmp(png, 1);
}

// Only C calls after setjmp, so that a failure unwinds nothing that needs destroying.
bool write(png_structp png, png_infop info, const QImage& image, png_uint_32 dotsPerMeter)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const bool alpha = image.hasAlphaChannel();
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, dotsPerMeter, dotsPerMeter, PNG_RESOLUTION_METER);
    // Pages are mostly flat paper: unfiltered rows at zlib's fastest level pack them about as
    // small as the default filters and level do, in a third of the time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    if (!alpha) {
        // Format_RGB32 holds 0xffRRGGBB words; the PNG takes R, G, B bytes.
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            png_set_bgr(png);
            png_set_filler(png, 0, PNG_FILLER_AFTER);
        } else {
            png_set_filler(png, 0, PNG_FILLER_BEFORE);
        }
    }
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, image.constScanLine(y));
    png_write_end(png, info);
    return true;
}

}  // namespace

QByteArray encodePng(QImage image, double scale, QString* error)
{
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_RGBA8888 : QImage::Format_RGB32);
    Sink sink;
    // Pages pack to a few percent of their pixels; growing past that is rare.
    sink.bytes.reserve(image.sizeInBytes() / 16);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, fail, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info) {
        png_set_write_fn(png, &sink, append, flush);
        // A surface pixel is 1/96 inch.
        written = write(png, info, image, png_uint_32(std::lround(96.0 * scale / 0.0254)));
    }
    png_destroy_write_struct(&png, &info);
    if (written)
        return sink.bytes;
    *error = sink.error.isEmpty() ? QStringLiteral("out of memory") : sink.error;
    return {};
}

PngQueue::~PngQueue()
{
    for (Pending& p : pending_)
        p.png.wait();
}

QString PngQueue::add(QImage image, double scale, const QString& path)
{
    const qsizetype bytes = image.sizeInBytes();
    while (!pending_.empty()
           && (pending_.size() >= std::size_t(QThread::idealThreadCount()) || pendingBytes_ + bytes > pendingBudget)) {
        if (QString failure = writeOldest(); !failure.isEmpty())
            return failure;
    }
    pendingBytes_ += bytes;
    pending_.push_back({path, bytes, std::async(std::launch::async, [image = std::move(image), scale] {
                            QString error;
                            QByteArray png = encodePng(image, scale, &error);
                            return std::pair(png, error);
                        })});
    return {};
}

QString PngQueue::finish()
{
    while (!pending_.empty()) {
        if (QString failure = writeOldest(); !failure.isEmpty())
            return failure;
    }
    return {};
}

QString PngQueue::writeOldest()
{
    Pending oldest = std::move(pending_.front());
    pending_.pop_front();
    pendingBytes_ -= oldest.bytes;
    const auto [png, error] = oldest.png.get();
    if (png.isEmpty())
        return QStringLiteral("cannot write \"%1\": the image could not be encoded: %2").arg(oldest.path, error);
    return OutputFile(oldest.path).write(png);
}

}  // namespace shell

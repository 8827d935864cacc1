// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/pngencoding.h"

#include "shell/outputfile.h"

#include <QThread>
#include <QtConcurrent>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace shell {

namespace {

// Rows a band of a page holds at least: enough that the few bytes each band's end costs the file
// and the compressor's fresh start at each band do not show.
constexpr int bandRows = 128;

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

// Rows first to last of the image as raw deflate data of PNG scanlines: each row unfiltered, RGB
// or RGBA bytes. A band that is not the last ends on a byte boundary, so the bands follow one
// another as one stream.
struct Band {
    int first;
    int last;
    QByteArray deflated;
    uLong adler = 1;
    uLong length = 0;  // of the scanlines
    bool ok = false;
};

void deflateBand(const QImage& image, Band& band, bool finalBand)
{
    z_stream z{};
    // Pages are mostly flat paper: unfiltered rows at zlib's fastest level pack them about as
    // small as the default filters and level do, in a third of the time.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    const bool alpha = image.hasAlphaChannel();
    const int width = image.width();
    QByteArray row(1 + qsizetype(width) * (alpha ? 4 : 3), '\0');  // filter byte 0: none
    // Pages pack to a few percent of their pixels; the output grows when one does not.
    band.deflated.resize(std::max<qsizetype>(4096, row.size() * (band.last - band.first + 1) / 16));
    z.next_out = reinterpret_cast<Bytef*>(band.deflated.data());
    z.avail_out = uInt(band.deflated.size());
    bool ok = true;
    for (int y = band.first; y <= band.last && ok; ++y) {
        auto* out = reinterpret_cast<uchar*>(row.data()) + 1;
        if (alpha) {
            std::memcpy(out, image.constScanLine(y), std::size_t(width) * 4);
        } else {
            // Format_RGB32 holds 0xffRRGGBB words.
            const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x, out += 3) {
                out[0] = uchar(qRed(in[x]));
                out[1] = uchar(qGreen(in[x]));
                out[2] = uchar(qBlue(in[x]));
            }
        }
        band.adler = adler32(band.adler, reinterpret_cast<const Bytef*>(row.constData()), uInt(row.size()));
        band.length += uLong(row.size());
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = uInt(row.size());
        const int flushMode = y < band.last ? Z_NO_FLUSH : (finalBand ? Z_FINISH : Z_SYNC_FLUSH);
        while (true) {
            const int status = deflate(&z, flushMode);
            if (status == Z_STREAM_ERROR || (status == Z_BUF_ERROR && z.avail_out > 0)) {
                ok = false;
                break;
            }
            // Done with the row when its bytes are in and, at the band's end, all is out.
            if (flushMode == Z_FINISH ? status == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0)
                break;
            const qsizetype used = qsizetype(z.total_out);
            band.deflated.resize(band.deflated.size() * 2);
            z.next_out = reinterpret_cast<Bytef*>(band.deflated.data() + used);
            z.avail_out = uInt(band.deflated.size() - used);
        }
    }
    band.deflated.resize(qsizetype(z.total_out));
    band.ok = ok;
    deflateEnd(&z);
}

// The image data as one zlib stream, compressed in bands on the worker threads.
bool imageData(const QImage& image, QByteArray& out)
{
    const int bands = std::clamp(image.height() / bandRows, 1, std::max(1, QThread::idealThreadCount()));
    std::vector<Band> parts;
    for (int b = 0; b < bands; ++b)
        parts.push_back({image.height() * b / bands, image.height() * (b + 1) / bands - 1, {}});
    QtConcurrent::blockingMap(parts, [&](Band& band) { deflateBand(image, band, &band == &parts.back()); });
    // The zlib header of a 32 KiB window at the fastest level, the bands, the checksum of all rows.
    out = QByteArray("\x78\x01", 2);
    uLong adler = 1;
    for (const Band& band : parts) {
        if (!band.ok)
            return false;
        out += band.deflated;
        adler = adler32_combine(adler, band.adler, z_off_t(band.length));
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((adler >> shift) & 0xff);
    return true;
}

// Only C calls after setjmp, so that a failure unwinds nothing that needs destroying.
bool write(png_structp png, png_infop info, const QImage& image, const QByteArray& data, png_uint_32 dotsPerMeter)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 image.hasAlphaChannel() ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, dotsPerMeter, dotsPerMeter, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // The compressed rows go in as they are, in chunks of at most 1 MiB, then the end.
    constexpr qsizetype chunk = qsizetype(1) << 20;
    for (qsizetype at = 0; at < data.size(); at += chunk)
        png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), reinterpret_cast<png_const_bytep>(data.constData() + at),
                        png_size_t(std::min(chunk, data.size() - at)));
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    return true;
}

}  // namespace

QByteArray encodePng(QImage image, double scale, QString* error)
{
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_RGBA8888 : QImage::Format_RGB32);
    QByteArray data;
    if (!imageData(image, data)) {
        *error = QStringLiteral("the image data could not be compressed");
        return {};
    }
    Sink sink;
    sink.bytes.reserve(data.size() + 1024);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, fail, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info) {
        png_set_write_fn(png, &sink, append, flush);
        // A surface pixel is 1/96 inch.
        written = write(png, info, image, data, png_uint_32(std::lround(96.0 * scale / 0.0254)));
    }
    png_destroy_write_struct(&png, &info);
    if (written)
        return sink.bytes;
    *error = sink.error.isEmpty() ? QStringLiteral("out of memory") : sink.error;
    return {};
}

PngQueue::~PngQueue()
{
    if (pending_)
        pending_->png.wait();
}

QString PngQueue::add(QImage image, double scale, const QString& path)
{
    if (QString failure = writePending(); !failure.isEmpty())
        return failure;
    pending_.emplace(path, std::async(std::launch::async, [image = std::move(image), scale] {
                         QString error;
                         QByteArray png = encodePng(image, scale, &error);
                         return std::pair(png, error);
                     }));
    return {};
}

QString PngQueue::finish()
{
    return writePending();
}

QString PngQueue::writePending()
{
    if (!pending_)
        return {};
    const QString path = pending_->path;
    const auto [png, error] = pending_->png.get();
    pending_.reset();
    if (png.isEmpty())
        return QStringLiteral("cannot write \"%1\": the image could not be encoded: %2").arg(path, error);
    return OutputFile(path).write(png);
}

}  // namespace shell

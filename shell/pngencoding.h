// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <future>
#include <optional>

namespace shell {

// PNG bytes of a page image drawn at scale times the surface's 96 dots per inch: an opaque page
// as RGB without alpha, at a fast compression level, carrying the resolution it was drawn at.
// Bands of rows are compressed on all worker threads at once. Empty when the image could not be
// encoded; error then says why.
QByteArray encodePng(QImage image, double scale, QString* error);

// Encodes a page image on the worker threads while the caller draws the next page: one page waits
// for the encoder at a time, so an export holds two page images at most whatever its scale. The
// files are written on the caller's thread, in the order given, each whole or not at all.
class PngQueue {
public:
    PngQueue() = default;
    PngQueue(const PngQueue&) = delete;
    PngQueue& operator=(const PngQueue&) = delete;
    ~PngQueue();

    // Hands the image for the file to the encoder, once the file of the image before is written.
    // Returns why a file could not be written, or an empty string.
    QString add(QImage image, double scale, const QString& path);
    // Writes the last file; returns why it could not be written.
    QString finish();

private:
    struct Pending {
        QString path;
        std::future<std::pair<QByteArray, QString>> png;  // the bytes, or why there are none
    };
    QString writePending();

    std::optional<Pending> pending_;
};

}  // namespace shell

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <deque>
#include <future>

namespace shell {

// PNG bytes of a page image drawn at scale times the surface's 96 dots per inch: an opaque page
// as RGB without alpha, at a fast compression level, carrying the resolution it was drawn at.
// Empty when the image could not be encoded; error then says why.
QByteArray encodePng(QImage image, double scale, QString* error);

// Encodes page images on worker threads while the caller draws the next pages; the files are
// written on the caller's thread, in the order given, each whole or not at all.
class PngQueue {
public:
    PngQueue() = default;
    PngQueue(const PngQueue&) = delete;
    PngQueue& operator=(const PngQueue&) = delete;
    ~PngQueue();

    // Queues the image for the file; first writes the oldest queued files when too many images
    // are waiting. Returns why a file could not be written, or an empty string.
    QString add(QImage image, double scale, const QString& path);
    // Writes every queued file; returns the first reason one could not be written.
    QString finish();

private:
    struct Pending {
        QString path;
        qsizetype bytes;
        std::future<std::pair<QByteArray, QString>> png;  // the bytes, or why there are none
    };
    QString writeOldest();

    std::deque<Pending> pending_;
    qsizetype pendingBytes_ = 0;
};

}  // namespace shell

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/pagewarmup.h"

#include "pages/surfaces.h"

#include <QImage>
#include <QTimer>

#include <utility>

namespace shell {

PageWarmUp::PageWarmUp(const QStringList& numbers, std::function<qreal()> pixelRatio, QObject* parent)
    : QObject(parent), numbers_(numbers), pixelRatio_(std::move(pixelRatio))
{
}

PageWarmUp::~PageWarmUp() = default;

void PageWarmUp::start()
{
    if (started_ || done())
        return;
    started_ = true;
    surfaces_ = std::make_unique<pages::Surfaces>();
    // A little after the first page is on screen: the window's first frames never wait for it.
    QTimer::singleShot(100, this, &PageWarmUp::step);
}

void PageWarmUp::step()
{
    const render::Canvas& page = surfaces_->draw(numbers_[next_++], false);
    // Rasterised as the window does, for the toolkit's glyph caches; the image itself is not needed.
    page.toImage(1.0, pixelRatio_());
    if (done())
        surfaces_.reset();
    else
        QTimer::singleShot(0, this, &PageWarmUp::step);
}

}  // namespace shell

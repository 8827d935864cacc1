// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/pagewarmup.h"

#include "pages/surfaces.h"
#include "shell/pageview.h"

#include <QImage>
#include <QTimer>

namespace shell {

PageWarmUp::PageWarmUp(const QStringList& numbers, PageView& view, QObject* parent)
    : QObject(parent), numbers_(numbers), view_(view)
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
    QTimer::singleShot(PageView::afterFirstPaint, this, &PageWarmUp::step);
}

void PageWarmUp::step()
{
    const render::Canvas& page = surfaces_->draw(numbers_[next_++], false);
    view_.keepAhead(page, page.toImage(1.0, view_.pixelRatio()));
    if (done())
        surfaces_.reset();
    else
        QTimer::singleShot(0, this, &PageWarmUp::step);
}

}  // namespace shell

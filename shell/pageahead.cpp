// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/pageahead.h"

#include "pages/surfaces.h"
#include "render/perthread.h"

#include <utility>

namespace shell {

PageAhead::PageAhead(const QString& number, qreal pixelRatio) : number_(number)
{
    thread_ = std::thread([this, pixelRatio] {
        {
            pages::Surfaces surfaces;
            const render::Canvas& page = surfaces.draw(number_, false);
            drawn_ = DrawnPage::of(page, pixelRatio, page.toImage(1.0, pixelRatio));
        }
        render::dropThreadCaches();
    });
}

PageAhead::~PageAhead()
{
    if (thread_.joinable())
        thread_.join();
}

DrawnPage PageAhead::take()
{
    if (thread_.joinable())
        thread_.join();
    return std::exchange(drawn_, {});
}

}  // namespace shell

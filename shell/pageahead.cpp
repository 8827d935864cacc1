// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/pageahead.h"

#include "pages/surfaces.h"
#include "render/perthread.h"

#include <future>
#include <utility>

namespace shell {

PageAhead::PageAhead(const QString& number, qreal pixelRatio) : number_(number)
{
    // The surfaces read the application's palette as they are made: the main thread, which may
    // change it once its event loop runs, goes on after that.
    std::promise<void> made;
    const std::future<void> surfacesMade = made.get_future();
    thread_ = std::jthread([this, pixelRatio, made = std::move(made)]() mutable {
        {
            pages::Surfaces surfaces;
            made.set_value();
            const render::Canvas& page = surfaces.draw(number_, false);
            drawn_ = DrawnPage::of(page, pixelRatio, page.toImage(1.0, pixelRatio));
        }
        render::dropThreadCaches();
    });
    surfacesMade.wait();
}

DrawnPage PageAhead::take()
{
    if (thread_.joinable())
        thread_.join();
    return std::exchange(drawn_, {});
}

}  // namespace shell

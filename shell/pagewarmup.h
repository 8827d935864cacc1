// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace pages {
class Surfaces;
}

namespace shell {

// Loads what first visits of the pages spend most of their time on while the window waits for its
// user: their fonts at every size, their shaped runs and glyph outlines, and the toolkit's glyph
// images at the window's density, all kept in the process's caches. Once started, one page a turn
// of the event loop, drawn onto surfaces and an image of its own and thrown away, so that a key
// press waits for one page at most; the window's own surfaces and kept images are left alone.
// Whatever was drawn before, a page's pixels stay the same, so warming changes none.
class PageWarmUp : public QObject {
public:
    // pixelRatio: the density the window draws its page at, asked at each page.
    PageWarmUp(const QStringList& numbers, std::function<qreal()> pixelRatio, QObject* parent);
    ~PageWarmUp() override;

    // Begins a tenth of a second later; later calls do nothing.
    void start();
    bool done() const { return next_ >= numbers_.size(); }

private:
    void step();

    QStringList numbers_;
    std::function<qreal()> pixelRatio_;
    std::unique_ptr<pages::Surfaces> surfaces_;
    qsizetype next_ = 0;
    bool started_ = false;
};

}  // namespace shell

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

namespace pages {
class Surfaces;
}

namespace shell {

class PageView;

// Draws the pages ahead of their first visits while the window waits for its user: their fonts at
// every size, their shaped runs and glyph outlines, and the toolkit's glyph images at the window's
// density go into the process's caches, and each page's image is offered to the view's kept images
// (taken only where it fits beside the images shown, and shown only for a page run that records
// the same drawing). Once started, one page a turn of the event loop, onto surfaces of its own, so
// that a key press waits for one page at most; the window's own surfaces are left alone. Whatever
// was drawn before, a page's pixels stay the same, so drawing ahead changes none.
class PageWarmUp : public QObject {
public:
    PageWarmUp(const QStringList& numbers, PageView& view, QObject* parent);
    ~PageWarmUp() override;

    // Begins a tenth of a second later; later calls do nothing.
    void start();
    bool done() const { return next_ >= numbers_.size(); }

private:
    void step();

    QStringList numbers_;
    PageView& view_;
    std::unique_ptr<pages::Surfaces> surfaces_;
    qsizetype next_ = 0;
    bool started_ = false;
};

}  // namespace shell

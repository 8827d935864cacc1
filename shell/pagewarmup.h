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

// Loads what first visits of the pages spend most of their time on (their fonts at every size,
// their shaped runs and glyph outlines, all kept in the process's caches) while the window waits
// for its user: once started, one page script a turn of the event loop, onto surfaces of its own,
// so that a key press waits for one page script at most. The toolkit asks fontconfig once for each
// size of a face, which is what a page's first visit paid for. Nothing is rasterised, and the
// window's own surfaces are left alone.
class PageWarmUp : public QObject {
public:
    PageWarmUp(const QStringList& numbers, QObject* parent);
    ~PageWarmUp() override;

    // Begins a tenth of a second later; later calls do nothing.
    void start();
    bool done() const { return next_ >= numbers_.size(); }

private:
    void step();

    QStringList numbers_;
    std::unique_ptr<pages::Surfaces> surfaces_;
    qsizetype next_ = 0;
    bool started_ = false;
};

}  // namespace shell

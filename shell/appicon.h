#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

#include <future>

namespace shell {

// The viewer's own icon, the one installed in the icon theme: a page with a blue heading and a
// fraction on it, rendered at fixed sizes (drawn on demand, a window icon would be rendered at the
// scale factor times every size the window system asks for).
class AppIcon {
public:
    // Starts the rendering on a thread of its own, so that a start-up need not wait for it.
    AppIcon();
    // The icon, once its rendering is done.
    QIcon icon();

private:
    std::future<QList<QImage>> renderings_;
    QIcon icon_;
};

}  // namespace shell

#pragma once

#include "render/context.h"
#include "render/faces.h"

#include <QByteArray>
#include <QtGlobal>

namespace testsupport {

// Treats "Bookman Old Style" as absent while it lives, so the bold Times fallback of the
// italic variables is drawn; puts the resolver and bookmanState back afterwards.
class WithoutBookman {
public:
    WithoutBookman() : kept_(qgetenv("PELINDOR_HIDE_FACES"))
    {
        qputenv("PELINDOR_HIDE_FACES", "Bookman Old Style");
        render::FaceResolver::instance().reload();
        render::bookmanState = -1;
    }
    ~WithoutBookman()
    {
        if (kept_.isEmpty())
            qunsetenv("PELINDOR_HIDE_FACES");
        else
            qputenv("PELINDOR_HIDE_FACES", kept_);
        render::FaceResolver::instance().reload();
        render::bookmanState = render::dspFontExists(render::face::bookman) ? 1 : -1;
    }
    WithoutBookman(const WithoutBookman&) = delete;
    WithoutBookman& operator=(const WithoutBookman&) = delete;

private:
    QByteArray kept_;
};

}  // namespace testsupport

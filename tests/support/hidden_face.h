#pragma once

#include "render/context.h"
#include "render/faces.h"

#include <QByteArray>
#include <QtGlobal>

namespace testsupport {

// Treats a face as absent while it lives, as PELINDOR_HIDE_FACES does; puts the resolver and
// bookmanState back afterwards.
class WithoutFace {
public:
    explicit WithoutFace(const QString& face) : kept_(qgetenv("PELINDOR_HIDE_FACES"))
    {
        qputenv("PELINDOR_HIDE_FACES", face.toUtf8());
        resolveAgain();
    }
    ~WithoutFace()
    {
        if (kept_.isEmpty())
            qunsetenv("PELINDOR_HIDE_FACES");
        else
            qputenv("PELINDOR_HIDE_FACES", kept_);
        resolveAgain();
    }
    WithoutFace(const WithoutFace&) = delete;
    WithoutFace& operator=(const WithoutFace&) = delete;

private:
    static void resolveAgain()
    {
        render::FaceResolver::instance().reload();
        render::bookmanState = render::dspFontExists(render::face::bookman) ? 1 : -1;
    }
    QByteArray kept_;
};

// Without "Bookman Old Style" the bold Times fallback of the italic variables is drawn.
class WithoutBookman : public WithoutFace {
public:
    WithoutBookman() : WithoutFace(render::face::bookman) {}
};

}  // namespace testsupport

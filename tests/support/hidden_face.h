// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/context.h"
#include "render/faces.h"

#include <QByteArray>
#include <QtGlobal>

#include <initializer_list>
#include <vector>

namespace testsupport {

// Treats a face as absent while it lives, as PELINDOR_HIDE_FACES does; puts the resolver and
// the contexts' bookmanState back afterwards.
class WithoutFace {
public:
    WithoutFace(const QString& face, std::initializer_list<render::Context*> contexts)
        : contexts_(contexts), kept_(qgetenv("PELINDOR_HIDE_FACES"))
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
    void resolveAgain()
    {
        render::FaceResolver::instance().reload();
        for (render::Context* context : contexts_)
            context->bookmanState = render::dspFontExists(render::face::bookman) ? 1 : -1;
    }
    std::vector<render::Context*> contexts_;
    QByteArray kept_;
};

// Without "Bookman Old Style" the bold Times fallback of the italic variables is drawn.
class WithoutBookman : public WithoutFace {
public:
    explicit WithoutBookman(render::Context& context) : WithoutFace(render::face::bookman, {&context}) {}
};

}  // namespace testsupport

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "support/render_fixture.h"

#include "render/faces.h"

namespace testsupport {

ResolvedFaces::ResolvedFaces()
{
    render::FaceResolver::instance().reload();
}

RenderTest::RenderTest()
{
    canvas.setFontSize(12.75f);
    canvas.setForeColor(colText);
}

}  // namespace testsupport

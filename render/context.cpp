// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/context.h"

#include "render/contrast.h"
#include "render/faces.h"

#include <QGuiApplication>
#include <QPalette>

namespace render {

namespace {

// Sets a drawing context's start-up colours and script proportions; the text colour comes from the
// desktop palette and is chosen again for each page colour set.
QColor systemText()
{
    return QGuiApplication::palette().color(QPalette::ButtonText);
}

}  // namespace

bool dspFontExists(const QString& name)
{
    const QStringList fonts = FaceResolver::instance().servedFaces();
    for (const QString& font : fonts) {
        if (font == name)
            return true;
    }
    return false;
}

Context::Context()
{
    // Asked once here: a later FaceResolver reload does not change it.
    bookmanState = dspFontExists(QStringLiteral("Bookman Old Style")) ? 1 : -1;
    dspInitColours();
    supRaise = 0.2f;
    supRatio = 0.75f;
    subDrop = 0.3f;
    subRatio = 0.85f;
}

void Context::dspInitColours()
{
    colText = systemText();
    colBlue = QColor(0, 0, 255);
    colGreen = QColor(0, 255, 0);
    colGrey = QColor(128, 128, 128);
    colWhite = QColor(255, 255, 255);
}

void Context::setPageColour(const QColor& page)
{
    // Starts from the palette, not from colText, so black chosen for one page does not carry over
    // to the next.
    colText = readableOn(systemText(), page);
}

}  // namespace render

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "shell/glyphcheck.h"

#include "render/canvas.h"
#include "render/faces.h"
#include "render/glyphcoverage.h"

#include <QCoreApplication>

namespace shell {

namespace {

QString reason(const render::UncoveredFace& uncovered)
{
    if (!uncovered.family.isEmpty())
        return QCoreApplication::translate("Glyphs", "the font %1 lacks characters of the face \"%2\"")
            .arg(uncovered.family, uncovered.face);
    if (render::FaceResolver::instance().hidden(uncovered.face))
        return QCoreApplication::translate("Glyphs", "the face \"%1\" is hidden by PELINDOR_HIDE_FACES").arg(uncovered.face);
    QStringList standIns;
    for (const render::FaceRow& row : render::faceTable()) {
        if (row.logical == uncovered.face)
            standIns = row.standIns;
    }
    return QCoreApplication::translate("Glyphs", "no installed font serves the face \"%1\" (install one of %2)")
        .arg(uncovered.face, standIns.join(QStringLiteral(", ")));
}

}  // namespace

void GlyphCheck::check(const QString& problem, const render::Canvas& page)
{
    const std::vector<render::UncoveredFace> uncovered = render::uncoveredFaces(page.displayList());
    if (uncovered.empty())
        return;
    problems_ << problem;
    for (const render::UncoveredFace& face : uncovered) {
        // A face met on an earlier page adds no second reason, while the problem above is listed
        // all the same.
        if (!faces_.contains(face.face)) {
            faces_ << face.face;
            reasons_ << reason(face);
        }
    }
}

QString GlyphCheck::message() const
{
    return QCoreApplication::translate("Glyphs", "Characters show as boxes or as other characters: %1.")
        .arg(reasons_.join(QStringLiteral("; ")));
}

QString GlyphCheck::failure() const
{
    return (problems_.size() == 1 ? QStringLiteral("problem %1: %2") : QStringLiteral("problems %1: %2"))
        .arg(problems_.join(QStringLiteral(", ")), message());
}

}  // namespace shell

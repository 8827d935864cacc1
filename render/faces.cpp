// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#include "render/faces.h"

#include "render/fontnames.h"

#include <algorithm>
#include <cstdio>

namespace render {

const std::vector<FaceRow>& faceTable()
{
    static const std::vector<FaceRow> table = {
        // The baselines below put every face's on the Symbol cell's, 1.0 em of the base size below the
        // cell top, at the sizes the writers use: body 1.0, italic variables 1.15, signs 1.2 times the base.
        {face::body, {QStringLiteral("Meiryo"), QStringLiteral("Noto Sans CJK JP")}, std::nullopt, 1.0},
        {face::gothic, {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic")}},
        // Windows' Symbol has a cell of 1.005 + 0.220 em; Standard Symbols PS only 0.75 + 0.25,
        // which would lift every Greek letter and sign clear of the body text's baseline.
        {face::symbol, {QStringLiteral("Symbol"), QStringLiteral("Standard Symbols PS")}, CellMetrics{1.005, 0.220}},
        {face::bookman, {QStringLiteral("Bookman Old Style"), QStringLiteral("URW Bookman")}, std::nullopt, 1 / 1.15},
        {face::times, {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}, std::nullopt, 1 / 1.15},
        {face::century, {QStringLiteral("Century"), QStringLiteral("C059")}, std::nullopt, 1 / 1.15},
        // Nimbus Mono PS is a Courier design (x-height 0.42 em, as the original); Liberation Mono has
        // the original's cells but an x-height of 0.53 em, which reads a size larger than the text.
        {face::courier,
         {QStringLiteral("Courier New"), QStringLiteral("Nimbus Mono PS"), QStringLiteral("Liberation Mono")},
         std::nullopt,
         1 / 1.2,
         QStringLiteral("Liberation Mono")},
    };
    return table;
}

FaceResolver& FaceResolver::instance()
{
    static FaceResolver resolver;  // a cache of the font database and PELINDOR_HIDE_FACES
    return resolver;
}

FaceResolver::FaceResolver(const QStringList& installed, const QStringList& hidden)
{
    resolve(installed, hidden);
}

FaceResolver::FaceResolver()
{
    reload();
}

void FaceResolver::resolve(const QStringList& installed, const QStringList& hidden)
{
    resolved_.clear();
    cells_.clear();
    hidden_.clear();
    for (const FaceRow& row : faceTable()) {
        QString served;
        if (std::any_of(hidden.begin(), hidden.end(), [&](const QString& h) { return h.trimmed() == row.logical; }))
            hidden_ << row.logical;
        else if (const auto first = std::find_if(row.standIns.begin(), row.standIns.end(),
                                                 [&](const QString& family) { return installed.contains(family); });
                 first != row.standIns.end())
            served = *first;
        resolved_.emplace_back(row.logical, served);
        const bool keepsCell = !row.cellFamily.isEmpty() && !served.isEmpty() && served != row.standIns.first()
                               && served != row.cellFamily && installed.contains(row.cellFamily);
        cells_.emplace_back(row.logical, keepsCell ? row.cellFamily : QString());
    }
}

void FaceResolver::reload()
{
    resolve(installedFamilyNames(), qEnvironmentVariable("PELINDOR_HIDE_FACES").split(u',', Qt::SkipEmptyParts));
    for (const auto& [logical, family] : resolved_) {
        if (!family.isEmpty() || warned_.contains(logical))
            continue;
        warned_ << logical;
        const char* said = hidden(logical) ? "pelindor: the face \"%s\" is hidden by PELINDOR_HIDE_FACES\n"
                                           : "pelindor: no installed font serves the face \"%s\"\n";
        std::fprintf(stderr, said, logical.toUtf8().constData());
    }
}

QString FaceResolver::family(const QString& logical) const
{
    for (const auto& [name, family] : resolved_) {
        if (name == logical)
            return family;
    }
    return {};
}

std::optional<CellMetrics> FaceResolver::standInCell(const QString& logical) const
{
    const QString fam = family(logical);
    for (const FaceRow& row : faceTable()) {
        if (row.logical == logical)
            return fam.isEmpty() || fam == row.standIns.first() ? std::nullopt : row.originalCell;
    }
    return std::nullopt;
}

std::optional<double> FaceResolver::standInBaseline(const QString& logical) const
{
    const QString fam = family(logical);
    for (const FaceRow& row : faceTable()) {
        if (row.logical == logical)
            return fam == row.standIns.first() ? std::nullopt : row.baseline;
    }
    return std::nullopt;
}

QString FaceResolver::cellFamily(const QString& logical) const
{
    for (const auto& [name, family] : cells_) {
        if (name == logical)
            return family;
    }
    return {};
}

QStringList FaceResolver::servedFaces() const
{
    QStringList out;
    for (const auto& [name, family] : resolved_) {
        if (!family.isEmpty())
            out << name;
    }
    return out;
}

QFont FaceResolver::font(const QString& logical, float points, bool bold, bool italic) const
{
    const QString fam = family(logical);
    QFont f;
    if (!fam.isEmpty())
        f.setFamily(fam);
    // URW Bookman comes as Light and Demi; Light is the book weight of the original face.
    const bool bookmanStandIn = fam == QLatin1String("URW Bookman");
    f.setWeight(bold ? (bookmanStandIn ? QFont::DemiBold : QFont::Bold) : (bookmanStandIn ? QFont::Light : QFont::Normal));
    f.setItalic(italic);
    f.setPointSizeF(points);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

}  // namespace render

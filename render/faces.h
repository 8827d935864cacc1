// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace render {

// The logical faces the pages are written for, mapped to the first installed stand-in.
namespace face {
inline const QString body = QStringLiteral("メイリオ");
inline const QString gothic = QStringLiteral("ＭＳ ゴシック");
inline const QString symbol = QStringLiteral("Symbol");
inline const QString bookman = QStringLiteral("Bookman Old Style");
inline const QString times = QStringLiteral("Times New Roman");
inline const QString century = QStringLiteral("Century");
inline const QString courier = QStringLiteral("Courier New");
}  // namespace face

// A text cell in ems: the baseline's depth below the cell top, and the descent below it.
struct CellMetrics {
    double ascent;
    double descent;
};

struct FaceRow {
    QString logical;
    QStringList standIns;  // the original family first
    // The original family's cell, kept by the stand-ins: the pages place glyphs by
    // fractions of that cell and by its top. None where the stand-ins' own cells match.
    std::optional<CellMetrics> originalCell = std::nullopt;
    // The original family's baseline below its cell top, in ems of the nominal size (the point
    // size at 96 dots per inch, before the engine rounds it). Any other family serving the face
    // draws its glyphs on it and keeps its own cell height: the pages were laid out for faces whose
    // baselines coincide at their writers' sizes. None where the family's own baseline is kept.
    std::optional<double> baseline = std::nullopt;
    // A stand-in metric-compatible with the original whose cell (its ascent + descent at each size)
    // a family served before it keeps, where it is installed: the glyphs come from the closer
    // design, the cells stay those the pages were written for. Empty where none is kept.
    QString cellFamily = {};
};

// The seven logical faces and their stand-ins, in resolution order.
const std::vector<FaceRow>& faceTable();

class FaceResolver {
public:
    // Serves each logical face by the first family of its row that is installed; a hidden face
    // is served by none.
    FaceResolver(const QStringList& installed, const QStringList& hidden);

    // The process's one resolution, a cache of the installed families: faces named in
    // PELINDOR_HIDE_FACES (comma separated) are treated as absent.
    static FaceResolver& instance();

    // The installed family that serves a logical face, or an empty string.
    QString family(const QString& logical) const;
    bool serves(const QString& logical) const { return !family(logical).isEmpty(); }
    // True when PELINDOR_HIDE_FACES names the face.
    bool hidden(const QString& logical) const { return hidden_.contains(logical); }
    // The cell a face is laid out in when a stand-in serves it in place of the original;
    // none when the family's own cell is the one to use.
    std::optional<CellMetrics> standInCell(const QString& logical) const;
    // The baseline depth (FaceRow::baseline) that a family other than the original, a fallback
    // for a hidden face included, draws the face's glyphs on; none for the original itself.
    std::optional<double> standInBaseline(const QString& logical) const;
    // The installed family whose cell (FaceRow::cellFamily) the serving family draws its glyphs
    // in; empty when the serving family's own cell is used.
    QString cellFamily(const QString& logical) const;
    // Logical faces that some installed family serves, in table order.
    QStringList servedFaces() const;

    // A font for drawing: hinting off, so advances scale linearly with the output.
    QFont font(const QString& logical, float points, bool bold, bool italic) const;

    // Re-reads the installed families and the hidden faces (tests change the environment);
    // says on standard error, once per face and run, which faces nothing serves or are hidden.
    void reload();

private:
    FaceResolver();
    void resolve(const QStringList& installed, const QStringList& hidden);
    std::vector<std::pair<QString, QString>> resolved_;  // logical -> family
    std::vector<std::pair<QString, QString>> cells_;     // logical -> family of the cell kept
    QStringList hidden_;
    QStringList warned_;  // faces already reported as not served
};

}  // namespace render

// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "render/pagetext.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace shell {

struct HtmlSection {
    QString problem;
    render::PageText text;
};

// One self-contained HTML5 document in Japanese: a section per problem, headed by its first line,
// a paragraph a line, prose as text and formulas as MathML carrying their LaTeX. It refers to
// nothing outside itself, so a browser fetches nothing to show it.
QByteArray htmlDocument(const QString& title, const std::vector<HtmlSection>& sections);

}  // namespace shell

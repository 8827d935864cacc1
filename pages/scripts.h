// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

#pragma once

#include "formula/typesetter.h"
#include "pages/catalogue.h"
#include "pages/marks.h"

#include <QString>

#include <vector>

namespace pages {

// The page scripts of one surface: each draws its whole page at the page cursor. They are
// reached through the catalogue, which draws a problem by its number.
class Scripts : public formula::Typesetter, public Marks {
public:
    using Typesetter::Typesetter;

private:
    friend const std::vector<PageEntry>& catalogue();
    friend bool drawProblem(Scripts& page, const QString& number, const QString& listEntry);

    // The header of the page being drawn: list text followed by the page reference.
    QString pageHeader;

    // Prints the header in blue at the cursor.
    void header();
    // The Beta and Gamma letters of the Beta and Gamma functions, then 6 px.
    void beta();
    void Gamma();

    void p1_8();
    void p1_11();
    void p1_12();
    void p1_13();
    void p1_14();
    void p1_15();
    void p1_16();
    void p3_2();
    void p3_3();
    void p5_5();
    void p5_9();
    void p5_12();
    void p5_13();
    void p5_14();
    void p5_15();
    void p6_1();
    void p6_4();
    void p7_9();
    void p7_10();
    void p7_11();
    void p7_12();
    void p7_13();

    // Steps of the longest pages, in the order their listings take.
    void p1_16TheDeterminant();
    void p1_16Simplify();
    void p5_5SubstituteTheSeries();
    void p5_5ShiftTheIndex();
    void p5_5EquateTheCoefficients();
};

}  // namespace pages

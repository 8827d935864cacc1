#pragma once

#include <QString>

namespace pages {

// Scratch positions a page script saves and reuses within one run.
extern float markX0, markX1, markX2, markX3;
extern float markY0, markY1, markY2, markY3;

// The header of the page being drawn: list text followed by the page reference.
extern QString pageHeader;

// Prints the header in blue at the cursor.
void header();
// The Beta and Gamma letters of the Beta and Gamma functions, then 6 px.
void beta();
void Gamma();

}  // namespace pages

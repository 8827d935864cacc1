/*
 * Each script here draws just the shared header, so pageHeader must be set first.
 */
#include "pages/scripts.h"

#include "formula/cursor.h"
#include "formula/writers.h"
#include "pages/pagemodel.h"

namespace pages {

using namespace formula;

void p5_12()
{
    header();
}

void p5_13()
{
    header();
}

void p5_14()
{
    header();
}

void p5_15()
{
    header();
}

}  // namespace pages

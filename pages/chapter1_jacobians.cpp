#include "pages/scripts.h"

#include "formula/cursor.h"
#include "formula/writers.h"
#include "pages/pagemodel.h"

namespace pages {

using namespace formula;

void p1_8()
{
    header();
}

void p1_11()
{
    header();
}

void p1_12()
{
    header();
}

void p1_13()
{
    header();
}

void p1_14()
{
    header();
}

}  // namespace pages

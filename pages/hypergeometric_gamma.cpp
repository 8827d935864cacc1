#include "pages/scripts.h"

#include "formula/cursor.h"
#include "formula/writers.h"
#include "pages/pagemodel.h"

namespace pages {

using namespace formula;

void p6_1()
{
    header();
}

void p6_4()
{
    header();
}

void p7_9()
{
    header();
}

void p7_10()
{
    header();
}

void p7_11()
{
    header();
}

void p7_12()
{
    header();
}

void p7_13()
{
    header();
}

}  // namespace pages

#include "pages/scripts.h"

#include "formula/cursor.h"
#include "formula/writers.h"
#include "pages/pagemodel.h"

namespace pages {

using namespace formula;

void p3_2()
{
    header();
}

void p3_3()
{
    header();
}

void p5_5()
{
    header();
}

void p5_9()
{
    header();
}

}  // namespace pages

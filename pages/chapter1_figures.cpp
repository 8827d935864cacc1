#include "pages/scripts.h"

#include "formula/cursor.h"
#include "formula/writers.h"
#include "pages/pagemodel.h"

namespace pages {

using namespace formula;

void p1_15()
{
    header();
}

void p1_16()
{
    header();
}

}  // namespace pages

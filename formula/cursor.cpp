#include "formula/cursor.h"

namespace formula {

render::Canvas* canvas = nullptr;
float curX = 0;
float curY = 0;
float charW = 0;
float lineH = 0;
int marginX = 0;
int indents[2] = {0, 0};
int indentFar = 0;
float baseFontSize = 0;

void putNewLine()
{
    curX = float(marginX);
    curY = float(double(curY) + double(lineH));
}

void putNewPara()
{
    curX = float(marginX);
    curY = float(double(curY) + 1.5 * double(lineH));
}

void putSkip(short n)
{
    curX = float(double(curX) + n);
}

void putSkipChars(float f)
{
    curX = float(double(curX) + double(f) * double(charW));
}

void putSkipLines(float f)
{
    curY = float(double(curY) + double(f) * double(lineH));
}

}  // namespace formula

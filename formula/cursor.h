#pragma once

namespace render {
class Canvas;
}

namespace formula {

// The page cursor: one pen shared by the screen page and the print page.
extern render::Canvas* canvas;
extern float curX;  // left edge of the next text run
extern float curY;  // top of the current text line
extern float charW;
extern float lineH;
extern int marginX;
extern int indents[2];
extern int indentFar;
extern float baseFontSize;

void putNewLine();
void putNewPara();
void putSkip(short n);
void putSkipChars(float f);
void putSkipLines(float f);

}  // namespace formula

#pragma once

#include <QString>

namespace formula {

// Cursor writers: print at (curX, curY) on the current canvas and move curX past the output.
void putText(const QString& text);
void putHeading(const QString& text);
void putFactorial();
void putVar(const QString& text);
void putVarTilde(const QString& text);
void putVarSquared(const QString& text);
void putSup(const QString& markup);
void putSub(const QString& markup);
void putMinus();
void putUpright(const QString& text);
void putCos();
void putSin();
void putDiff(const QString& variable);
void putDelta();
void putEpsilon();
void putKappa();
void putTheta();
void putLambda();
void putPhi();

// How far below its cell top the ink of a variable, as putVar writes it, reaches.
float varInkDepth(const QString& text);

}  // namespace formula

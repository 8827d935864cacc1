/*
 * Makes up a page of text runs by seeded random choice and lays them out left to right in wrapping
 * lines, then plays such a list into a canvas. Positions come from the canvas's own text
 * measurements, so the layout follows the installed fonts and needs a running Qt GUI application.
 */
#include "bench/synthetic_page.h"

#include "render/canvas.h"
#include "render/faces.h"

#include <QStringList>

#include <algorithm>
#include <random>

namespace bench {

namespace {

// The face is a reference, not a copy, so the string it is bound to must outlive the table.
struct FaceTexts {
    const QString& face;
    QStringList texts;
};

// What each face prints on the real pages: body text, the full-width comma, Symbol codes
// (Σ, π, ∂, θ, √, an integral half), italic variables, and signs and function names.
std::vector<FaceTexts> faceTexts()
{
    using namespace render;
    return {
        {face::body, {QStringLiteral("したがって"), QStringLiteral("の関係から"), QStringLiteral("を用いると"),
                      QStringLiteral("となる。"), QStringLiteral("ここで"), QStringLiteral("[問題 1.8]　p. 13.")}},
        {face::gothic, {QStringLiteral("，")}},
        {face::symbol, {QString(QChar(229)), QStringLiteral("p"), QString(QChar(182)), QStringLiteral("q"),
                        QString(QChar(214)), QString(QChar(243))}},
        {face::bookman, {QStringLiteral("x"), QStringLiteral("T"), QStringLiteral("V"), QStringLiteral("S")}},
        {face::times, {QStringLiteral("n"), QStringLiteral("t"), QStringLiteral("y")}},
        {face::century, {QStringLiteral("v")}},
        {face::courier, {QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("sin"), QStringLiteral("exp")}},
    };
}

}  // namespace

std::vector<Run> syntheticPage()
{
    constexpr int runCount = 400;
    constexpr int pageWidth = 675, pageHeight = 722;
    // Mostly the body size, now and then a script size or a large sign.
    const float sizes[] = {12.75f, 12.75f, 12.75f, 12.75f, 9.5625f, 10.2f, 11.475f, 14.6625f, 15.3f, 25.5f};
    const QColor colours[] = {Qt::black, QColor(0, 0, 255), QColor(0, 128, 0)};

    const std::vector<FaceTexts> table = faceTexts();
    // The fixed seed makes repeated runs with the same standard library draw the same sequence.
    std::mt19937 random(1729);
    // Gives an index from 0 to n - 1; n must be at least 1, since 0 would wrap round to the
    // largest size_t.
    auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };

    render::Canvas measure{pageWidth, pageHeight};
    std::vector<Run> runs;
    float x = 0, y = 0, lineHeight = 0;
    for (int i = 0; i < runCount; ++i) {
        const FaceTexts& row = table[pick(table.size())];
        // Braces evaluate their items left to right, which fixes the order of the draws;
        // reordering them changes the page. One run in five is bold and one in three italic, on
        // average.
        Run run{row.face, sizes[pick(std::size(sizes))], pick(5) == 0, pick(3) == 0,
                colours[pick(std::size(colours))], row.texts[pick(std::size_t(row.texts.size()))], 0, 0};
        measure.setFontName(run.face);
        measure.setFontSize(run.size);
        measure.setFontBold(run.bold);
        measure.setFontItalic(run.italic);
        const float w = measure.textWidth(run.text);
        // At x 640 a run 50 wide would reach 690, past 675, so it starts the next line; one ending
        // exactly at 675 stays.
        if (x + w > pageWidth) {
            x = 0;
            y += lineHeight;
            lineHeight = 0;
            // Beyond 682 the layout returns to the top, and later runs overlap earlier ones.
            if (y > pageHeight - 40)
                y = 0;
        }
        run.x = x;
        run.y = y;
        x += w;
        // The tallest run so far sets the step to the next line.
        lineHeight = std::max(lineHeight, measure.textHeight(run.text));
        runs.push_back(run);
    }
    return runs;
}

void record(render::Canvas& canvas, const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // print takes only the text, so font, colour and position are set anew before each run.
        canvas.setFontName(run.face);
        canvas.setFontSize(run.size);
        canvas.setFontBold(run.bold);
        canvas.setFontItalic(run.italic);
        canvas.setForeColor(run.colour);
        canvas.setCurrentX(run.x);
        canvas.setCurrentY(run.y);
        canvas.print(run.text);
    }
}

}  // namespace bench

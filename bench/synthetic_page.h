#pragma once

#include <QColor>
#include <QString>

#include <vector>

namespace render {
class Canvas;
}

namespace bench {

// One text run of the synthetic page, placed by the top-left of its text cell.
struct Run {
    QString face;
    float size = 0;
    bool bold = false;
    bool italic = false;
    QColor colour;
    QString text;
    float x = 0, y = 0;
};

// About 400 runs in the seven logical faces with the sizes, weights and slants the pages use,
// laid out in lines across a 675 × 722 page. The same page on every call.
std::vector<Run> syntheticPage();

// Sets the surface's font state, colour and print position for each run and prints it.
void record(render::Canvas& canvas, const std::vector<Run>& runs);

}  // namespace bench

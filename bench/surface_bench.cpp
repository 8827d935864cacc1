/*
 * Times three treatments of the same made-up page: recording its runs into a canvas, replaying a
 * canvas whose runs are already shaped, and drawing them with a bare QPainter. The benchmarks
 * share one list of runs, so their times can be compared. The reporter gathers the times as they
 * arrive and ends with the ratio of replay to plain drawing.
 */
#include "bench/synthetic_page.h"

#include "render/canvas.h"
#include "render/faces.h"

#include <benchmark/benchmark.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int pageWidth = 675;
constexpr int pageHeight = 722;
const QColor paper(240, 240, 240);

const std::vector<bench::Run>& page()
{
    // Built on the first call, not during static initialisation, because the layout measures text
    // and needs the application that main creates.
    static const std::vector<bench::Run> runs = bench::syntheticPage();
    return runs;
}

QImage pageImage()
{
    return QImage(pageWidth, pageHeight, QImage::Format_ARGB32_Premultiplied);
}

void recordPage(benchmark::State& state)
{
    for (auto _ : state) {
        // A new canvas for each iteration, so nothing recorded carries over; constructing it is
        // part of the measured time.
        render::Canvas canvas(pageWidth, pageHeight);
        bench::record(canvas, page());
        benchmark::DoNotOptimize(canvas.displayList().data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(page().size()));
}

void replayWarm(benchmark::State& state)
{
    render::Canvas canvas(pageWidth, pageHeight);
    canvas.setBackColor(paper);
    bench::record(canvas, page());
    QImage image = pageImage();
    {
        // The first replay shapes every run and keeps the result in the display list.
        QPainter painter(&image);
        // The inner scope ends this painter before the loop opens its own, as an image takes one
        // active painter at a time.
        canvas.replay(painter);
    }
    for (auto _ : state) {
        QPainter painter(&image);
        canvas.replay(painter);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(page().size()));
}

// The same runs drawn as a plain QPainter program would: a font and a text per run.
void naiveDrawing(benchmark::State& state)
{
    struct Prepared {
        QFont font;
        QColor colour;
        QPointF baseline;
        QString text;
    };
    QImage image = pageImage();
    std::vector<Prepared> runs;
    for (const bench::Run& run : page()) {
        const QFont font = render::FaceResolver::instance().font(run.face, run.size, run.bold, run.italic);
        // drawText places text by its baseline, while a run's y is the top of the text: y 100 with
        // an ascent of 12 gives 112.
        const QPointF baseline(run.x, run.y + QFontMetricsF(font, &image).ascent());
        runs.push_back({font, run.colour, baseline, run.text});
    }
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, pageWidth, pageHeight), paper);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const Prepared& run : runs) {
            painter.setPen(run.colour);
            painter.setFont(run.font);
            painter.drawText(run.baseline, run.text);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(page().size()));
}

BENCHMARK(recordPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(replayWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(naiveDrawing)->Unit(benchmark::kMicrosecond);

// Prints the table, then the warm replay's time as a fraction of the naive drawing's
// (the medians over the repetitions, with --benchmark_repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            // Aggregate rows, such as a mean over repetitions, are skipped so that they don't
            // count as measurements.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // The times are in each benchmark's own unit, so the ratio holds only while both use the
        // same one. A filter that leaves either out drops this line.
        if (times_.count("replayWarm") && times_.count("naiveDrawing"))
            std::printf("warm replay / naive drawing: %.2f\n", median(times_["replayWarm"]) / median(times_["naiveDrawing"]));
    }

private:
    // Takes a copy because it sorts; {4, 1, 3, 2} gives 2.5. The list must not be empty, and an
    // entry of times_ is only made by adding a time.
    static double median(std::vector<double> t)
    {
        std::sort(t.begin(), t.end());
        const std::size_t n = t.size();
        return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
    }

    std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before the application is constructed, when Qt chooses its platform; a value
    // already set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    QGuiApplication app(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

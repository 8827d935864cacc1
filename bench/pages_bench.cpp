// SPDX-FileCopyrightText: 2026 The Pelindor developers
// SPDX-License-Identifier: MIT

// Page visits on the 22 real pages, in one process, each case timing:
// - cachesCleared: the page script recorded and the display list replayed into the page image,
//   with the program's caches of fonts and shaped runs emptied first. The toolkit's own caches
//   (its font engines, fontconfig's answers, glyph images) stay warm, so this is no first visit:
//   bench/keytopixels.sh times those, each in a process of its own.
// - revisit: the page script recorded and replayed with every cache filled by earlier visits.
// - keptImage: what the window does on a revisit: the page script recorded, then its display
//   list found equal to that of a kept image, which is shown instead of a replay.
// - naive: a plain QPainter program drawing the same runs (a font and a text per run, shaped on
//   every call); floor: the same glyphs, already shaped, painted with nothing else. Both for
//   reference, not paths the program takes.
// - replay: the replay alone at several output scales, per device pixel.
#include "pages/catalogue.h"
#include "pages/surfaces.h"
#include "render/canvas.h"
#include "render/faces.h"
#include "render/fontcache.h"
#include "render/shapedruns.h"
#include "shell/keptimages.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

pages::Surfaces* surfaces = nullptr;
QStringList pageNumbers;

// Another page than number, to leave it before each timed visit.
QString otherThan(const QString& number)
{
    return number == pageNumbers.first() ? pageNumbers.last() : pageNumbers.first();
}

void clearProcessCaches()
{
    render::FontCache::instance().clear();
    render::ShapedRunCache::instance().clear();
}

// One visit: the page recorded, then replayed into the image the window shows.
double timedVisit(const QString& number)
{
    const auto start = std::chrono::steady_clock::now();
    const render::Canvas& canvas = surfaces->draw(number, false);
    QImage image = canvas.toImage();
    benchmark::DoNotOptimize(image.constBits());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void cachesCleared(benchmark::State& state, const QString& number)
{
    for (auto _ : state) {
        surfaces->draw(otherThan(number), false);
        clearProcessCaches();
        state.SetIterationTime(timedVisit(number));
    }
}

void revisit(benchmark::State& state, const QString& number)
{
    for (auto _ : state) {
        surfaces->draw(otherThan(number), false);
        state.SetIterationTime(timedVisit(number));
    }
}

// The page's runs, lines and circles as a plain QPainter program draws them.
void keptImage(benchmark::State& state, const QString& number)
{
    shell::KeptImages kept(qsizetype(48) << 20);
    const render::Canvas& page = surfaces->draw(number, false);
    kept.keep(page, 1.0, page.toImage());
    for (auto _ : state) {
        surfaces->draw(otherThan(number), false);
        const auto start = std::chrono::steady_clock::now();
        QImage image = kept.find(surfaces->draw(number, false), 1.0);
        if (image.isNull())
            state.SkipWithError("the page drew another list");
        benchmark::DoNotOptimize(image.constBits());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void naive(benchmark::State& state, const QString& number)
{
    struct Run {
        QFont font;
        QColor colour;
        QPointF baseline;
        QString text;
    };
    const render::Canvas& canvas = surfaces->draw(number, false);
    const QColor back = canvas.backColor();
    const QSize size(canvas.width(), canvas.height());
    std::vector<Run> runs;
    std::vector<render::DrawOp> shapes;
    for (const render::DrawOp& op : canvas.displayList()) {
        if (op.kind == render::DrawOp::Kind::Text || op.kind == render::DrawOp::Kind::Glyph)
            runs.push_back({render::FaceResolver::instance().font(op.face, op.size, op.bold, op.italic), op.color,
                            QPointF(op.x, op.y + op.ascent), op.text});
        else
            shapes.push_back(op);
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.fillRect(QRect(QPoint(0, 0), size), back);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const Run& run : runs) {
            painter.setPen(run.colour);
            painter.setFont(run.font);
            painter.drawText(run.baseline, run.text);
        }
        for (const render::DrawOp& op : shapes) {
            painter.setPen(op.color);
            if (op.kind == render::DrawOp::Kind::Line)
                painter.drawLine(QPointF(op.x, op.y), QPointF(op.x2, op.y2));
            else if (op.kind == render::DrawOp::Kind::Box)
                painter.drawRect(QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2)));
            else
                painter.drawEllipse(QPointF(op.x, op.y), op.r, op.r);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// The least any visit can cost with the toolkit: the page's glyphs, already shaped and placed,
// and its lines and circles painted onto a filled image, with nothing recorded or looked up. Not a
// path the program takes: the floor its visits are measured against.
void toolkitFloor(benchmark::State& state, const QString& number)
{
    struct Glyphs {
        QPointF origin;
        QGlyphRun run;
        QColor colour;
    };
    const render::Canvas& canvas = surfaces->draw(number, false);
    const QColor back = canvas.backColor();
    const QSize size(canvas.width(), canvas.height());
    std::vector<Glyphs> glyphs;
    std::vector<render::DrawOp> shapes;
    for (const render::DrawOp& op : canvas.displayList()) {
        if (op.kind != render::DrawOp::Kind::Text && op.kind != render::DrawOp::Kind::Glyph) {
            shapes.push_back(op);
            continue;
        }
        const render::PlacedGlyphs placed = render::placedGlyphs(op);
        for (const QGlyphRun& run : placed.runs)
            glyphs.push_back({placed.origin, run, op.color});
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QImage image(size, QImage::Format_RGB32);
        image.fill(back);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const Glyphs& g : glyphs) {
            painter.setPen(g.colour);
            painter.drawGlyphRun(g.origin, g.run);
        }
        for (const render::DrawOp& op : shapes)
            render::paintOp(painter, op);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// Replay alone of all pages at an output scale and device pixel ratio, per device pixel.
void replayAtScale(benchmark::State& state, double scale, double ratio)
{
    std::vector<render::Canvas> pages;
    for (const QString& number : pageNumbers)
        pages.push_back(surfaces->draw(number, false));
    double pixels = 0;
    for (const render::Canvas& page : pages)
        pixels += std::ceil(page.width() * scale * ratio) * std::ceil(page.height() * scale * ratio);
    for (auto _ : state) {
        for (const render::Canvas& page : pages) {
            QImage image = page.toImage(scale, ratio);
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.counters["per_device_px"] =
        benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

double median(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    const std::size_t n = t.size();
    return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
}

// Prints the table, then for each case the median over pages and all pages together, each as
// a fraction of the revisit, and the cost of a device pixel at each scale as a fraction of its
// cost at scale 2 (medians over repetitions).
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            const auto px = run.counters.find("per_device_px");
            times_[name].push_back(px != run.counters.end() ? double(px->second) * 1e9 : run.GetAdjustedRealTime());
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* visit : {"cachesCleared", "revisit", "keptImage", "naive", "floor"}) {
            std::vector<double> ratios;
            double visits = 0, revisits = 0;
            for (const QString& number : pageNumbers) {
                const std::string page = number.toStdString();
                const auto v = times_.find(std::string(visit) + "/" + page);
                const auto r = times_.find("revisit/" + page);
                if (v == times_.end() || r == times_.end())
                    continue;
                ratios.push_back(median(v->second) / median(r->second));
                visits += median(v->second);
                revisits += median(r->second);
            }
            if (!ratios.empty())
                std::printf("%s: all %zu pages %.2f ms, %.2f x revisit (per page median %.2f x)\n", visit, ratios.size(),
                            visits / 1e6, visits / revisits, median(ratios));
        }
        const auto base = times_.find("replay/scale:2");
        if (base == times_.end())
            return;
        for (const auto& [name, t] : times_) {
            if (name.rfind("replay/", 0) == 0)
                std::printf("%s: %.3f ns per device pixel, %.2f x scale 2\n", name.c_str(), median(t),
                            median(t) / median(base->second));
        }
    }

private:
    std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    QGuiApplication app(argc, argv);
    pages::Surfaces drawn;
    surfaces = &drawn;
    for (const pages::PageEntry& entry : pages::catalogue())
        pageNumbers << entry.number;

    for (const QString& number : pageNumbers) {
        const std::string page = number.toStdString();
        benchmark::RegisterBenchmark(("cachesCleared/" + page).c_str(), cachesCleared, number)->UseManualTime();
        benchmark::RegisterBenchmark(("revisit/" + page).c_str(), revisit, number)->UseManualTime();
        benchmark::RegisterBenchmark(("keptImage/" + page).c_str(), keptImage, number)->UseManualTime();
        benchmark::RegisterBenchmark(("naive/" + page).c_str(), naive, number)->UseManualTime();
        benchmark::RegisterBenchmark(("floor/" + page).c_str(), toolkitFloor, number)->UseManualTime();
    }
    for (const double scale : {1.0, 2.0, 4.0, 8.0})
        benchmark::RegisterBenchmark(("replay/scale:" + std::to_string(int(scale))).c_str(), replayAtScale, scale, 1.0);
    benchmark::RegisterBenchmark("replay/devicePixelRatio:4", replayAtScale, 1.0, 4.0);
    benchmark::RunSpecifiedBenchmarks(new SummaryReporter);
    benchmark::Shutdown();
    return 0;
}

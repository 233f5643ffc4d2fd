// One worst-case tick through the picture widget, which draws on the shared
// raster, beside the same primitives drawn with a bare QPainter on a QImage,
// and one run setup.
//
// The worst tick erases and draws both carts and drops both trail dots: with
// both start times 0 that is every fourth tick of a run. Each timed iteration
// is exactly such a tick; the three ticks between them, the restart at the end
// of a run and the repaint the event loop would do afterwards lie outside the
// timed region (manual timing).

#include "platform/qt/picturewidget.h"
#include "platform/qt/localemarks.h"
#include "sim/simulation.h"
#include "tests/support/recordingpicture.h"

#include <QApplication>
#include <QLocale>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::Primitive;

// Both carts move for the whole ten seconds, cart 2 facing left: 400 drawing
// ticks, a dot on every fourth.
constexpr sim::Parameters WorstCase{-100, 100, 100, -100, 0, 0, 100};
constexpr int TicksPerRun = 400;
constexpr int TicksPerDot = 4;
constexpr int PrimitivesOfWorstTick = 4 * 14 + 2;

double seconds(Clock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

// The picture at its laid-out size, shown on the offscreen screen so that its
// update requests take their real path (a hidden widget drops them at once).
struct LaidOutPicture
{
    explicit LaidOutPicture(bool shown = true)
    {
        picture.resize(697, 249);
        picture.setDrawWidth(2);
        picture.setFontSize(15);
        if (shown)
            picture.show();
        QCoreApplication::processEvents();
    }
    PictureWidget picture;
};

// Drives a simulation tick by tick; every call to worstTick() returns after
// one dot tick, the ticks before it run untimed. Between ticks the event loop
// repaints, as it would between timer events, so every tick starts with
// nothing pending.
class TickDriver
{
public:
    explicit TickDriver(platform::Picture& picture) : simulation_(picture, platform::marksOf(QLocale()))
    {
        restart();
    }

    template <typename Timed>
    bool worstTick(Timed&& timed)
    {
        if (ticks_ == TicksPerRun)
            restart();
        while ((ticks_ + 1) % TicksPerDot != 0)
            step();
        bool continued = false;
        timed([&] { continued = simulation_.tick(WorstCase); });
        ++ticks_;
        return continued;
    }

    sim::Simulation& simulation() { return simulation_; }

private:
    void restart()
    {
        simulation_.start(WorstCase);
        ticks_ = 0;
        QCoreApplication::processEvents();
    }
    void step()
    {
        simulation_.tick(WorstCase);
        ++ticks_;
        QCoreApplication::processEvents();
    }

    sim::Simulation simulation_;
    int ticks_ = 0;
};

void tickOnPicture(benchmark::State& state, bool shown)
{
    LaidOutPicture laidOut(shown);
    TickDriver run(laidOut.picture);
    for (auto _ : state) {
        Clock::duration elapsed{};
        const bool continued = run.worstTick([&](auto&& tick) {
            const auto begin = Clock::now();
            tick();
            elapsed = Clock::now() - begin;
        });
        if (!continued) {
            state.SkipWithError("a measured tick ended the run");
            break;
        }
        state.SetIterationTime(seconds(elapsed));
        // The repaint that would follow in the event loop, untimed.
        QCoreApplication::processEvents();
    }
}

void BM_TickOnPictureWidget(benchmark::State& state)
{
    tickOnPicture(state, true);
}
BENCHMARK(BM_TickOnPictureWidget)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same on a hidden widget, whose update requests cost nothing: the
// difference is the widget's bookkeeping of changed areas.
void BM_TickOnHiddenPictureWidget(benchmark::State& state)
{
    tickOnPicture(state, false);
}
BENCHMARK(BM_TickOnHiddenPictureWidget)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same tick with the event loop's repaint of the changed areas timed too.
void BM_TickOnPictureWidgetWithRepaint(benchmark::State& state)
{
    LaidOutPicture laidOut;
    TickDriver run(laidOut.picture);
    for (auto _ : state) {
        Clock::duration elapsed{};
        run.worstTick([&](auto&& tick) {
            const auto begin = Clock::now();
            tick();
            QCoreApplication::processEvents();
            elapsed = Clock::now() - begin;
        });
        state.SetIterationTime(seconds(elapsed));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_TickOnPictureWidgetWithRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The lines and circles of one worst tick in the middle of a run, as the
// simulation hands them over.
std::vector<Primitive> recordedWorstTick()
{
    testing_support::RecordingPicture recorder(10455.0f, 3735.0f);
    TickDriver run(recorder);
    for (int dots = 0; dots < TicksPerRun / TicksPerDot / 2 - 1; ++dots)
        run.worstTick([](auto&& tick) { tick(); });
    run.worstTick([&](auto&& tick) {
        recorder.log.clear();
        tick();
    });
    std::vector<Primitive> drawn;
    for (const Primitive& p : recorder.log)
        if (p.kind == Primitive::Kind::Line || p.kind == Primitive::Kind::Circle)
            drawn.push_back(p);
    return drawn;
}

QColor toQColor(platform::Colour colour)
{
    return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

void replay(QPainter& painter, const Primitive& p)
{
    constexpr double twips = platform::TwipsPerPixel;
    painter.setPen(QPen(toQColor(p.colour), 2));
    if (p.kind == Primitive::Kind::Line) {
        painter.drawLine(QPointF(p.x1 / twips, p.y1 / twips), QPointF(p.x2 / twips, p.y2 / twips));
    } else {
        const double r = p.x2 / twips;
        painter.drawEllipse(QPointF(p.x1 / twips, p.y1 / twips), r, r);
    }
}

QImage backgroundImage()
{
    LaidOutPicture laidOut; // the image the widget itself would draw into
    QImage image(laidOut.picture.image().size(), QImage::Format_RGB32);
    image.fill(toQColor(platform::Cyan));
    return image;
}

bool checkedWorstTick(benchmark::State& state, const std::vector<Primitive>& drawn)
{
    if (static_cast<int>(drawn.size()) == PrimitivesOfWorstTick)
        return true;
    state.SkipWithError(("the recorded tick drew " + std::to_string(drawn.size()) + " primitives, not " +
                         std::to_string(PrimitivesOfWorstTick))
                            .c_str());
    return false;
}

// The floor: one painter on a plain image, the primitives of one worst tick.
void BM_SamePrimitivesOnQImage(benchmark::State& state)
{
    const std::vector<Primitive> drawn = recordedWorstTick();
    if (!checkedWorstTick(state, drawn))
        return;
    QImage image = backgroundImage();
    for (auto _ : state) {
        const auto begin = Clock::now();
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setBrush(Qt::NoBrush);
            for (const Primitive& p : drawn)
                replay(painter, p);
        }
        state.SetIterationTime(seconds(Clock::now() - begin));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_SamePrimitivesOnQImage)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What opening a painter per primitive would cost, for comparison with the
// floor above.
void BM_SamePrimitivesOnQImagePainterEach(benchmark::State& state)
{
    const std::vector<Primitive> drawn = recordedWorstTick();
    if (!checkedWorstTick(state, drawn))
        return;
    QImage image = backgroundImage();
    for (auto _ : state) {
        const auto begin = Clock::now();
        for (const Primitive& p : drawn) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setBrush(Qt::NoBrush);
            replay(painter, p);
        }
        state.SetIterationTime(seconds(Clock::now() - begin));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_SamePrimitivesOnQImagePainterEach)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One "Iniciar Movimiento": strips, previous carts, axis, ticks and labels.
void BM_RunSetup(benchmark::State& state)
{
    LaidOutPicture laidOut;
    TickDriver run(laidOut.picture);
    run.worstTick([](auto&& tick) { tick(); }); // leaves carts for the setup to erase
    for (auto _ : state) {
        const auto begin = Clock::now();
        const bool accepted = run.simulation().start(WorstCase);
        state.SetIterationTime(seconds(Clock::now() - begin));
        if (!accepted) {
            state.SkipWithError("the run was refused");
            break;
        }
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_RunSetup)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Keeps the median of each benchmark (or its single result) for the summary.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            const double us = run.GetAdjustedRealTime() * toMicroseconds(run.time_unit);
            std::string& how = kind_[run.run_name.function_name];
            if (median || how.empty()) {
                micros_[run.run_name.function_name] = us;
                how = median ? "median" : "single run";
            }
        }
    }

    void summary() const
    {
        const double tick = figure("BM_TickOnPictureWidget");
        const double repainted = figure("BM_TickOnPictureWidgetWithRepaint");
        const double floor = figure("BM_SamePrimitivesOnQImage");
        const double painterEach = figure("BM_SamePrimitivesOnQImagePainterEach");
        const double hidden = figure("BM_TickOnHiddenPictureWidget");
        const double setup = figure("BM_RunSetup");
        std::printf("\nsummary (%s of each)\n", kind("BM_TickOnPictureWidget").c_str());
        if (tick > 0 && floor > 0) {
            std::printf("  worst tick, picture widget        %9.2f us  (%.4f %% of the 100 ms tick)\n", tick,
                        tick / 1000.0);
            std::printf("  same primitives, bare QPainter    %9.2f us\n", floor);
            std::printf("  ratio                             %9.2f    (target <= 1.5)\n", tick / floor);
        }
        if (painterEach > 0)
            std::printf("  same, a QPainter per primitive    %9.2f us\n", painterEach);
        if (hidden > 0)
            std::printf("  worst tick, hidden picture widget %9.2f us  (no bookkeeping of changed areas)\n", hidden);
        if (repainted > 0)
            std::printf("  worst tick with its repaint       %9.2f us  (%.4f %% of the 100 ms tick)\n", repainted,
                        repainted / 1000.0);
        if (setup > 0)
            std::printf("  run setup                         %9.2f us\n", setup);
    }

private:
    static double toMicroseconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-3;
        case benchmark::kMicrosecond: return 1.0;
        case benchmark::kMillisecond: return 1e3;
        case benchmark::kSecond: return 1e6;
        }
        return 1.0;
    }
    double figure(const std::string& name) const
    {
        const auto found = micros_.find(name);
        return found == micros_.end() ? 0.0 : found->second;
    }
    std::string kind(const std::string& name) const
    {
        const auto found = kind_.find(name);
        return found == kind_.end() ? "result" : found->second;
    }

    std::map<std::string, double> micros_;
    std::map<std::string, std::string> kind_;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Medians over repetitions unless told otherwise.
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (char* arg : args)
        repetitionsGiven |= std::strncmp(arg, "--benchmark_repetitions", 23) == 0;
    static char repetitions[] = "--benchmark_repetitions=11";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    if (!repetitionsGiven) {
        args.push_back(repetitions);
        args.push_back(aggregatesOnly);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.summary();
    benchmark::Shutdown();
    return 0;
}

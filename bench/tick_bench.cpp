// One worst-case tick on the shared raster alone (the floor), the same tick
// through the picture widget, its repaint, and one run setup, at the screen
// ratio given with --ratio (1 unless told), in wall time or, with
// --clock=cpu, in the CPU time of the whole process.
//
// The worst tick erases and draws both carts and drops both trail dots: with
// both start times 0 that is every fourth tick of a run. Each timed iteration
// is exactly such a tick; the three ticks between them, the restart at the end
// of a run and the repaint the event loop would do afterwards lie outside the
// timed region (manual timing) unless a benchmark times the repaint.

#include "desktop/localemarks.h"
#include "desktop/picturewidget.h"
#include "picture/labelglyphs.h"
#include "picture/outlineglyphs.h"
#include "picture/raster.h"
#include "sim/simulation.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Wall time, or with --clock=cpu the CPU time of all the process's threads
// (Qt hands large image conversions to a thread pool): on a machine shared
// with other work the scheduler's pauses land in wall time, however little
// the tick does.
bool cpuClock = false;
struct Clock
{
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now()
    {
        if (!cpuClock)
            return time_point(std::chrono::duration_cast<duration>(
                std::chrono::steady_clock::now().time_since_epoch()));
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
    }
};

// Both carts move for the whole ten seconds, cart 2 facing left: 400 drawing
// ticks, a dot on every fourth.
constexpr sim::Parameters WorstCase{-100, 100, 100, -100, 0, 0, 100};
constexpr int TicksPerRun = 400;
constexpr int TicksPerDot = 4;

// The picture's laid-out size and, inside its 2-pixel border, the drawing area.
constexpr int PictureWidth = 697;
constexpr int PictureHeight = 249;
constexpr int AreaWidth = PictureWidth - 4;
constexpr int AreaHeight = PictureHeight - 4;

double seconds(Clock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

// Paint events that reach a widget, so that a benchmark knows the repaint it
// timed did happen.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

// The picture at its laid-out size in a window, as the program shows it, on
// the offscreen screen so that its update requests take their real path (a
// hidden widget drops them at once).
struct LaidOutPicture
{
    explicit LaidOutPicture(bool shown = true)
    {
        window.resize(PictureWidth + 40, PictureHeight + 40);
        picture.setGeometry(20, 20, PictureWidth, PictureHeight);
        picture.setDrawWidth(2);
        picture.setFontSize(15);
        picture.installEventFilter(&paints);
        if (shown)
            window.show();
        QCoreApplication::processEvents();
    }
    QWidget window;
    PictureWidget picture{&window};
    PaintCounter paints;
};

// The shared raster as the widget makes it at this ratio, with the labels'
// outlines as the widget has them.
struct BareRaster
{
    BareRaster()
    {
        raster.setDrawWidth(2);
        raster.setFontSize(15);
    }
    picture::OutlineGlyphs glyphs{picture::labelGlyphs};
    picture::Raster raster{{PictureWidth * platform::TwipsPerPixel, PictureHeight * platform::TwipsPerPixel},
                           {AreaWidth, AreaHeight},
                           {static_cast<int>(std::lround(AreaWidth * qApp->devicePixelRatio())),
                            static_cast<int>(std::lround(AreaHeight * qApp->devicePixelRatio()))},
                           glyphs,
                           picture::PixelFormat::XrgbWord};
};

// Drives a simulation tick by tick; every call to worstTick() returns after
// one dot tick, the ticks before it run untimed. After every untimed tick
// `settle` hands the changes on (the widget's repaint in the event loop, or
// the raster's changed area taken), so every tick starts with nothing pending.
class TickDriver
{
public:
    explicit TickDriver(platform::Picture& picture,
                        std::function<void()> settle = [] { QCoreApplication::processEvents(); })
        : simulation_(picture, platform::marksOf(QLocale())), settle_(std::move(settle))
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
    void settle() { settle_(); }

private:
    void restart()
    {
        simulation_.start(WorstCase);
        ticks_ = 0;
        settle_();
    }
    void step()
    {
        simulation_.tick(WorstCase);
        ++ticks_;
        settle_();
    }

    sim::Simulation simulation_;
    std::function<void()> settle_;
    int ticks_ = 0;
};

// The floor: the same tick on the shared raster alone, which decides every
// pixel the widget shows; taking its changed area lies outside the timing.
void BM_TickOnRaster(benchmark::State& state)
{
    BareRaster bare;
    TickDriver run(bare.raster, [&] { bare.raster.takeChanged(); });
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
        run.settle();
    }
}
BENCHMARK(BM_TickOnRaster)->UseManualTime()->Unit(benchmark::kMicrosecond);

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

// The same tick with the event loop's repaint of the changed areas timed too
// (`repaint`: the repaint alone, timed after an untimed tick).
void tickAndRepaint(benchmark::State& state, bool timeTheTick)
{
    LaidOutPicture laidOut;
    TickDriver run(laidOut.picture);
    for (auto _ : state) {
        Clock::duration elapsed{};
        int paints = 0;
        run.worstTick([&](auto&& tick) {
            const auto begin = Clock::now();
            tick();
            const auto ticked = Clock::now();
            const int before = laidOut.paints.count;
            // Now and then the update request lands in the next round of the loop.
            for (int round = 0; round < 10 && laidOut.paints.count == before; ++round)
                QCoreApplication::processEvents();
            paints = laidOut.paints.count - before;
            elapsed = Clock::now() - (timeTheTick ? begin : ticked);
        });
        if (paints == 0) {
            state.SkipWithError("the tick was not repainted");
            break;
        }
        state.SetIterationTime(seconds(elapsed));
        QCoreApplication::processEvents();
    }
}

void BM_TickOnPictureWidgetWithRepaint(benchmark::State& state)
{
    tickAndRepaint(state, true);
}
BENCHMARK(BM_TickOnPictureWidgetWithRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RepaintOfWorstTick(benchmark::State& state)
{
    tickAndRepaint(state, false);
}
BENCHMARK(BM_RepaintOfWorstTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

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

    void summary(double ratio) const
    {
        const double floor = figure("BM_TickOnRaster");
        const double tick = figure("BM_TickOnPictureWidget");
        const double hidden = figure("BM_TickOnHiddenPictureWidget");
        const double repaint = figure("BM_RepaintOfWorstTick");
        const double repainted = figure("BM_TickOnPictureWidgetWithRepaint");
        const double setup = figure("BM_RunSetup");
        std::printf("\nsummary at ratio %g (%s of each, %s)\n", ratio, kind("BM_TickOnPictureWidget").c_str(),
                    cpuClock ? "the process's CPU time" : "wall time");
        if (floor > 0)
            std::printf("  worst tick, shared raster alone   %9.2f us  (the floor)\n", floor);
        if (tick > 0)
            std::printf("  worst tick, picture widget        %9.2f us  (%.4f %% of the 100 ms tick)\n", tick,
                        tick / 1000.0);
        if (tick > 0 && floor > 0)
            std::printf("  widget over the raster            %9.2f us  (ratio %.2f)\n", tick - floor, tick / floor);
        if (hidden > 0)
            std::printf("  worst tick, hidden picture widget %9.2f us  (no update requests)\n", hidden);
        if (repaint > 0)
            std::printf("  repaint of the worst tick         %9.2f us\n", repaint);
        if (repainted > 0)
            std::printf("  worst tick with its repaint       %9.2f us  (%.2f x the tick; target <= 2)\n", repainted,
                        tick > 0 ? repainted / tick : 0.0);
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
    // --ratio=R: the screen's device pixel ratio, as a scaled screen sets it.
    std::vector<char*> qtArgs;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--ratio=", 8) == 0)
            qputenv("QT_SCALE_FACTOR", argv[i] + 8);
        else if (std::strcmp(argv[i], "--clock=cpu") == 0)
            cpuClock = true;
        else
            qtArgs.push_back(argv[i]);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtCount = static_cast<int>(qtArgs.size());
    QApplication app(qtCount, qtArgs.data()); // Qt keeps these: they stay as they are
    std::vector<char*> args(qtArgs.begin(), qtArgs.begin() + qtCount);

    // Medians over repetitions unless told otherwise.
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
    reporter.summary(app.devicePixelRatio());
    benchmark::Shutdown();
    return 0;
}

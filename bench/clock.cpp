// Clock fidelity: the wall time of a real ten-second run (400 drawing ticks
// of Timer1, about 40 s) against the ideal, with the event loop and the timer
// doing the pacing. A measuring program, not a test: it takes 40 s.

#include "behaviour/program.h"
#include "desktop/shell.h"
#include "desktop/simulationwindow.h"
#include "desktop/titlewindow.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point begin, Clock::time_point end)
{
    return std::chrono::duration<double>(end - begin).count();
}

// Calls back when a widget is disabled; the stop button is disabled exactly
// when the run ends.
class DisabledWatch : public QObject
{
public:
    // The callback runs inside the event's delivery. Qt drops the filter when this object is
    // destroyed, so a watch may be a local of one run.
    template <typename Callback>
    DisabledWatch(QWidget* widget, Callback callback) : widget_(widget), callback_(callback)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends EnabledChange after the state has changed, so isEnabled() already tells the new
        // state and the change to enabled passes unreported.
        if (watched == widget_ && event->type() == QEvent::EnabledChange && !widget_->isEnabled())
            callback_();
        // The widget still gets the event itself.
        return false;
    }

private:
    QWidget* widget_;
    std::function<void()> callback_;
};

constexpr int DrawingTicks = 400;
constexpr double Interval = behaviour::TickMilliseconds / 1000.0;

struct Measured
{
    double drawing = 0; // click to the 400th tick, seconds
    double whole = 0;   // click to the end of the run
    double shortestGap = 0, medianGap = 0, longestGap = 0, worstOffset = 0; // milliseconds
};

// One run through the start button, paced by the window's own timer.
bool measureRun(SimulationWindow& window, Measured& measured)
{
    std::vector<Clock::time_point> ticks;
    // Room for more than the 400 expected stamps, so that no reallocation disturbs the timing.
    ticks.reserve(512);
    // The eighth box's text serves as the tick signal: textChanged comes only when the text really
    // differs. The lambda refers to the local `ticks`, so the connection must be cut before this
    // function returns.
    const auto connection =
        QObject::connect(window.box(8), &QLineEdit::textChanged, [&] { ticks.push_back(Clock::now()); });

    QEventLoop loop;
    Clock::time_point ended{};
    DisabledWatch watch(window.stopButton(), [&] {
        ended = Clock::now();
        loop.quit();
    });
    // A bound, so that a broken timer cannot keep this running for ever.
    QTimer bound;
    bound.setSingleShot(true);
    // Exit code 1 tells the time limit from the watch's quit(), which gives 0.
    QObject::connect(&bound, &QTimer::timeout, &loop, [&] { loop.exit(1); });
    bound.start(std::chrono::seconds(90));

    // Stamped before the click, so the handling of the click and the run's setup count in the
    // measured times.
    const Clock::time_point clicked = Clock::now();
    QTest::mouseClick(window.startButton(), Qt::LeftButton);
    const bool started = window.runActive();
    // The loop is entered only if the run started, since otherwise nothing but the time limit
    // would end it.
    const bool finished = started && loop.exec() == 0 && !window.runActive();
    QObject::disconnect(connection);
    if (!started || !finished) {
        std::fprintf(stderr, "clock: the run %s\n", started ? "did not end within 90 s" : "did not start");
        return false;
    }
    // The figures below rely on this count: the offsets index all 400 stamps and the gaps need at
    // least two.
    if (static_cast<int>(ticks.size()) != DrawingTicks) {
        std::fprintf(stderr, "clock: %zu drawing ticks, expected %d\n", ticks.size(), DrawingTicks);
        return false;
    }

    measured.drawing = secondsSince(clicked, ticks.back());
    measured.whole = secondsSince(clicked, ended);
    std::vector<double> gaps;
    for (std::size_t i = 1; i < ticks.size(); ++i)
        gaps.push_back(secondsSince(ticks[i - 1], ticks[i]) * 1000.0);
    std::sort(gaps.begin(), gaps.end());
    measured.shortestGap = gaps.front();
    // 400 ticks leave 399 gaps, so index 199 is the true middle, with 199 on either side.
    measured.medianGap = gaps[gaps.size() / 2];
    measured.longestGap = gaps.back();
    // Tick i is due i + 1 intervals after the click, not one after its predecessor, so small
    // delays that add up show here even when each gap looks good. Early and late count alike.
    for (int i = 0; i < DrawingTicks; ++i)
        measured.worstOffset = std::max(measured.worstOffset,
                                        std::abs(secondsSince(clicked, ticks[i]) - (i + 1) * Interval) * 1000.0);
    return true;
}

// Percent off the ideal, positive when slow: 40.2 s against 40 s gives +0.5.
double error(double seconds, double ideal)
{
    return (seconds - ideal) / ideal * 100.0;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform when constructed. A platform
    // set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to one run, so the medians below have a
    // value to work on.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;

    Shell shell;
    shell.start();
    QTest::mouseClick(shell.titleWindow().continueButton(), Qt::LeftButton);
    SimulationWindow& window = *shell.simulationWindow();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "clock: the window was not shown\n");
        return 1;
    }
    // Final time 10.0 s; both carts move, so the extent is not empty.
    window.slider(7)->setValue(100);
    window.slider(1)->setValue(-50);
    window.slider(3)->setValue(50);
    window.slider(4)->setValue(-20);

    const double idealDrawing = DrawingTicks * Interval;
    const double idealWhole = (DrawingTicks + 1) * Interval; // the 401st event ends the run
    std::printf("clock: %d run(s) of 400 drawing ticks (final time 10.0 s), platform %s\n", runs,
                qPrintable(QGuiApplication::platformName()));
    std::vector<Measured> all;
    // The first run that fails ends the program with 1, before any summary.
    for (int run = 1; run <= runs; ++run) {
        Measured m;
        if (!measureRun(window, m))
            return 1;
        std::printf("  run %d: 400th tick at %.3f s (%+.3f %%), end at %.3f s (%+.3f %%); "
                    "gaps %.2f / %.2f / %.2f ms, worst offset %.2f ms\n",
                    run, m.drawing, error(m.drawing, idealDrawing), m.whole, error(m.whole, idealWhole),
                    m.shortestGap, m.medianGap, m.longestGap, m.worstOffset);
        all.push_back(m);
    }

    // Takes one field across the runs, averaging the two middle values when their number is even.
    // Each field is sorted on its own, so the summary's figures may come from different runs.
    auto median = [&](double Measured::*field) {
        std::vector<double> values;
        for (const Measured& m : all)
            values.push_back(m.*field);
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    };
    const double drawing = median(&Measured::drawing);
    const double whole = median(&Measured::whole);
    std::printf("  wall time to the 400th tick   %.3f s   (ideal %.3f s, error %+.3f %%; target within 0.5 %%)\n",
                drawing, idealDrawing, error(drawing, idealDrawing));
    std::printf("  wall time to the end of run   %.3f s   (ideal %.3f s, error %+.3f %%)\n", whole, idealWhole,
                error(whole, idealWhole));
    // These are medians of each run's own extremes: worst offsets of 1, 2 and 9 ms print as 2.
    std::printf("  tick gaps min/median/max      %.2f / %.2f / %.2f ms; worst offset from schedule %.2f ms\n",
                median(&Measured::shortestGap), median(&Measured::medianGap), median(&Measured::longestGap),
                median(&Measured::worstOffset));
    // The exit code tells only that the runs were completed; the error against the target is
    // printed, not judged.
    return 0;
}

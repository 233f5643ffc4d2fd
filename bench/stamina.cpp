// Stamina: resident memory before and after a thousand runs and a thousand
// trips between the two windows, in one process. The ticks are driven
// directly, so the runs take seconds rather than hours.

#include "desktop/shell.h"
#include "desktop/simulationwindow.h"
#include "desktop/titlewindow.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// VmRSS of this process in KiB.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Run number i, with parameters that sweep the sliders' ranges: most runs move
// both carts, some start a cart after the final time, end at once (final time
// 0) or are refused (empty extent). Returns the ticks handled.
long oneRun(SimulationWindow& window, int i)
{
    auto spread = [i](int factor, int low, int high) { return low + (i * factor) % (high - low + 1); };
    window.slider(1)->setValue(spread(37, -100, 100));
    window.slider(2)->setValue(i % 50 == 0 ? window.slider(1)->value() : spread(53, -100, 100));
    window.slider(3)->setValue(i % 50 == 0 ? 0 : spread(29, -100, 100));
    window.slider(4)->setValue(i % 50 == 0 ? 0 : spread(71, -100, 100));
    window.slider(5)->setValue(spread(7, 0, 100) / 4);
    window.slider(6)->setValue(spread(11, 0, 100) / 3);
    window.slider(7)->setValue(spread(13, 0, 100));

    QTest::mouseClick(window.startButton(), Qt::LeftButton);
    long ticks = 0;
    while (window.runActive()) {
        window.tick();
        ++ticks;
    }
    settle(); // the repaint the event loop would do
    return ticks;
}

void oneTrip(Shell& shell)
{
    QTest::mouseClick(shell.simulationWindow()->returnButton(), Qt::LeftButton);
    settle();
    QTest::mouseClick(shell.titleWindow().continueButton(), Qt::LeftButton);
    settle();
}

void report(const char* phase, int count, long before, long after)
{
    const long growth = after - before;
    std::printf("  %-32s %5d   %8ld KiB -> %8ld KiB   growth %+6ld KiB (%+.3f MB; target under 1 MB)\n", phase,
                count, before, after, growth, growth / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    constexpr int runs = 1000;
    constexpr int trips = 1000;
    constexpr int warmUp = 50;

    Shell shell;
    shell.start();
    settle();
    QTest::mouseClick(shell.titleWindow().continueButton(), Qt::LeftButton);
    settle();
    SimulationWindow* window = shell.simulationWindow();
    if (!window || !window->isVisible()) {
        std::fprintf(stderr, "stamina: \"Continuar\" did not show the simulation window\n");
        return 1;
    }

    // Warm-up: fonts, glyph caches, backing stores and allocator pools settle.
    for (int i = 0; i < warmUp; ++i)
        oneRun(*window, i);
    for (int i = 0; i < warmUp; ++i)
        oneTrip(shell);

    std::printf("stamina: %d runs with ticks driven directly, %d trips through the shell, after a warm-up of %d each\n",
                runs, trips, warmUp);

    const long beforeRuns = residentKiB();
    long ticks = 0;
    for (int i = 0; i < runs; ++i)
        ticks += oneRun(*window, warmUp + i);
    const long afterRuns = residentKiB();
    report("runs", runs, beforeRuns, afterRuns);
    std::printf("  %-32s %ld\n", "timer events handled", ticks);

    const long beforeTrips = residentKiB();
    for (int i = 0; i < trips; ++i)
        oneTrip(shell);
    const long afterTrips = residentKiB();
    report("trips \"Regresar\" / \"Continuar\"", trips, beforeTrips, afterTrips);

    if (shell.simulationWindow() != window || !window->isVisible()) {
        std::fprintf(stderr, "stamina: the simulation window was not kept\n");
        return 1;
    }
    return 0;
}

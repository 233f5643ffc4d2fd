/*
 * Drives a real Shell through random key presses, clicks and timer ticks, and checks after each
 * event that the windows agree with a small Model of what should show. anyEvent() makes the
 * events, apply() carries one out on the widgets and makes the matching change to the Model, and
 * check() compares the two. The run's clock and the locking of controls are worked out in the
 * Model rather than read back from the window, so apply() has to run before check() for each
 * event.
 */
#include "desktop/shell.h"
#include "desktop/simulationwindow.h"
#include "desktop/titlewindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <memory>
#include <ostream>

namespace {

enum class Kind { SliderKey, Start, Stop, Return, Continue, Ticks };

struct Event
{
    Kind kind;
    int slider; // 1..7 for SliderKey; how many timer events for Ticks
    int key;
};

// RapidCheck prints a failing sequence through this. Slider 3 with Qt::Key_Left comes out as "key
// on HScroll3 key 1000012", the key in hex.
std::ostream& operator<<(std::ostream& out, const Event& e)
{
    // Indexed by the enum's value, so the order must follow Kind.
    const char* names[] = {"key on HScroll", "Iniciar", "Detener", "Regresar", "Continuar", "ticks x"};
    out << names[int(e.kind)];
    if (e.kind == Kind::SliderKey)
        out << e.slider << " key " << std::hex << e.key << std::dec;
    if (e.kind == Kind::Ticks)
        out << e.slider;
    return out;
}

rc::Gen<Event> anyEvent()
{
    using namespace rc;
    const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    // The weights add up to 17, so a slider key comes about 6 times in 17 and a stop once. inRange
    // leaves out its upper end: sliders 1 to 7, ticks 1 to 29.
    return gen::weightedOneOf<Event>({
        {6, gen::apply([](int slider, int key) { return Event{Kind::SliderKey, slider, key}; },
                       gen::inRange(1, 8), gen::elementOf(std::vector<int>(std::begin(keys), std::end(keys))))},
        {3, gen::just(Event{Kind::Start, 0, 0})},
        {1, gen::just(Event{Kind::Stop, 0, 0})},
        {1, gen::just(Event{Kind::Return, 0, 0})},
        {2, gen::just(Event{Kind::Continue, 0, 0})},
        {4, gen::apply([](int n) { return Event{Kind::Ticks, n, 0}; }, gen::inRange(1, 30))},
    });
}

// What a user should see, kept apart from the windows: which window is up,
// whether a run is active, whether the final-time slider is unlocked, and
// the clock of the run.
struct Model
{
    bool simulationShown = false;
    bool running = false;
    bool finalTimeEnabled = true;
    double tiempo = 0.0;
    double lastShown = 0.0; // the time box within the current run
    bool sawRunEnd = false;
    bool sawReturnMidRun = false;
};

// Whether a start with these sliders has somewhere to go: all four end
// positions equal means an empty extent.
bool extentEmpty(const SimulationWindow& w)
{
    auto v = [&](int n) { return w.slider(n)->value(); };
    // Time and speed both count in tenths, hence the 100: with slider 7 at 20, slider 5 at 0,
    // slider 3 at 10 and slider 1 at -10, the end is 20 * 10 / 100 - 10 = -8.
    const double first1 = v(1), last1 = ((v(7) - v(5)) * v(3)) / 100.0 + v(1);
    const double first2 = v(2), last2 = ((v(7) - v(6)) * v(4)) / 100.0 + v(2);
    return first1 == last1 && first2 == last2 && first1 == first2;
}

void apply(Shell& shell, Model& model, const Event& e)
{
    SimulationWindow* w = shell.simulationWindow();
    switch (e.kind) {
    case Kind::Continue:
        if (model.simulationShown)
            return; // the title window is hidden: nobody can press it
        QTest::mouseClick(shell.titleWindow().continueButton(), Qt::LeftButton);
        model.simulationShown = true;
        return;
    case Kind::SliderKey:
        if (model.simulationShown)
            QTest::keyClick(w->slider(e.slider), Qt::Key(e.key));
        return;
    case Kind::Start:
        if (!model.simulationShown)
            return;
        {
            // Settled before the click, while model.running still tells the state the click meets.
            const bool accept = !model.running && !extentEmpty(*w);
            QTest::mouseClick(w->startButton(), Qt::LeftButton);
            if (accept) {
                model.running = true;
                model.finalTimeEnabled = false;
                model.tiempo = 0.0;
                model.lastShown = 0.0;
            } else if (!model.running) {
                // A refused start still puts the clock back to 0, but locks nothing.
                model.tiempo = 0.0;
            }
        }
        return;
    case Kind::Stop:
        if (!model.simulationShown)
            return;
        QTest::mouseClick(w->stopButton(), Qt::LeftButton);
        if (model.running) {
            model.running = false;
            model.finalTimeEnabled = true;
        }
        return;
    case Kind::Return:
        if (!model.simulationShown)
            return;
        QTest::mouseClick(w->returnButton(), Qt::LeftButton);
        model.sawReturnMidRun |= model.running;
        // finalTimeEnabled stays as it is: after leaving during a run, slider 7 remains locked
        // until a later run is stopped or reaches its end.
        model.running = false;
        model.simulationShown = false;
        return;
    case Kind::Ticks:
        // No window exists before the first Continue, so ticks do nothing then; later they also
        // reach a hidden window, where they must change nothing.
        for (int i = 0; i < e.slider && w; ++i) {
            const QString before = w->box(8)->text();
            const double clockBefore = w->simulation().state().Tiempo;
            w->tick();
            if (!model.running) {
                RC_ASSERT(w->box(8)->text() == before);
                RC_ASSERT(w->simulation().state().Tiempo == clockBefore);
            } else if (model.tiempo < w->slider(7)->value() / 10.0) {
                // Slider 7 at 20 means 2.0 seconds, about 80 of these steps; the tick that finds
                // the clock there ends the run without advancing it. The sum grows step by step
                // because check() compares it exactly, and a product could round differently.
                model.tiempo += 0.025;
                const double shown = w->box(8)->text().toDouble();
                RC_ASSERT(shown > model.lastShown);
                model.lastShown = shown;
            } else {
                model.running = false;
                model.finalTimeEnabled = true;
                model.sawRunEnd = true;
            }
        }
        return;
    }
}

void check(const Shell& shell, const Model& model)
{
    const SimulationWindow* w = shell.simulationWindow();
    const bool titleShown = shell.titleWindow().isVisible();
    const bool simulationShown = w && w->isVisible();
    RC_ASSERT(titleShown != simulationShown);
    RC_ASSERT(simulationShown == model.simulationShown);
    if (!w)
        return;
    RC_ASSERT(w->runActive() == model.running);
    RC_ASSERT(w->stopButton()->isEnabled() == model.running);
    RC_ASSERT(w->startButton()->isEnabled() == !model.running);
    for (int n = 1; n <= 6; ++n)
        RC_ASSERT(w->slider(n)->isEnabled() == !model.running);
    RC_ASSERT(w->slider(7)->isEnabled() == model.finalTimeEnabled);
    RC_ASSERT(w->simulation().state().Tiempo == model.tiempo);
}

RC_GTEST_PROP(ShellProperties, ControlStatesFollowTheRunOverAnyEvents, ())
{
    QLocale::setDefault(QLocale::c()); // the time box parses back with a point
    const auto events = *rc::gen::container<std::vector<Event>>(anyEvent());
    Shell shell;
    shell.start();
    Model model;
    check(shell, model);
    for (const Event& e : events) {
        apply(shell, model, e);
        check(shell, model);
    }
    RC_CLASSIFY(model.sawRunEnd, "a run reached its final time");
    RC_CLASSIFY(model.sawReturnMidRun, "left during a run");
}

} // namespace

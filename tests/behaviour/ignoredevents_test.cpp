/*
 * Each row of a table brings the program to some state, then sends it one event that should have
 * no effect. The preparation goes through the fake front end, while the event is a direct call on
 * the program. The test takes a snapshot between the two steps and compares it with what it finds
 * afterwards: calls to the views, drawing, program state, enabled controls and run variables. The
 * prepared states build on each other, so a change to the running state also reaches the stopped,
 * left and locked ones.
 */
#include "programtesting.h"

#include <functional>

namespace behaviourtesting {
namespace {

// Events that no user could raise at that moment, sent straight to the
// program past the front end: a stopped timer's event, a press of a disabled
// button or of a hidden window's button, a change of a slider that does not
// exist, a second start-up. Each changes nothing and asks nothing of the views.
using Action = std::function<void(ProgramTest&)>;

// The preparation gets the whole fixture, but the event gets only the program, so a row cannot
// send its event through the front end by mistake.
struct Unraisable
{
    // Also the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    Action given;
    std::function<void(behaviour::Program&)> event;
};

// Rows print as their names in failure messages.
void PrintTo(const Unraisable& row, std::ostream* out)
{
    *out << row.name;
}

// Empty because the fixture has already started the program: the title shows and no simulation
// exists yet.
const Action atStartUp = [](ProgramTest&) {};
const Action idle = [](ProgramTest& t) { t.openSimulation(); };
// The two timer events move the run on from its first state, so that a restart would show as
// changed run variables.
const Action running = [](ProgramTest& t) {
    t.openSimulation();
    t.startRun(20);
    t.fake.fireTimer();
    t.fake.fireTimer();
};
const Action stopped = [](ProgramTest& t) {
    running(t);
    t.fake.click(Button::Stop);
};
// Fires until the front end's timer stops, so the run ends by itself and no number of ticks is
// written down here.
const Action ended = [](ProgramTest& t) {
    t.openSimulation();
    t.startRun(1);
    while (t.fake.timerRunning())
        t.fake.fireTimer();
};
// Presses the button with every slider as it was loaded, which starts no run.
const Action refused = [](ProgramTest& t) {
    t.openSimulation();
    t.fake.click(Button::Start);
};
// The title shows here as it does at start-up, but now a simulation exists behind it, so its run
// variables are compared too.
const Action leftDuringARun = [](ProgramTest& t) {
    running(t);
    t.fake.click(Button::Return);
};
// Back in the simulation window after leaving during a run. Unlocking a slider would show in the
// enabled flags that the test compares.
const Action finalTimeLocked = [](ProgramTest& t) {
    leftDuringARun(t);
    t.fake.clickContinue();
};

// Events that several rows share; the others are written in their rows. Note that start raises the
// button's action, while startUp calls the program's own start().
const auto timer = [](behaviour::Program& p) { p.timerFired(); };
const auto start = [](behaviour::Program& p) { p.raise(behaviour::Action::Start); };
const auto stop = [](behaviour::Program& p) { p.raise(behaviour::Action::Stop); };
const auto regresar = [](behaviour::Program& p) { p.raise(behaviour::Action::Return); };
const auto startUp = [](behaviour::Program& p) { p.start(); };

// The same event appears under several states because each state is a separate case to ignore.
// Sliders 0 and 8 lie just outside the valid numbers 1 to 7.
const Unraisable unraisable[] = {
    {"TimerEventBeforeTheSimulationExists", atStartUp, timer},
    {"TimerEventAfterLoad", idle, timer},
    {"TimerEventAfterARefusedStart", refused, timer},
    {"TimerEventAfterDetener", stopped, timer},
    {"TimerEventAfterTheRunEnded", ended, timer},
    {"TimerEventWhileTheTitleShowsAfterRegresar", leftDuringARun, timer},
    {"IniciarWhileRunningDoesNotRestart", running, start},
    {"DetenerWhileIdle", idle, stop},
    {"DetenerDoesNotUnlockTheFinalTime", finalTimeLocked, stop},
    {"DetenerAfterTheRunEnded", ended, stop},
    {"IniciarBeforeTheSimulationExists", atStartUp, start},
    {"DetenerBeforeTheSimulationExists", atStartUp, stop},
    {"RegresarBeforeTheSimulationExists", atStartUp, regresar},
    {"SliderChangeBeforeTheSimulationExists", atStartUp,
     [](behaviour::Program& p) { p.raise(behaviour::Action::SliderChanged, 1); }},
    {"ClosingTheSimulationBeforeItExists", atStartUp, [](behaviour::Program& p) { p.simulationClosed(); }},
    {"IniciarWhileTheTitleShows", leftDuringARun, start},
    {"RegresarWhileTheTitleShows", leftDuringARun, regresar},
    {"ClosingTheHiddenSimulation", leftDuringARun, [](behaviour::Program& p) { p.simulationClosed(); }},
    {"SliderChangeWhileTheTitleShows", leftDuringARun,
     [](behaviour::Program& p) { p.raise(behaviour::Action::SliderChanged, 3); }},
    {"ContinuarWhileTheSimulationShows", idle,
     [](behaviour::Program& p) { p.raise(behaviour::Action::Continue); }},
    {"SalirWhileTheSimulationShows", running,
     [](behaviour::Program& p) { p.raise(behaviour::Action::Exit); }},
    {"ClosingTheHiddenTitle", running, [](behaviour::Program& p) { p.titleClosed(); }},
    {"ChangeOfSliderZero", idle, [](behaviour::Program& p) { p.raise(behaviour::Action::SliderChanged, 0); }},
    {"ChangeOfSliderEight", idle,
     [](behaviour::Program& p) { p.raise(behaviour::Action::SliderChanged, 8); }},
    // The program starts up once; a second start-up must not show a window.
    {"SecondStartUpOnTheTitle", atStartUp, startUp},
    {"SecondStartUpWhileTheSimulationShows", running, startUp},
    {"SecondStartUpAfterAVisit", leftDuringARun, startUp},
};

class UnraisableEventTest : public ProgramTest, public ::testing::WithParamInterface<Unraisable>
{
};

TEST_P(UnraisableEventTest, ChangesNothing)
{
    const Unraisable& row = GetParam();
    row.given(*this);
    // Must come after the preparation, whose own calls would otherwise fail the check for an empty
    // list.
    fake.clearCalls();
    const auto drawn = fake.drawing().log.size();
    const auto state = program.state();
    const bool active = program.runActive();
    std::vector<bool> enabled;
    // Seven sliders and then three buttons make ten flags; the second list below must be filled in
    // the same order.
    for (int slider = 1; slider <= 7; ++slider)
        enabled.push_back(program.sliderEnabled(slider));
    for (Button button : {Button::Start, Button::Return, Button::Stop})
        enabled.push_back(program.buttonEnabled(button));
    // A copy, not a reference, so the event cannot change it. Without a simulation an empty state
    // takes its place.
    const auto run = program.simulation() ? program.simulation()->state() : sim::RunState{};

    row.event(program);

    EXPECT_TRUE(fake.calls().empty()) << ::testing::PrintToString(fake.calls());
    EXPECT_EQ(fake.drawing().log.size(), drawn);
    EXPECT_EQ(program.state(), state);
    EXPECT_EQ(program.runActive(), active);
    std::vector<bool> after;
    for (int slider = 1; slider <= 7; ++slider)
        after.push_back(program.sliderEnabled(slider));
    for (Button button : {Button::Start, Button::Return, Button::Stop})
        after.push_back(program.buttonEnabled(button));
    EXPECT_EQ(after, enabled);
    // Asked again after the event, since a simulation may not exist. Creating one would already
    // show among the calls above.
    if (program.simulation()) {
        EXPECT_EQ(program.simulation()->state(), run);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, UnraisableEventTest, ::testing::ValuesIn(unraisable),
                         [](const ::testing::TestParamInfo<Unraisable>& info) { return info.param.name; });

} // namespace
} // namespace behaviourtesting

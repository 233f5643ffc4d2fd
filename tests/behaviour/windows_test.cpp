/*
 * Drives the program through its title and simulation windows and checks, for each switch between
 * them, the window shown, the state reported and the steps taken. Rows of two tables carry actions
 * as functions on the fixture, and a parameterized test runs each row on a program of its own.
 * Recorded calls are cleared once the starting point is reached, so that a comparison sees the
 * tested event alone. The second table ends the program in several ways and then raises further
 * events on it.
 */
#include "programtesting.h"

#include <functional>

namespace behaviourtesting {
namespace {

using behaviour::ProgramState;

class StartUpTest : public ProgramTest
{
};

TEST_F(StartUpTest, StartUpShowsTheTitleWindowAlone)
{
    // The whole list is compared, so one extra call at start-up fails the test, even if it shows
    // no window.
    EXPECT_EQ(fake.calls(), std::vector<std::string>{"show Title"});
    EXPECT_EQ(program.state(), ProgramState::Title);
    EXPECT_EQ(fake.windowsCreated(), 0) << "the simulation window does not exist yet";
    EXPECT_EQ(program.simulation(), nullptr);
}

using Action = std::function<void(ProgramTest&)>;

// Leaves the title shown with the simulation window created but hidden, which is a different
// starting point from a program that has never shown it.
const Action visitSimulation = [](ProgramTest& t) {
    t.fake.clickContinue();
    t.fake.click(Button::Return);
};
const Action showSimulation = [](ProgramTest& t) { t.fake.clickContinue(); };
// One timer event is far from the end of this run: a final time of 20 takes 81 drawing ticks, so
// the run is still active when the tested event comes.
const Action duringARun = [](ProgramTest& t) {
    t.openSimulation();
    t.startRun(20);
    t.fake.fireTimer();
};
// Leaving during a run stops it but keeps its final time locked, so coming back shows an idle
// window that still differs from a fresh one.
const Action withTheFinalTimeLocked = [](ProgramTest& t) {
    duringARun(t);
    t.fake.click(Button::Return);
    t.fake.clickContinue();
};

struct Switch
{
    const char* name;
    // Runs before the calls are cleared, so its own steps never count against the row.
    Action given;
    Action event;
    ProgramState state;
    std::vector<std::string> steps; // the last steps of the event, in order
};

// Rows print as their names in failure messages.
void PrintTo(const Switch& row, std::ostream* out)
{
    *out << row.name;
}

const Switch switches[] = {
    {"ContinuarAfterAVisitOnlyShowsTheWindowAgain",
     visitSimulation,
     showSimulation,
     ProgramState::Simulation,
     {"show Simulation"}},
    {"RegresarShowsTheTitleLast",
     showSimulation,
     [](ProgramTest& t) { t.fake.click(Button::Return); },
     ProgramState::Title,
     {"disable Command3", "show Title"}},
    {"SalirEndsTheProgram",
     [](ProgramTest&) {},
     [](ProgramTest& t) { t.fake.clickExit(); },
     ProgramState::Ended,
     {"end program"}},
    {"ClosingTheTitleEndsTheProgram",
     [](ProgramTest&) {},
     [](ProgramTest& t) { t.fake.closeTitle(); },
     ProgramState::Ended,
     {"end program"}},
    {"SalirWhileTheSimulationIsHiddenEndsTheProgram",
     visitSimulation,
     [](ProgramTest& t) { t.fake.clickExit(); },
     ProgramState::Ended,
     {"end program"}},
    {"ClosingTheTitleWhileTheSimulationIsHiddenEndsTheProgram",
     visitSimulation,
     [](ProgramTest& t) { t.fake.closeTitle(); },
     ProgramState::Ended,
     {"end program"}},
    {"ClosingTheIdleSimulationStopsTheTimerThenEnds",
     showSimulation,
     [](ProgramTest& t) { t.fake.closeSimulation(); },
     ProgramState::Ended,
     {"stop timer", "end program"}},
    {"ClosingTheSimulationDuringARunStopsTheTimerThenEnds",
     duringARun,
     [](ProgramTest& t) { t.fake.closeSimulation(); },
     ProgramState::Ended,
     {"stop timer", "end program"}},
    {"ClosingTheSimulationWithTheFinalTimeLockedStopsTheTimerThenEnds",
     withTheFinalTimeLocked,
     [](ProgramTest& t) { t.fake.closeSimulation(); },
     ProgramState::Ended,
     {"stop timer", "end program"}},
};

// ProgramTest already is a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second test base class.
class WindowSwitchTest : public ProgramTest, public ::testing::WithParamInterface<Switch>
{
};

TEST_P(WindowSwitchTest, StateAndShownWindowAfter)
{
    const Switch& row = GetParam();
    row.given(*this);
    // Must stand between the two actions: earlier, the steps of the set-up would be compared too;
    // later, those of the event would be lost.
    fake.clearCalls();
    row.event(*this);

    EXPECT_EQ(program.state(), row.state);
    // Ended maps to no window at all, so the optional is empty for it.
    const std::optional<Window> shown = row.state == ProgramState::Title ? std::optional(Window::Title)
                                        : row.state == ProgramState::Simulation
                                            ? std::optional(Window::Simulation)
                                            : std::nullopt;
    EXPECT_EQ(fake.shown(), shown);
    EXPECT_EQ(fake.ended(), row.state == ProgramState::Ended);
    const std::vector<std::string> steps = controlSteps(fake.calls());
    // Has to be fatal: with fewer steps than the row expects, the iterator below would point
    // before the start of the vector.
    ASSERT_GE(steps.size(), row.steps.size()) << ::testing::PrintToString(steps);
    // Only the tail is compared. Regresar's row lists two steps, and whatever the program did
    // before them is accepted.
    EXPECT_EQ(
        std::vector<std::string>(steps.end() - static_cast<std::ptrdiff_t>(row.steps.size()), steps.end()),
        row.steps);
    // An ending is held to more than its tail: closing an idle simulation must give exactly "stop
    // timer" and "end program".
    if (row.state == ProgramState::Ended) {
        EXPECT_EQ(steps, row.steps) << "the end is at once: nothing else";
    }
}

// Row names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, WindowSwitchTest, ::testing::ValuesIn(switches),
                         [](const ::testing::TestParamInfo<Switch>& info) { return info.param.name; });

class TripsTest : public ProgramTest
{
};

TEST_F(TripsTest, EveryTripEndsWithOneWindowAndTheSameSimulationWindow)
{
    for (int trip = 0; trip < 20; ++trip) {
        fake.clickContinue();
        ASSERT_EQ(fake.shown(), Window::Simulation) << "trip " << trip;
        ASSERT_EQ(program.state(), ProgramState::Simulation) << "trip " << trip;
        // Trips 0, 3, 6 and so on to 18 leave a run behind, seven of the twenty; the others leave
        // an idle window.
        if (trip % 3 == 0)
            startRun(20); // a run left behind is stopped, never resumed
        fake.click(Button::Return);
        ASSERT_EQ(fake.shown(), Window::Title) << "trip " << trip;
        ASSERT_EQ(program.state(), ProgramState::Title) << "trip " << trip;
        ASSERT_FALSE(program.runActive()) << "trip " << trip;
    }
    // The first trip creates the window and the other nineteen show that same one again.
    EXPECT_EQ(fake.windowsCreated(), 1);
}

// Once the program has ended, no event, raised by a user or not, does anything.
struct Ending
{
    const char* name;
    Action end;
};

// Rows print as their names in failure messages.
void PrintTo(const Ending& row, std::ostream* out)
{
    *out << row.name;
}

// The first two rows end the program before a simulation window exists, the third while it is
// hidden, and the last two by closing it.
const Ending endings[] = {
    {"Salir", [](ProgramTest& t) { t.fake.clickExit(); }},
    {"ClosingTheTitle", [](ProgramTest& t) { t.fake.closeTitle(); }},
    {"SalirAfterAVisit",
     [](ProgramTest& t) {
         visitSimulation(t);
         t.fake.clickExit();
     }},
    {"ClosingTheSimulation",
     [](ProgramTest& t) {
         showSimulation(t);
         t.fake.closeSimulation();
     }},
    {"ClosingTheSimulationDuringARun",
     [](ProgramTest& t) {
         duringARun(t);
         t.fake.closeSimulation();
     }},
};

class AfterTheEndTest : public ProgramTest, public ::testing::WithParamInterface<Ending>
{
};

TEST_P(AfterTheEndTest, NothingHappens)
{
    GetParam().end(*this);
    ASSERT_EQ(program.state(), ProgramState::Ended);
    fake.clearCalls();
    const auto drawn = fake.drawing().log.size();
    // Without a simulation window the default state only fills the variable; the comparison at the
    // end is skipped in that case.
    const auto clock = program.simulation() ? program.simulation()->state() : sim::RunState{};

    // These calls go to the program directly and not through the fake's clicks, so even a second
    // start is tried on the ended program.
    program.start();
    program.timerFired();
    program.raise(behaviour::Action::Continue);
    program.raise(behaviour::Action::Start);
    program.raise(behaviour::Action::Stop);
    program.raise(behaviour::Action::Return);
    for (int slider = 1; slider <= 7; ++slider)
        program.raise(behaviour::Action::SliderChanged, slider);
    program.raise(behaviour::Action::Exit);
    program.titleClosed();
    program.simulationClosed();

    EXPECT_TRUE(fake.calls().empty()) << ::testing::PrintToString(fake.calls());
    EXPECT_EQ(fake.drawing().log.size(), drawn);
    EXPECT_EQ(program.state(), ProgramState::Ended);
    EXPECT_FALSE(program.runActive());
    // The clock and the rest of the run's state must be as the ending left them, also where a run
    // was cut short.
    if (program.simulation()) {
        EXPECT_EQ(program.simulation()->state(), clock);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AfterTheEndTest, ::testing::ValuesIn(endings),
                         [](const ::testing::TestParamInfo<Ending>& info) { return info.param.name; });

} // namespace
} // namespace behaviourtesting

/*
 * Checks which controls the program enables and disables, and in what order, as runs are started,
 * refused, stopped and left. Each table row gives a setup, the situation it must reach, an event,
 * the situation after it and the exact steps expected. One parameterized test plays the rows,
 * clearing the call log between setup and event so that only the event's own steps are compared. A
 * separate test uses the same log to check that a start arms the timer before reading any slider.
 */
#include "programtesting.h"

#include <algorithm>
#include <functional>

namespace behaviourtesting {
namespace {

class ControlStatesTest : public ProgramTest
{
public:
    void SetUp() override { openSimulation(); }

    // Left during a run and come back: the final time stays locked.
    void lockFinalTime()
    {
        // Final time 1 gives four drawing ticks, so 20 gives 80, and the run is still going when
        // it is left after one.
        startRun(20);
        fake.fireTimer();
        regresarAndBack();
    }

    void regresarAndBack()
    {
        // The order matters: clickContinue() does nothing unless the title window shows, and it is
        // this click that shows it.
        fake.click(Button::Return);
        fake.clickContinue();
    }

    void ticks(int count)
    {
        // fireTimer() delivers nothing once the timer is stopped, so a count beyond the end of the
        // run adds no events.
        for (int tick = 0; tick < count; ++tick)
            fake.fireTimer();
    }
};

// "Detener Movimiento" is enabled first, so that the focus can go to it
// before the control that has it is disabled.
const std::vector<std::string> lockSteps = joined({
    {"start timer 100", "enable Command3"},
    sliderSteps("disable", 7),
    {"disable Command1"},
});
const std::vector<std::string> refusedStartSteps = {"start timer 100", "stop timer"};
// "Detener Movimiento" is disabled last, so that a focus on it can pass to the sliders or
// Command1, which are enabled by then.
const std::vector<std::string> unlockSteps = joined({
    {"stop timer"},
    sliderSteps("enable", 7),
    {"enable Command1", "disable Command3"},
});
// Six sliders, not seven; then the title window, then back.
const std::vector<std::string> returnSteps = joined({
    {"stop timer"},
    sliderSteps("enable", 6),
    {"enable Command1", "disable Command3", "show Title", "show Simulation"},
});

using Action = std::function<void(ControlStatesTest&)>;

struct Transition
{
    // Also the test's name suffix, so it must be unique in the table and hold only letters, digits
    // and underscores.
    const char* name;
    Action given;
    Situation before;
    Action event;
    Situation after;
    // Compared as a whole: a missing, extra or swapped step fails the row.
    std::vector<std::string> steps;
};

// Rows print as their names in failure messages.
void PrintTo(const Transition& row, std::ostream* out)
{
    *out << row.name;
}

const Action nothing = [](ControlStatesTest&) {};
const Action clickStart = [](ControlStatesTest& t) { t.fake.click(Button::Start); };
const Action clickStop = [](ControlStatesTest& t) { t.fake.click(Button::Stop); };
const Action timerEvent = [](ControlStatesTest& t) { t.fake.fireTimer(); };
const Action regresarAndBack = [](ControlStatesTest& t) { t.regresarAndBack(); };
const Action lockFinalTime = [](ControlStatesTest& t) { t.lockFinalTime(); };
const Action midRun = [](ControlStatesTest& t) {
    t.startRun(20);
    t.ticks(3);
};

// The rows copy the step lists and actions defined above. Objects at namespace scope are
// initialized in the order of their definitions, so the table has to stay below them.
const Transition transitions[] = {
    {"AcceptedStartFromIdleLocks", [](ControlStatesTest& t) { t.setSlider(1, 10); }, Situation::Idle,
     clickStart, Situation::Running, lockSteps},
    {"AcceptedStartWithTheFinalTimeLockedLocks", lockFinalTime, Situation::IdleWithFinalTimeLocked,
     clickStart, Situation::Running, lockSteps},
    {"RefusedStartFromIdleOnlyArmsAndDisarmsTheTimer", nothing, Situation::Idle, clickStart, Situation::Idle,
     refusedStartSteps},
    {"RefusedStartKeepsTheFinalTimeLocked",
     [](ControlStatesTest& t) {
         t.lockFinalTime();
         // This is what gets the next start refused; with lockFinalTime alone, as in the second
         // row, it is accepted.
         t.setSlider(1, 0);
     },
     Situation::IdleWithFinalTimeLocked, clickStart, Situation::IdleWithFinalTimeLocked, refusedStartSteps},
    {"RunUnlocksOnTheTimerEventThatFindsTheFinalTime",
     [](ControlStatesTest& t) {
         t.startRun(1); // four drawing ticks
         // Uses up the four ticks, so that the event under test is the fifth, which ends the run.
         t.ticks(4);
     },
     Situation::Running, timerEvent, Situation::Idle, unlockSteps},
    {"RunWithFinalTimeZeroUnlocksOnItsFirstTimerEvent", [](ControlStatesTest& t) { t.startRun(0); },
     Situation::Running, timerEvent, Situation::Idle, unlockSteps},
    {"DetenerMovimientoUnlocks", midRun, Situation::Running, clickStop, Situation::Idle, unlockSteps},
    {"RunStartedWithTheFinalTimeLockedUnlocksItWhenStopped",
     [](ControlStatesTest& t) {
         t.lockFinalTime();
         t.fake.click(Button::Start);
     },
     Situation::Running, clickStop, Situation::Idle, unlockSteps},
    {"RegresarDuringARunLeavesTheFinalTimeLocked", midRun, Situation::Running, regresarAndBack,
     Situation::IdleWithFinalTimeLocked, returnSteps},
    {"RegresarWhileIdleChangesNoControl", nothing, Situation::Idle, regresarAndBack, Situation::Idle,
     returnSteps},
    {"RegresarWithTheFinalTimeLockedKeepsItLocked", lockFinalTime, Situation::IdleWithFinalTimeLocked,
     regresarAndBack, Situation::IdleWithFinalTimeLocked, returnSteps},
};

class ControlStateTransitionTest : public ControlStatesTest, public ::testing::WithParamInterface<Transition>
{
};

TEST_P(ControlStateTransitionTest, StepsInOrderAndTheSituationAfter)
{
    const Transition& transition = GetParam();
    transition.given(*this);
    // Stops the row here if the setup failed, so that the event is not blamed for it.
    ASSERT_TRUE(isIn(transition.before)) << "before the event";
    fake.clearCalls();
    transition.event(*this);
    EXPECT_TRUE(isIn(transition.after));
    EXPECT_EQ(controlSteps(fake.calls()), transition.steps);
}

INSTANTIATE_TEST_SUITE_P(Table, ControlStateTransitionTest, ::testing::ValuesIn(transitions),
                         [](const ::testing::TestParamInfo<Transition>& info) { return info.param.name; });

TEST_F(ControlStatesTest, StartArmsTheTimerBeforeItReadsTheSliders)
{
    setSlider(1, 10);
    fake.clearCalls();
    fake.click(Button::Start);

    const std::vector<std::string>& calls = fake.calls();
    const auto armed = std::find(calls.begin(), calls.end(), "start timer 100");
    // Must be an ASSERT: the searches below use this position as a bound.
    ASSERT_NE(armed, calls.end());
    for (int number = 1; number <= 7; ++number) {
        const std::string read = "read HScroll" + std::to_string(number);
        // The range stops short of the arming, and find returns its end when nothing matches, so
        // equality means no earlier read.
        EXPECT_EQ(std::find(calls.begin(), armed, read), armed) << read << " before the timer is armed";
        EXPECT_NE(std::find(armed, calls.end(), read), calls.end()) << read << " never read";
    }
}

} // namespace
} // namespace behaviourtesting

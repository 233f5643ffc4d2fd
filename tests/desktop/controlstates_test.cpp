/*
 * Works the desktop windows with simulated clicks and keys and checks which controls are enabled
 * while the program is idle, running, or idle with its final time locked. The fixture starts the
 * shell and opens the simulation window; a test then sets sliders, starts a run and calls the
 * window's tick itself to move time on. One shared check compares the controls with the expected
 * situation after each step that matters. Sliders must be set before a start, as a run disables
 * them.
 */
#include "desktop/shell.h"
#include "desktop/simulationwindow.h"
#include "desktop/titlewindow.h"
#include "support/scopedlocale.h"
#include "windowtesting.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The third situation differs from Idle in one control only: HScroll7, the final time, stays
// disabled.
enum class Situation { Idle, Running, IdleWithFinalTimeLocked };

const char* nameOf(Situation s)
{
    switch (s) {
    case Situation::Idle:
        return "Idle";
    case Situation::Running:
        return "Running";
    case Situation::IdleWithFinalTimeLocked:
        return "Idle with final time locked";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new situation is not handled.
    return "?";
}

// Drives the program through real clicks and keys, as a student would.
class ControlStatesTest : public ::testing::Test
{
protected:
    // A failed assertion in clickContinue leaves only that function, but as it happens during
    // SetUp, the test body is then not run.
    void SetUp() override
    {
        shell.start();
        clickContinue();
    }

    // Dereferences the shell's pointer, so it may be called only once the window exists;
    // clickContinue asserts that first.
    SimulationWindow& window() const { return *shell.simulationWindow(); }

    void clickContinue()
    {
        QTest::mouseClick(shell.titleWindow().continueButton(), Qt::LeftButton);
        ASSERT_NE(shell.simulationWindow(), nullptr);
        ASSERT_TRUE(window().isVisible());
    }
    void clickStart() { QTest::mouseClick(window().startButton(), Qt::LeftButton); }
    void clickStop() { QTest::mouseClick(window().stopButton(), Qt::LeftButton); }
    void clickReturn() { QTest::mouseClick(window().returnButton(), Qt::LeftButton); }

    // Sets a slider with the keyboard: to its low end, then arrow steps up.
    void setSlider(int number, int value)
    {
        // Home gives a known starting point whatever the slider held before. HScroll1 begins at
        // -100, so setting it to 10 takes 110 arrow presses, each of which must move it by one.
        QScrollBar* slider = window().slider(number);
        QTest::keyClick(slider, Qt::Key_Home);
        for (int v = slider->minimum(); v < value; ++v)
            QTest::keyClick(slider, Qt::Key_Right);
        // Catches a value out of range as well as keys that did not move the slider.
        ASSERT_EQ(slider->value(), value) << "HScroll" << number;
    }

    // Timer events until the run ends, driven without waiting on the clock.
    int runToEnd()
    {
        int events = 0;
        // The limit keeps a run that never ends from hanging the test. The longest run, with
        // HScroll7 at 100, needs 401 events.
        while (window().runActive() && events < 1000) {
            window().tick();
            ++events;
        }
        return events;
    }

    void expectSituation(Situation expected)
    {
        const bool running = expected == Situation::Running;
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(window().slider(n)->isEnabled(), !running)
                << "HScroll" << n << " in " << nameOf(expected);
        // Not simply the opposite of running: this slider alone tells the two idle situations
        // apart.
        EXPECT_EQ(window().slider(7)->isEnabled(), expected == Situation::Idle)
            << "HScroll7 in " << nameOf(expected);
        EXPECT_EQ(window().startButton()->isEnabled(), !running) << nameOf(expected);
        EXPECT_EQ(window().stopButton()->isEnabled(), running) << nameOf(expected);
        EXPECT_EQ(window().runActive(), running) << nameOf(expected);
        EXPECT_TRUE(window().returnButton()->isEnabled()) << "Regresar is never disabled";
        // Never disabled, and never open to typing: each shows what the program holds.
        for (int n = 1; n <= 8; ++n)
            EXPECT_TRUE(window().box(n)->isEnabled() && window().box(n)->isReadOnly()) << "Text" << n;
    }

    QString timeBox() const { return window().box(8)->text(); }

    // The shell takes the desktop's marks; the texts below are written with points.
    testing_support::ScopedLocale pointLocale{"C.UTF-8"};
    // Declared after the locale because members are built in order of declaration: the shell must
    // find the point locale already set, and is destroyed before it is restored.
    Shell shell;
};

TEST_F(ControlStatesTest, FreshWindowIsIdle)
{
    expectSituation(Situation::Idle);
}

TEST_F(ControlStatesTest, AcceptedStartLocksBeforeTheFirstTick)
{
    setSlider(1, 10);
    // Cart 1 away from 0 gives the run an extent, so the start is accepted; no tick is called
    // before the check.
    clickStart();
    expectSituation(Situation::Running);
    EXPECT_EQ(timeBox(), "0") << "the time box keeps its text until the first tick";
}

TEST_F(ControlStatesTest, EmptyExtentChangesNoControlAndNoTickComes)
{
    clickStart(); // both carts at 0, at rest
    expectSituation(Situation::Idle);
    // A tick called by hand on an idle window must not advance anything either.
    window().tick();
    EXPECT_EQ(timeBox(), "0");
}

TEST_F(ControlStatesTest, RunLeftToItsEndUnlocksOnItsLastTimerEvent)
{
    setSlider(1, 10);
    setSlider(7, 1); // final time 0.1: four drawing ticks
    clickStart();
    // The clock stands at 0, 0.025, 0.05 and 0.075 when these four events come, each below 0.1;
    // the fifth finds 0.1 and ends the run without drawing.
    for (int i = 0; i < 4; ++i) {
        window().tick();
        expectSituation(Situation::Running);
    }
    window().tick();
    expectSituation(Situation::Idle);
    EXPECT_EQ(timeBox(), "0.10") << "the time box shows the last time";
}

TEST_F(ControlStatesTest, FinalTimeZeroLocksThenUnlocksOnTheFirstTick)
{
    setSlider(1, 10);
    clickStart();
    expectSituation(Situation::Running);
    // HScroll7 was left at 0, so the first event already finds the clock not below the final time.
    window().tick();
    expectSituation(Situation::Idle);
    EXPECT_EQ(timeBox(), "0");
    EXPECT_EQ(window().simulation().state().Tiempo, 0.0) << "nothing moved";
}

TEST_F(ControlStatesTest, StopMidRunThenStartAgainFromZero)
{
    setSlider(1, 10);
    setSlider(3, 20);
    setSlider(7, 20);
    clickStart();
    // Six steps of 0.025 make 0.15, well short of the final time of 2, so it is the stop that ends
    // this run.
    for (int i = 0; i < 6; ++i)
        window().tick();
    clickStop();
    expectSituation(Situation::Idle);
    window().tick();
    EXPECT_EQ(timeBox(), "0.15") << "no tick after the stop";

    clickStart();
    expectSituation(Situation::Running);
    EXPECT_EQ(window().simulation().state().Tiempo, 0.0);
    window().tick();
    // One step of 0.025 shows as 0.03 with two decimals; a clock carried over from the stopped run
    // would stand at 0.175.
    EXPECT_EQ(timeBox(), "0.03") << "a new run from time 0";
}

TEST_F(ControlStatesTest, ReturnDuringARunKeepsTheFinalTimeLocked)
{
    setSlider(1, 10);
    setSlider(7, 30);
    clickStart();
    // The run has a final time of 3, so it is still active when Regresar is clicked.
    window().tick();
    clickReturn();
    EXPECT_TRUE(shell.titleWindow().isVisible());
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(window().runActive()) << "no tick while the title window is shown";

    clickContinue();
    expectSituation(Situation::IdleWithFinalTimeLocked);
    EXPECT_EQ(window().slider(7)->value(), 30);
    EXPECT_EQ(timeBox(), "0.03") << "the run is not resumed";

    // An empty extent leaves it locked ...
    setSlider(1, 0);
    // With cart 1 back at 0 both carts rest at the same place, so this start is refused.
    clickStart();
    expectSituation(Situation::IdleWithFinalTimeLocked);

    // ... Regresar while idle changes nothing ...
    clickReturn();
    clickContinue();
    expectSituation(Situation::IdleWithFinalTimeLocked);

    // ... and only an accepted start followed by its end or a stop unlocks it.
    setSlider(2, 5);
    // Cart 2 at 5 gives an extent again, so this start is accepted and the stop after it can
    // release the lock.
    clickStart();
    expectSituation(Situation::Running);
    clickStop();
    expectSituation(Situation::Idle);
}

TEST_F(ControlStatesTest, ReturnWhileIdleOnlySwitchesWindows)
{
    clickReturn();
    EXPECT_TRUE(shell.titleWindow().isVisible());
    clickContinue();
    expectSituation(Situation::Idle);
}

TEST_F(ControlStatesTest, ReturnAfterTheRunEndedKeepsEverythingUnlocked)
{
    setSlider(1, 10);
    setSlider(7, 1);
    clickStart();
    // The end of the run has already unlocked HScroll7, so leaving afterwards does not lock it,
    // unlike leaving during a run.
    runToEnd();
    clickReturn();
    clickContinue();
    expectSituation(Situation::Idle);
}

TEST_F(ControlStatesTest, StopButtonIsReachableByTabDuringARun)
{
    setSlider(1, 10);
    clickStart();
    // Qt reports a focus widget only for an active window, so the check at the end depends on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    window().box(8)->setFocus();
    // Tab passes over disabled widgets, so landing on the stop button also shows that the run has
    // enabled it.
    QTest::keyClick(window().box(8), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window().stopButton());
}

} // namespace

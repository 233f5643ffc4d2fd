/*
 * Opens a simulation window, sends it keys, clicks and raw mouse events, and checks where the
 * focus goes, what a run reads from a slider and when the tick timer is active. The fixture makes
 * a new window for each test and waits until it is active. Runs are moved on by calling tick()
 * directly, so the tests do not have to wait for the 100 ms timer.
 */
#include "behaviour/program.h"
#include "desktop/simulationwindow.h"
#include "sim/simulation.h"
#include "windowtesting.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// The moment a run starts, as the keyboard and the mouse meet it.
namespace {

using testing_support::OpenedSimulationWindow;
using testing_support::scrollBarPart;
using testing_support::sendMouse;

class RunStartTest : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running, so no test judges the focus in a
    // window that never became active.
    void SetUp() override { ASSERT_TRUE(QTest::qWaitForWindowActive(window.get())); }

    void pressSpace(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Space); }
    // Asked anew at each call, so pressSpace(focused()) follows the focus as a user's keyboard
    // would. A handover to the wrong button then sends the next Space there, and the test fails.
    QWidget* focused() const { return window->focusWidget(); }
    QTimer* timer1() const { return window->findChild<QTimer*>(QStringLiteral("Timer1")); }

    OpenedSimulationWindow window{QLocale::c()};
};

TEST_F(RunStartTest, SpaceTogglesARunAndNeverWalksIntoRegresar)
{
    QTest::keyClick(window->slider(1), Qt::Key_End); // an extent to run over
    window->startButton()->setFocus();

    pressSpace(focused());
    ASSERT_TRUE(window->runActive()) << "Space on Iniciar Movimiento starts a run";
    EXPECT_EQ(focused(), window->stopButton()) << "the button that takes over has the focus";

    pressSpace(focused());
    ASSERT_FALSE(window->runActive()) << "a second Space stops it";
    EXPECT_EQ(focused(), window->startButton());
    EXPECT_TRUE(window->isVisible()) << "still on the simulation window";

    pressSpace(focused());
    EXPECT_TRUE(window->runActive()) << "a third Space starts again";
    EXPECT_EQ(focused(), window->stopButton());
}

TEST_F(RunStartTest, RunThatEndsHandsTheFocusBackToIniciar)
{
    QTest::keyClick(window->slider(1), Qt::Key_End);
    QTest::keyClick(window->slider(7), Qt::Key_Right); // final time 0.1: four drawing ticks
    window->startButton()->setFocus();
    pressSpace(focused());
    ASSERT_EQ(focused(), window->stopButton());
    // Five calls cover the four drawing ticks and the one that ends the run, 4 * 1 + 1. The bound
    // keeps a run that does not end from hanging the test.
    for (int i = 0; i < 5 && window->runActive(); ++i)
        window->tick();
    ASSERT_FALSE(window->runActive());
    EXPECT_EQ(focused(), window->startButton());
}

TEST_F(RunStartTest, FocusElsewhereStaysWhereItIs)
{
    QTest::keyClick(window->slider(1), Qt::Key_End);
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    window->box(4)->setFocus();
    QTest::mouseClick(window->stopButton(), Qt::LeftButton);
    // A click focuses the button it lands on; the stop hands that focus over.
    EXPECT_EQ(focused(), window->startButton());

    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    window->box(4)->setFocus();
    for (int i = 0; i < 2 && window->runActive(); ++i)
        window->tick();
    ASSERT_FALSE(window->runActive()) << "final time 0 ends at the first timer event";
    EXPECT_EQ(focused(), window->box(4)) << "the end of a run does not take the focus from a box";
}

// A thumb still held when a keyboard start comes in: the run must start with
// the value its ticks will read and its box shows.
TEST_F(RunStartTest, ThumbHeldAtAKeyboardStartCountsForTheWholeRun)
{
    QTest::keyClick(window->slider(2), Qt::Key_Home); // cart 2 at -100: the extent is never empty
    QScrollBar* slider = window->slider(1);
    // The grab point is fixed before the drag starts. Later moves are offsets from this point, so
    // the mouse ends up 6 pixels along, not 2 + 4 + 6.
    const QPoint grab = scrollBarPart(slider, QStyle::SC_ScrollBarSlider).center();
    sendMouse(slider, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    for (int dx = 2; dx <= 6; dx += 2)
        sendMouse(slider, QEvent::MouseMove, grab + QPoint(dx, 0), Qt::LeftButton);
    ASSERT_GT(slider->sliderPosition(), 0) << "the thumb is being dragged";
    ASSERT_EQ(slider->value(), 0) << "and not yet committed";

    // The mouse press focused the slider; Tab walks on to Iniciar Movimiento.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), window->startButton());
    pressSpace(focused());
    ASSERT_TRUE(window->runActive());
    // Read after the start, when the held position has to be committed. The run's setup, the box
    // and the slider after the late mouse events are all compared with this one number.
    const int value = slider->value();
    EXPECT_GT(value, 0) << "the dragged position was committed before the start read it";
    EXPECT_EQ(window->simulation().state().PosicionInicial1, value) << "the run's setup used it";
    EXPECT_EQ(window->box(1)->text(), QString::number(value)) << "and the box shows it";

    // The button is still held as far as the user is concerned, so the rest of the drag arrives
    // during the run. A drag still alive would carry the thumb on from 6 to 40 pixels and change
    // the value on release.
    sendMouse(slider, QEvent::MouseMove, grab + QPoint(40, 0), Qt::LeftButton);
    sendMouse(slider, QEvent::MouseButtonRelease, grab + QPoint(40, 0), Qt::NoButton);
    EXPECT_EQ(slider->value(), value) << "nothing moves the slider during the run";
    window->tick();
    EXPECT_EQ(window->simulation().state().PosicionInicial1, value);
}

TEST_F(RunStartTest, TicksComeEveryHundredMillisecondsOnlyDuringARun)
{
    QTimer* timer = timer1();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive()) << "no tick before a start";
    window->tick();
    EXPECT_EQ(window->box(8)->text(), "0") << "a timer event before any start changes nothing";

    QTest::keyClick(window->slider(1), Qt::Key_End);
    QTest::keyClick(window->slider(7), Qt::Key_End);
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);

    QTest::mouseClick(window->stopButton(), Qt::LeftButton);
    EXPECT_FALSE(timer->isActive());
}

} // namespace

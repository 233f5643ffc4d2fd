#include "behaviour/layout.h"
#include "behaviour/look.h"
#include "desktop/shell.h"
#include "desktop/simulationwindow.h"
#include "desktop/titlewindow.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

platform::Colour colourOf(QRgb pixel)
{
    return platform::RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// The pixels of a window at `distance` outside a control's edge, all around,
// as their least and greatest contrast with the window's own colour.
struct Around
{
    double least = 1e9;
    double most = 0;
};

Around around(const QImage& shot, const QRect& control, int distance, QRgb window)
{
    Around found;
    const QRect ring = control.adjusted(-distance, -distance, distance, distance);
    const auto take = [&](int x, int y) {
        const double ratio = behaviour::contrastRatio(colourOf(shot.pixel(x, y)), colourOf(window));
        found.least = std::min(found.least, ratio);
        found.most = std::max(found.most, ratio);
    };
    for (int x = ring.left(); x <= ring.right(); ++x) {
        take(x, ring.top());
        take(x, ring.bottom());
    }
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        take(ring.left(), y);
        take(ring.right(), y);
    }
    return found;
}

// A focused control shows a mark two pixels wide, a pixel off its edge, every
// pixel of it at 3:1 or more against the window; nothing of it lies beyond,
// on the control, or around a control without the focus.
::testing::AssertionResult marked(QWidget& window, QWidget& control, bool focused)
{
    QApplication::processEvents();
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb windowColour = window.palette().color(QPalette::Window).rgb();
    const QRect place(control.mapTo(&window, QPoint(0, 0)), control.size());
    std::string wrong;
    const int gap = behaviour::FocusMarkGap;
    const int width = behaviour::FocusMarkWidth;
    for (int distance = 1; distance <= gap + width + 1; ++distance) {
        const Around found = around(shot, place, distance, windowColour);
        const bool inMark = focused && distance > gap && distance <= gap + width;
        if (inMark && found.least < behaviour::FocusMarkContrast)
            wrong += "\n  " + std::to_string(distance) + " px out: a pixel at " +
                     std::to_string(found.least) + ":1";
        if (!inMark && found.most > 1.2)
            wrong += "\n  " + std::to_string(distance) + " px out, off the mark: a pixel at " +
                     std::to_string(found.most) + ":1";
    }
    if (wrong.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << control.objectName().toStdString()
                                         << (focused ? " with the focus:" : " without the focus:") << wrong;
}

class FocusMarkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shell.start();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shell.titleWindow()));
    }

    TitleWindow& title() { return shell.titleWindow(); }
    SimulationWindow& simulation() { return *shell.simulationWindow(); }

    Shell shell;
};

// Space on an unseen focus would end the program: "Salir" shows its mark at
// the start, whichever way the window comes back, and "Continuar" none.
TEST_F(FocusMarkTest, SalirShowsItsMarkAtEveryShowingOfTheTitleWindow)
{
    EXPECT_TRUE(marked(title(), *title().exitButton(), true)) << "at the start";
    EXPECT_TRUE(marked(title(), *title().continueButton(), false)) << "at the start";
    for (const char* way : {"a click on Regresar", "Space on Regresar"}) {
        SCOPED_TRACE(way);
        QTest::mouseClick(title().continueButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&simulation()));
        if (std::string(way) == "a click on Regresar") {
            QTest::mouseClick(simulation().returnButton(), Qt::LeftButton);
        } else {
            simulation().returnButton()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(simulation().returnButton(), Qt::Key_Space);
        }
        ASSERT_TRUE(QTest::qWaitForWindowActive(&title()));
        EXPECT_TRUE(marked(title(), *title().exitButton(), true));
        EXPECT_TRUE(marked(title(), *title().continueButton(), false));
    }
}

// Every control of the simulation window that takes the focus shows the mark
// while it has it, the drawing area and the boxes included.
TEST_F(FocusMarkTest, EveryFocusedControlOfTheSimulationWindowShowsTheMark)
{
    QTest::mouseClick(title().continueButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&simulation()));
    simulation().slider(1)->setValue(10);
    simulation().slider(7)->setValue(100);
    for (const behaviour::Control& row : behaviour::simulationWindowControls()) {
        if (row.tabIndex < 0)
            continue;
        SCOPED_TRACE(std::string(row.name));
        QWidget* control =
            simulation().findChild<QWidget*>(QString::fromUtf8(row.name.data(), qsizetype(row.name.size())));
        ASSERT_NE(control, nullptr);
        // Detener Movimiento takes the focus only during a run.
        const bool duringARun = row.action == behaviour::Action::Stop;
        if (duringARun)
            QTest::mouseClick(simulation().startButton(), Qt::LeftButton);
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus());
        EXPECT_TRUE(marked(simulation(), *control, true));
        simulation().returnButton()->setFocus(Qt::TabFocusReason);
        if (control != simulation().returnButton()) {
            EXPECT_TRUE(marked(simulation(), *control, false));
        }
        if (duringARun)
            QTest::mouseClick(simulation().stopButton(), Qt::LeftButton);
    }
}

// The mark goes with the focus the program hands over at a start and at the
// end of a run.
TEST_F(FocusMarkTest, TheMarkFollowsTheFocusTheProgramHandsOver)
{
    QTest::mouseClick(title().continueButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&simulation()));
    simulation().slider(1)->setValue(10);
    simulation().slider(7)->setValue(1);
    simulation().startButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(simulation().startButton(), Qt::Key_Space);
    ASSERT_TRUE(simulation().runActive());
    EXPECT_TRUE(marked(simulation(), *simulation().stopButton(), true));
    EXPECT_TRUE(marked(simulation(), *simulation().startButton(), false));
    while (simulation().runActive())
        simulation().tick();
    EXPECT_TRUE(marked(simulation(), *simulation().startButton(), true));
    EXPECT_TRUE(marked(simulation(), *simulation().stopButton(), false));
}

} // namespace

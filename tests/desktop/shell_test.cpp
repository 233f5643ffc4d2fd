/*
 * Tests the way between the title window and the simulation window through the clicks, keys and
 * closes a user would make. The fixture starts a Shell and waits until its title window is active;
 * clickContinue() and clickReturn() then move to and fro. The first Continue has to come before
 * anything touches the simulation window, which is null until then. Where order matters, the tests
 * listen while things happen: ShowHideLog for shows and hides, a signal connection for the end of
 * the program.
 */
#include "desktop/picturewidget.h"
#include "desktop/shell.h"
#include "desktop/simulationwindow.h"
#include "desktop/titlewindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the order in which windows are shown and hidden.
class ShowHideLog : public QObject
{
public:
    std::vector<std::pair<QObject*, QEvent::Type>> events;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // As a filter on the application this sees the events of child widgets and QWindows too.
        // The widget test comes first because the cast is valid only after it, and isWindow() then
        // leaves out the child widgets.
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
                events.emplace_back(watched, event->type());
        // False lets the event go on to its object; true would swallow it, and the window would
        // miss its own show or hide.
        return false;
    }
};

int visibleWindows(const Shell& shell)
{
    return int(shell.titleWindow().isVisible()) +
           int(shell.simulationWindow() && shell.simulationWindow()->isVisible());
}

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shell.start();
        // focusWidget() is null while no window of the program is active, so the focus checks need
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shell.titleWindow()));
    }

    void clickContinue() { QTest::mouseClick(shell.titleWindow().continueButton(), Qt::LeftButton); }
    void clickReturn() { QTest::mouseClick(shell.simulationWindow()->returnButton(), Qt::LeftButton); }

    Shell shell;
};

TEST_F(ShellTest, StartsOnTheTitleWindowAlone)
{
    TitleWindow& title = shell.titleWindow();
    EXPECT_TRUE(title.isVisible());
    EXPECT_EQ(shell.simulationWindow(), nullptr) << "the simulation window does not exist yet";
    EXPECT_EQ(QApplication::focusWidget(), title.exitButton()) << "focus on Salir";
    QTest::keyClick(title.exitButton(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), title.continueButton());

    EXPECT_EQ(title.windowTitle(), "Kelvaro.");
    EXPECT_EQ(title.size(), QSize(725, 533));
    EXPECT_EQ(title.windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    EXPECT_FALSE(title.emblem()->pixmap().isNull());
    EXPECT_EQ(title.emblem()->geometry(), QRect(304, 0, 136, 120));
}

TEST_F(ShellTest, TitleWindowLayout)
{
    const struct
    {
        const char* name;
        QRect twips;
        double points;
    } places[] = {
        {"Label1", {2160, 1920, 6855, 1695}, 21.75},  {"Label2", {2040, 3960, 7095, 1335}, 26.25},
        {"Label3", {3120, 5640, 4815, 615}, 18},      {"Command1", {600, 6840, 2895, 855}, 15.75},
        {"Command2", {7320, 6840, 2895, 855}, 15.75},
    };
    for (const auto& p : places) {
        auto* widget = shell.titleWindow().findChild<QWidget*>(QString::fromLatin1(p.name));
        ASSERT_NE(widget, nullptr) << p.name;
        // 15 twips make a pixel: Label1's 2160, 1920, 6855, 1695 become 144, 128, 457, 113. The
        // values in the table all divide evenly, so the integer division loses nothing.
        EXPECT_EQ(widget->geometry(),
                  QRect(p.twips.x() / 15, p.twips.y() / 15, p.twips.width() / 15, p.twips.height() / 15))
            << p.name;
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), p.points) << p.name;
        EXPECT_TRUE(widget->font().bold() && widget->font().italic()) << p.name;
        EXPECT_EQ(widget->font().families(), QStringList({"Arial Unicode MS", "Arial", "Liberation Sans"}))
            << p.name << ": the face, then the stand-ins both editions ask for";
        // Null for the two Command buttons, which skip the alignment check.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << p.name << " centred";
        }
    }
    auto* title = shell.titleWindow().findChild<QLabel*>("Label2");
    EXPECT_EQ(title->text(), "\"Kelvaro\"");
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(ShellTest, ContinueHidesTheTitleBeforeShowingTheLoadedSimulation)
{
    ShowHideLog log;
    // In place for the one click only, so the log begins with what Continue causes.
    qApp->installEventFilter(&log);
    clickContinue();
    qApp->removeEventFilter(&log);

    SimulationWindow* simulation = shell.simulationWindow();
    ASSERT_NE(simulation, nullptr);
    EXPECT_TRUE(simulation->isVisible());
    EXPECT_FALSE(shell.titleWindow().isVisible());
    ASSERT_GE(log.events.size(), 2u);
    using Step = std::pair<QObject*, QEvent::Type>;
    EXPECT_EQ(log.events[0], Step(&shell.titleWindow(), QEvent::Hide));
    EXPECT_EQ(log.events[1], Step(simulation, QEvent::Show));
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(simulation->box(n)->text(), "0");
    EXPECT_FALSE(simulation->stopButton()->isEnabled());
    EXPECT_EQ(simulation->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)}) << "the same icon";
}

TEST_F(ShellTest, TripsKeepOneWindowAndTheWholeSimulationState)
{
    clickContinue();
    SimulationWindow* simulation = shell.simulationWindow();
    // From 0, Page Down takes slider 1 to 5 and Right takes slider 3 to 1, the values looked for
    // after the trips.
    QTest::keyClick(simulation->slider(1), Qt::Key_PageDown);
    QTest::keyClick(simulation->slider(3), Qt::Key_Right);
    QTest::keyClick(simulation->slider(7), Qt::Key_Right);
    QTest::mouseClick(simulation->startButton(), Qt::LeftButton);
    for (int i = 0; i < 5; ++i)
        simulation->tick();
    // Typed after the last tick, and nothing a calculation would give: if a trip refilled the
    // boxes, this text would be lost.
    QTest::keyClicks(simulation->box(2), "nota");
    const QImage drawing = simulation->picture()->image();
    // The bar keeps neighbouring boxes apart: without it "1" and "23" would read the same as "12"
    // and "3".
    const QString boxes = [&] {
        QString all;
        for (int n = 1; n <= 8; ++n)
            all += simulation->box(n)->text() + '|';
        return all;
    }();

    for (int trip = 0; trip < 20; ++trip) {
        clickReturn();
        ASSERT_EQ(visibleWindows(shell), 1);
        ASSERT_TRUE(shell.titleWindow().isVisible());
        // Continuar took the focus when clicked; the title window opens on Salir.
        ASSERT_EQ(shell.titleWindow().focusWidget(), shell.titleWindow().exitButton()) << "trip " << trip;
        clickContinue();
        ASSERT_EQ(visibleWindows(shell), 1);
        ASSERT_EQ(shell.simulationWindow(), simulation) << "never created or loaded again";
    }
    QString after;
    for (int n = 1; n <= 8; ++n)
        after += simulation->box(n)->text() + '|';
    EXPECT_EQ(after, boxes);
    EXPECT_EQ(simulation->slider(1)->value(), 5);
    EXPECT_EQ(simulation->slider(3)->value(), 1);
    EXPECT_EQ(simulation->picture()->image(), drawing);
}

TEST_F(ShellTest, EveryWayOutEndsTheProgram)
{
    const struct
    {
        const char* name;
        bool visitSimulationFirst;
        void (*leave)(Shell&);
    } ways[] = {
        {"Salir", false, [](Shell& s) { QTest::mouseClick(s.titleWindow().exitButton(), Qt::LeftButton); }},
        {"closing the title window", false, [](Shell& s) { s.titleWindow().close(); }},
        {"closing the title window while the simulation is hidden", true,
         [](Shell& s) { s.titleWindow().close(); }},
        {"Salir while the simulation is hidden", true,
         [](Shell& s) { QTest::mouseClick(s.titleWindow().exitButton(), Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        // A Shell of its own for each way, since the one before has ended. The fixture's shell
        // stays open beside it but is not counted: visibleWindows() looks only at the Shell it is
        // given.
        Shell fresh;
        fresh.start();
        if (way.visitSimulationFirst) {
            QTest::mouseClick(fresh.titleWindow().continueButton(), Qt::LeftButton);
            QTest::mouseClick(fresh.simulationWindow()->returnButton(), Qt::LeftButton);
        }
        // Listens from just before the exit, so a count of 1 rules out both a missing signal and a
        // second one.
        QSignalSpy ended(&fresh, &Shell::ended);
        way.leave(fresh);
        EXPECT_EQ(ended.count(), 1) << way.name;
        EXPECT_EQ(visibleWindows(fresh), 0) << way.name;
    }
}

TEST_F(ShellTest, ClosingTheSimulationDuringARunStopsTheTimerFirst)
{
    clickContinue();
    SimulationWindow* simulation = shell.simulationWindow();
    // Moves slider 1 away from slider 2: with every slider at 0 the extent is empty and the start
    // would be refused.
    QTest::keyClick(simulation->slider(1), Qt::Key_PageDown);
    QTest::mouseClick(simulation->startButton(), Qt::LeftButton);
    ASSERT_TRUE(simulation->runActive());

    bool timerStoppedWhenEnded = false;
    // Reads the run's state at the moment of the signal; a look after close() could not tell which
    // came first. The flag begins false, so a signal that never comes fails too.
    QObject::connect(&shell, &Shell::ended, [&] { timerStoppedWhenEnded = !simulation->runActive(); });
    QSignalSpy ended(&shell, &Shell::ended);
    simulation->close();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(timerStoppedWhenEnded);
    EXPECT_EQ(visibleWindows(shell), 0);
    const QString time = simulation->box(8)->text();
    // Called directly, as a late timer event would arrive, to show that the ended run no longer
    // moves its clock box.
    simulation->tick();
    EXPECT_EQ(simulation->box(8)->text(), time) << "no tick after the end";
}

} // namespace

#include "programtesting.h"

#include <algorithm>

namespace behaviourtesting {
namespace {

class TicksTest : public ProgramTest
{
public:
    void SetUp() override { openSimulation(); }

    // Ticks that drew, counted by the time box they write.
    int drawingTicks() const
    {
        return static_cast<int>(
            std::count_if(fake.calls().begin(), fake.calls().end(),
                          [](const std::string& call) { return call.rfind("Text8 = ", 0) == 0; }));
    }

    static double afterTicks(int count)
    {
        double time = 0;
        for (int tick = 0; tick < count; ++tick)
            time += 0.025;
        return time;
    }
};

TEST_F(TicksTest, RunTicksEveryHundredMillisecondsFromItsStart)
{
    startRun(100); // 400 drawing ticks: longer than anything below
    EXPECT_EQ(fake.timerInterval(), 100);
    fake.clearCalls();

    const struct
    {
        int elapse;
        int ticksSoFar;
    } steps[] = {{99, 0}, {1, 1}, {99, 1}, {1, 2}, {250, 4}, {550, 10}, {9000, 100}};
    int elapsed = 0;
    for (const auto& step : steps) {
        fake.elapse(step.elapse);
        elapsed += step.elapse;
        EXPECT_EQ(drawingTicks(), step.ticksSoFar) << "after " << elapsed << " ms";
        EXPECT_EQ(tiempo(), afterTicks(step.ticksSoFar)) << "after " << elapsed << " ms";
    }
}

TEST_F(TicksTest, NoTickBeforeAStart)
{
    fake.clearCalls();
    fake.elapse(60'000);
    EXPECT_TRUE(fake.calls().empty());
    EXPECT_EQ(tiempo(), 0.0);
    EXPECT_EQ(fake.boxText(8), "0");
}

TEST_F(TicksTest, NoTickAfterARefusedStart)
{
    fake.click(Button::Start); // both carts at 0, at rest
    fake.clearCalls();
    fake.elapse(60'000);
    EXPECT_TRUE(fake.calls().empty());
    EXPECT_EQ(fake.boxText(8), "0");
}

// However a run stops, the clock stays where it stopped and nothing more is
// handled or drawn, while the title shows and after coming back alike.
TEST_F(TicksTest, NoTickAfterARunStops)
{
    for (const RunEnding& way : runEndings) {
        if (way.atTheFinalTime)
            continue;
        SCOPED_TRACE(way.name);
        if (fake.shown() == Window::Title)
            fake.clickContinue();
        startRun(100);
        fake.elapse(300);
        ASSERT_EQ(tiempo(), afterTicks(3));
        way.end(fake);
        fake.clearCalls();
        const std::string shown = fake.boxText(8);
        fake.elapse(60'000);
        EXPECT_EQ(drawingTicks(), 0);
        EXPECT_TRUE(fake.calls().empty());
        EXPECT_EQ(tiempo(), afterTicks(3)) << "not reset by a stop";
        EXPECT_EQ(fake.boxText(8), shown);
    }
}

TEST_F(TicksTest, NoTickAfterTheRunReachesItsFinalTime)
{
    startRun(1);
    fake.clearCalls();
    fake.elapse(60'000);
    EXPECT_EQ(drawingTicks(), 4);
    EXPECT_EQ(tiempo(), afterTicks(4));
    EXPECT_FALSE(fake.timerRunning());
}

TEST_F(TicksTest, StartAfterAStopBeginsAgainAtZero)
{
    startRun(100);
    fake.elapse(600);
    fake.click(Button::Stop);
    fake.click(Button::Start);
    EXPECT_EQ(tiempo(), 0.0);
    fake.elapse(100);
    EXPECT_EQ(tiempo(), 0.025);
}

// The run ends on the first timer event that finds the accumulated clock not
// below the final time; that event draws nothing.
TEST_F(TicksTest, RunDrawsItsTicksThenEndsOnTheNextEvent)
{
    const struct
    {
        int finalTime;
        int drawingTicks;
    } runs[] = {{0, 0}, {1, 4}, {2, 9}, {10, 40}, {20, 81}, {100, 400}};
    for (const auto& run : runs) {
        SCOPED_TRACE("final time " + std::to_string(run.finalTime));
        startRun(run.finalTime);
        fake.clearCalls();
        EXPECT_EQ(eventsToEnd(), run.drawingTicks + 1);
        EXPECT_EQ(drawingTicks(), run.drawingTicks);
    }
}

} // namespace
} // namespace behaviourtesting

#include "programtesting.h"

#include <algorithm>

namespace behaviourtesting {
namespace {

using testing_support::Primitive;

class LoadTest : public ProgramTest
{
};

TEST_F(LoadTest, FirstContinuarCreatesAndLoadsTheWindowBeforeItShows)
{
    fake.clearCalls();
    fake.clickContinue();

    const std::vector<std::string> expected = {
        "create simulation window",
        "draw width 2",
        "font size 15",
        "disable Command3",
        "Text1 = 0",
        "Text2 = 0",
        "Text3 = 0",
        "Text4 = 0",
        "Text5 = 0",
        "Text6 = 0",
        "Text7 = 0",
        "Text8 = 0",
        "show Simulation",
    };
    EXPECT_EQ(fake.calls(), expected);
    ASSERT_EQ(fake.drawing().log.size(), 2u) << "nothing is drawn at load";
    EXPECT_EQ(fake.drawing().log[0].kind, Primitive::Kind::DrawWidth);
    EXPECT_EQ(fake.drawing().log[0].x1, 2.0f);
    EXPECT_EQ(fake.drawing().log[1].kind, Primitive::Kind::FontSize);
    EXPECT_EQ(fake.drawing().log[1].x1, 15.0f);

    for (int box = 1; box <= 8; ++box)
        EXPECT_EQ(fake.boxText(box), "0") << "Text" << box;
    EXPECT_TRUE(isIn(Situation::Idle));
    ASSERT_NE(program.simulation(), nullptr);
    EXPECT_EQ(program.simulation()->state(), sim::RunState{}) << "every run variable starts at 0";
}

// The window lives until the program ends: every later "Continuar" only shows
// it again, with whatever a run and the user left on it.
TEST_F(LoadTest, TripsNeverCreateOrLoadTheWindowAgain)
{
    openSimulation();
    setSlider(3, 25);
    setSlider(1, 10);
    setSlider(7, 20);
    fake.click(Button::Start);
    for (int tick = 0; tick < 5; ++tick)
        fake.fireTimer();
    const std::vector<Primitive> drawn = fake.drawing().log;
    std::vector<std::string> boxes;
    for (int box = 1; box <= 8; ++box)
        boxes.push_back(fake.boxText(box));

    for (int trip = 0; trip < 20; ++trip) {
        fake.click(Button::Return);
        ASSERT_EQ(fake.shown(), Window::Title) << "trip " << trip;
        fake.clearCalls();
        fake.clickContinue();
        ASSERT_EQ(fake.calls(), std::vector<std::string>{"show Simulation"}) << "trip " << trip;
    }
    EXPECT_EQ(fake.windowsCreated(), 1);
    EXPECT_EQ(fake.drawing().log, drawn) << "the drawing width and font size were set once";
    for (int box = 1; box <= 8; ++box)
        EXPECT_EQ(fake.boxText(box), boxes[static_cast<std::size_t>(box - 1)]) << "Text" << box;
}

// Marks read on load replace those given at construction ("." here), as the
// page sets them up before the start: read once, as the simulation window
// loads and before it shows, and used by the slider boxes and the run's time
// box alike.
TEST(MarksOnLoadTest, AreReadOnceWhenTheSimulationWindowLoadsAndUsedAfter)
{
    FakeFrontEnd fake;
    behaviour::Program program(fake, {});
    int reads = 0;
    std::vector<std::string> callsBeforeRead;
    program.readMarksOnLoad([&] {
        ++reads;
        callsBeforeRead = fake.calls();
        return platform::NumberMarks{.decimal = ",", .group = "."};
    });
    fake.connect(program);
    program.start();
    ASSERT_EQ(fake.shown(), Window::Title);
    EXPECT_EQ(reads, 0) << "read before the simulation window loads";

    fake.clearCalls();
    fake.clickContinue();
    ASSERT_EQ(fake.shown(), Window::Simulation);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(callsBeforeRead, std::vector<std::string>{"create simulation window"});

    fake.moveSlider(1, 10);
    fake.moveSlider(7, 5);
    fake.click(Button::Start);
    fake.fireTimer();
    EXPECT_EQ(fake.boxText(8), "0,03");
    fake.click(Button::Stop);
    fake.moveSlider(3, 25);
    EXPECT_EQ(fake.boxText(3), "2,5");
    fake.click(Button::Return);
    fake.clickContinue();
    EXPECT_EQ(reads, 1) << "read again on a later showing";
}

} // namespace
} // namespace behaviourtesting

#include "programtesting.h"
#include "support/scenetable.h"

#include <string>
#include <vector>

namespace behaviourtesting {
namespace {

using testing_support::SceneCase;

// The table of scene cases on the fake front end: what the program says, and
// the drawing area's description, step by step.
class SceneCaseTest : public ProgramTest,
                      public ::testing::WithParamInterface<SceneCase>,
                      private testing_support::SceneFrontEnd
{
public:
    SceneCaseTest() : ProgramTest(testing_support::sceneMarks()) {}

    void run()
    {
        openSimulation();
        testing_support::runSceneCase(GetParam(), *this);
    }

private:
    void setSlider(int number, int value) override { fake.moveSlider(number, value); }
    void clickStart() override { fake.click(Button::Start); }
    void clickStop() override { fake.click(Button::Stop); }
    void tick() override { fake.fireTimer(); }
    bool runActive() const override { return fake.timerRunning(); }
    const std::vector<std::string>& said() const override { return fake.announcements(); }
    std::string description() const override { return program.sceneDescription(); }
};

TEST_P(SceneCaseTest, TellsWhatTheDrawingShows)
{
    run();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneCaseTest, ::testing::ValuesIn(testing_support::sceneCases()),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             return testing_support::caseName(info.param);
                         });

class SceneTest : public ProgramTest
{
public:
    SceneTest() : ProgramTest(testing_support::sceneMarks()) {}
    void SetUp() override { openSimulation(); }
};

// A run left by "Regresar" is told as stopped when the window comes back, and
// nothing is said on the way: the title window that shows says enough.
TEST_F(SceneTest, RegresarStopsTheRunWithoutAWord)
{
    setSlider(1, 10);
    setSlider(7, 20);
    fake.click(Button::Start);
    for (int tick = 0; tick < 10; ++tick)
        fake.fireTimer();
    fake.clearAnnouncements();
    fake.click(Button::Return);
    fake.clickContinue();
    EXPECT_TRUE(fake.announcements().empty());
    EXPECT_EQ(program.sceneDescription().rfind("Movimiento detenido a los 0,25 segundos.", 0), 0u)
        << program.sceneDescription();
}

// The description follows every tick, yet no tick says anything.
TEST_F(SceneTest, TicksChangeTheDescriptionAndSayNothing)
{
    setSlider(1, -10);
    setSlider(3, 10);
    setSlider(7, 20);
    fake.click(Button::Start);
    fake.clearAnnouncements();
    std::string before = program.sceneDescription();
    for (int tick = 1; tick <= 80; ++tick) {
        fake.fireTimer();
        const std::string now = program.sceneDescription();
        ASSERT_NE(now, before) << "tick " << tick;
        before = now;
    }
    EXPECT_TRUE(fake.announcements().empty());
}

// Numbers take the marks the program was given, never the C library's.
TEST(SceneMarks, NumbersTakeTheGivenMarks)
{
    const struct
    {
        platform::NumberMarks marks;
        const char* position;
    } rows[] = {{{",", "."}, "-97,5"}, {{".", ","}, "-97.5"}, {{"٫", "٬"}, "-97٫5"}};
    for (const auto& row : rows) {
        behaviour::DrawnScene scene;
        scene.run = behaviour::DrawnScene::Run::Stopped;
        scene.values = {.P1 = -100, .P2 = 0, .V1 = 10, .V2 = 0, .S1 = 0, .S2 = 0, .F = 100};
        scene.time = 2.5;
        const std::string text = behaviour::sceneDescription(scene, row.marks);
        EXPECT_NE(text.find(std::string("en la posición ") + row.position + "."), std::string::npos) << text;
    }
}

} // namespace
} // namespace behaviourtesting

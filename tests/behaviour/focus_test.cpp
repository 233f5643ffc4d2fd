#include "programtesting.h"

namespace behaviourtesting {
namespace {

// The button a user presses at a start or a stop disables itself; the focus
// goes to the button that takes over, so Space toggles a run.
class FocusTest : public ProgramTest
{
public:
    void SetUp() override
    {
        openSimulation();
        setSlider(1, 10);
        setSlider(7, 20);
    }
};

TEST_F(FocusTest, ClickOnIniciarHandsTheFocusToDetener)
{
    fake.click(Button::Start);
    ASSERT_TRUE(program.runActive());
    EXPECT_EQ(fake.focused(), "Command3");
}

TEST_F(FocusTest, SpaceTogglesARunAndNeverWalksIntoRegresar)
{
    fake.focus("Command1");
    for (int press = 0; press < 4; ++press) {
        const bool starts = press % 2 == 0;
        fake.pressSpace();
        ASSERT_EQ(fake.shown(), Window::Simulation) << "press " << press;
        EXPECT_EQ(program.runActive(), starts) << "press " << press;
        EXPECT_EQ(fake.focused(), starts ? "Command3" : "Command1") << "press " << press;
        fake.fireTimer();
    }
}

// However a run ends while "Detener Movimiento" has the focus, it goes back
// to "Iniciar Movimiento".
TEST_F(FocusTest, RunEndingWhileDetenerHasTheFocusHandsItToIniciar)
{
    const struct
    {
        const char* way;
        void (*end)(FakeFrontEnd&);
    } ways[] = {
        {"the run reaches its final time",
         [](FakeFrontEnd& f) {
             while (f.timerRunning())
                 f.fireTimer();
         }},
        {"Space on Detener Movimiento", [](FakeFrontEnd& f) { f.pressSpace(); }},
        {"a click on Detener Movimiento", [](FakeFrontEnd& f) { f.click(Button::Stop); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        fake.click(Button::Start);
        fake.fireTimer();
        ASSERT_EQ(fake.focused(), "Command3");
        way.end(fake);
        ASSERT_FALSE(program.runActive());
        EXPECT_EQ(fake.focused(), "Command1");
    }
}

// A focus that is not on the button being disabled stays where the user put it.
TEST_F(FocusTest, NoHandOverWhileTheFocusIsElsewhere)
{
    for (const char* control : {"Text8", "Text1", "Picture1"}) {
        SCOPED_TRACE(control);
        fake.focus(control);
        fake.trigger(Button::Start);
        ASSERT_TRUE(program.runActive());
        EXPECT_EQ(fake.focused(), control) << "at the start";
        fake.trigger(Button::Stop);
        EXPECT_EQ(fake.focused(), control) << "at Detener Movimiento";
        fake.trigger(Button::Start);
        while (fake.timerRunning())
            fake.fireTimer();
        EXPECT_EQ(fake.focused(), control) << "at the end of the run";
    }
}

// "Regresar" stays enabled, so the focus it took stays with it, and the
// window comes back with it there.
TEST_F(FocusTest, RegresarDuringARunKeepsItsFocus)
{
    fake.focus("Command1");
    fake.pressSpace();
    ASSERT_TRUE(program.runActive());
    fake.focus("Command2"); // tabbed on
    fake.pressSpace();
    ASSERT_EQ(fake.shown(), Window::Title);
    fake.clickContinue();
    EXPECT_EQ(fake.focused(), "Command2");
}

} // namespace
} // namespace behaviourtesting

#include "programtesting.h"

#include <string>
#include <vector>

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
    for (const RunEnding& way : runEndings) {
        if (way.throughTheTitle)
            continue; // "Regresar" keeps the focus it took
        SCOPED_TRACE(way.name);
        fake.click(Button::Start);
        fake.fireTimer();
        ASSERT_EQ(fake.focused(), "Command3");
        way.end(fake);
        ASSERT_FALSE(program.runActive());
        EXPECT_EQ(fake.focused(), "Command1");
    }
}

// The hand-over is one move of the focus, straight to the button that takes
// over: a screen reader hears of no control on the way. The fake front end
// passes the focus of a control disabled under it to the next one in the tab
// order, as desktop toolkits do, so a step in the wrong order shows as a
// second move.
TEST_F(FocusTest, EachHandOverIsOneMoveOfTheFocus)
{
    const struct
    {
        const char* way;
        const char* from;
        void (*press)(FakeFrontEnd&);
        const char* to;
    } rows[] = {
        {"Space on Iniciar starts a run", "Command1", [](FakeFrontEnd& f) { f.pressSpace(); }, "Command3"},
        {"a click on Iniciar starts a run", "Command1", [](FakeFrontEnd& f) { f.click(Button::Start); },
         "Command3"},
        {"an assistive press starts a run while a slider has the focus", "HScroll3",
         [](FakeFrontEnd& f) { f.trigger(Button::Start); }, "Command3"},
        {"Space on Detener stops the run", "Command3", [](FakeFrontEnd& f) { f.pressSpace(); }, "Command1"},
        {"the run reaches its final time", "Command3",
         [](FakeFrontEnd& f) {
             while (f.timerRunning())
                 f.fireTimer();
         },
         "Command1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.way);
        if (std::string(row.from) == "Command3" && !program.runActive())
            fake.click(Button::Start);
        fake.focus(row.from);
        ASSERT_EQ(fake.focused(), row.from);
        fake.clearFocusMoves();
        row.press(fake);
        EXPECT_EQ(fake.focusMoves(), std::vector<std::string>{row.to});
        if (program.runActive())
            fake.click(Button::Stop);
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

namespace behaviourtesting {
namespace {

// Where the focus is when a window shows: the program decides, the front end
// only carries it out.
struct Showing
{
    const char* name;
    void (*given)(ProgramTest&);
    Window window;
    const char* focus;
};

void PrintTo(const Showing& row, std::ostream* out)
{
    *out << row.name;
}

// Leaves the simulation window from `control` by an assistive press of
// "Regresar", which moves no focus, and comes back.
template <const char* control> void leftFrom(ProgramTest& t)
{
    t.openSimulation();
    t.fake.focus(control);
    t.fake.trigger(Button::Return);
    t.fake.clickContinue();
}
constexpr char text8[] = "Text8";
constexpr char hscroll3[] = "HScroll3";
constexpr char picture1[] = "Picture1";

const Showing showings[] = {
    {"StartUpOnSalir", [](ProgramTest&) {}, Window::Title, "Command1"},
    {"FirstShowingOnHScroll1", [](ProgramTest& t) { t.openSimulation(); }, Window::Simulation, "HScroll1"},
    {"BackOnABox", leftFrom<text8>, Window::Simulation, "Text8"},
    {"BackOnASlider", leftFrom<hscroll3>, Window::Simulation, "HScroll3"},
    {"BackOnThePicture", leftFrom<picture1>, Window::Simulation, "Picture1"},
    {"BackOnRegresarAfterAClickOnIt",
     [](ProgramTest& t) {
         t.openSimulation();
         t.fake.click(Button::Return);
         t.fake.clickContinue();
     },
     Window::Simulation, "Command2"},
    // Regresar disables Detener, which had the focus.
    {"BackOnHScroll1WhenTheControlLeftFromIsDisabled",
     [](ProgramTest& t) {
         t.openSimulation();
         t.startRun(20);
         ASSERT_EQ(t.fake.focused(), "Command3");
         t.fake.trigger(Button::Return);
         t.fake.clickContinue();
     },
     Window::Simulation, "HScroll1"},
    {"TitleAgainOnSalirWhereverItsFocusWas",
     [](ProgramTest& t) {
         t.fake.focus("Command2");
         t.fake.clickContinue();
         t.fake.click(Button::Return);
     },
     Window::Title, "Command1"},
};

class ShowingTest : public ProgramTest, public ::testing::WithParamInterface<Showing>
{
};

TEST_P(ShowingTest, FocusGoesWhereTheProgramSays)
{
    const Showing& row = GetParam();
    row.given(*this);
    ASSERT_EQ(fake.shown(), row.window);
    EXPECT_EQ(fake.focusAsked(), row.focus);
    EXPECT_EQ(row.window == Window::Title ? fake.titleFocused() : fake.focused(), row.focus);
}

INSTANTIATE_TEST_SUITE_P(Table, ShowingTest, ::testing::ValuesIn(showings),
                         [](const ::testing::TestParamInfo<Showing>& info) { return info.param.name; });

} // namespace
} // namespace behaviourtesting

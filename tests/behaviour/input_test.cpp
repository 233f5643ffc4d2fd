/*
 * Replays written input sequences on the fake front end and checks which buttons they press and
 * where the focus ends. Each event is a short text that apply() splits into a verb and its object
 * and turns into one call on the fake, or into a whole run played to its end. A separate test
 * calls the program's key handler directly, because what matters there is its return value:
 * whether the key is spent.
 */
#include "programtesting.h"
#include "support/inputtable.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace behaviourtesting {
namespace {

using behaviour::Key;
using testing_support::InputCase;

class InputCaseTest : public ProgramTest, public ::testing::WithParamInterface<InputCase>
{
public:
    // An unknown name records a failure and then counts as Space. ASSERT cannot be used here,
    // since it needs a function that returns void.
    Key keyNamed(const std::string& name)
    {
        EXPECT_TRUE(name == "Enter" || name == "Space") << "no key " << name;
        return name == "Enter" ? Key::Enter : Key::Space;
    }

    // One event of a case; false where the case names one that does not exist.
    bool apply(const std::string& event)
    {
        // "key Enter" gives the verb "key" and the object "Enter". "run-end" has no space: the
        // verb is then the whole text, and the object must be set to empty explicitly, because
        // npos + 1 wraps to 0 and would yield the whole text again.
        const auto space = event.find(' ');
        const std::string verb = event.substr(0, space);
        const std::string what = space == std::string::npos ? "" : event.substr(space + 1);
        if (verb == "run-end") {
            eventsToEnd();
        } else if (verb == "set") {
            // For "set HScroll7 5" the object is "HScroll7 5". Reading starts after the seven
            // letters of the prefix and stoi stops at the space, giving slider 7; the text after
            // the space gives the value 5.
            const auto value = what.find(' ');
            fake.moveSlider(std::stoi(what.substr(std::string_view("HScroll").size(), value)),
                            std::stoi(what.substr(value + 1)));
        } else if (verb == "focus") {
            fake.focus(what);
        } else if (verb == "down") {
            fake.pointerDown(what);
        } else if (verb == "up") {
            fake.pointerUp(what);
        } else if (verb == "key") {
            fake.keyDown(keyNamed(what));
        } else if (verb == "repeat") {
            // The second argument marks the key as repeating because it is held down.
            fake.keyDown(keyNamed(what), true);
        } else if (verb == "release") {
            fake.keyUp(keyNamed(what));
        } else if (verb == "activate") {
            fake.activate(what);
        } else {
            return false;
        }
        return true;
    }
};

TEST_P(InputCaseTest, PressesWhatTheInputPresses)
{
    const InputCase& row = GetParam();
    // Sliders 1 and 7 are set so that a press of the start button can begin a run.
    openSimulation();
    setSlider(1, 10);
    setSlider(7, 5);
    std::vector<std::string> presses;
    for (const std::string& event : row.events) {
        // Cleared before each event, so that the calls read below belong to this event alone and
        // no press is counted twice.
        fake.clearCalls();
        ASSERT_TRUE(apply(event)) << "no event " << event;
        // A run's end comes from timer events and not from input, so its calls are not searched
        // for presses.
        if (event != "run-end")
            for (const std::string& press : testing_support::pressesIn(fake.calls()))
                presses.push_back(press);
    }
    EXPECT_EQ(presses, row.presses);
    // The focus of whichever window shows, or an empty name once neither does.
    const std::string focus = !fake.shown()                    ? ""
                              : *fake.shown() == Window::Title ? fake.titleFocused()
                                                               : fake.focused();
    EXPECT_EQ(focus, row.focus);
}

// Enter on a push button is the program's alone, pressed or not: the front end
// keeps the toolkit from acting on it where the press has moved the focus.
// Space is the toolkit's to turn into an activation, and keys elsewhere are
// the control's.
TEST_F(ProgramTest, EnterOnAPushButtonIsSpent)
{
    // No run is started, so Command3 is disabled in the first row.
    openSimulation();
    const struct
    {
        Window window;
        const char* control;
        Key key;
        bool repeat;
        bool spent;
    } rows[] = {
        {Window::Simulation, "Command3", Key::Enter, false, true}, // greyed: presses nothing
        {Window::Simulation, "Command2", Key::Enter, true, true},  // a repeat presses nothing either
        {Window::Simulation, "Command1", Key::Space, false, false},
        {Window::Simulation, "HScroll1", Key::Enter, false, false},
        {Window::Simulation, "Text8", Key::Enter, false, false},
        {Window::Simulation, "Command1", Key::Other, false, false},
        {Window::Title, "Command2", Key::Enter, false, true}, // the hidden window's: still a button
    };
    // All rows share one program, which works only because none of them presses anything; a row
    // that did would change the window for those after it.
    for (const auto& row : rows)
        EXPECT_EQ(program.keyDown(row.window, row.control, row.key, row.repeat), row.spent)
            << row.control << (row.key == Key::Enter ? " Enter" : " Space")
            << (row.repeat ? " repeated" : "");
    EXPECT_EQ(fake.shown(), Window::Simulation) << "nothing in the rows presses";
    // The counterpart to the rows: a first, unrepeated Enter on an enabled button is spent as
    // well, but it also presses.
    EXPECT_TRUE(program.keyDown(Window::Simulation, "Command2", Key::Enter, false)) << "Regresar pressed";
    EXPECT_EQ(fake.shown(), Window::Title);
}

INSTANTIATE_TEST_SUITE_P(Table, InputCaseTest, ::testing::ValuesIn(testing_support::inputCasesOrFailure()),
                         [](const ::testing::TestParamInfo<InputCase>& info) {
                             return testing_support::caseName(info.param);
                         });

} // namespace
} // namespace behaviourtesting

#include "inputcases.h"
#include "programtesting.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace behaviourtesting {
namespace {

using behaviour::Key;

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const auto at = text.find(separator, from);
        parts.push_back(trimmed(text.substr(from, at - from)));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

struct InputCase
{
    std::string name;
    std::vector<std::string> events;
    std::vector<std::string> presses;
    std::string focus;
};

void PrintTo(const InputCase& row, std::ostream* out)
{
    *out << row.name;
}

std::vector<InputCase> inputCases()
{
    std::vector<InputCase> cases;
    std::istringstream lines{std::string(InputCases)};
    for (std::string line; std::getline(lines, line);) {
        if (trimmed(line).empty() || trimmed(line).front() == '#')
            continue;
        const std::vector<std::string> fields = split(line, '|');
        if (fields.size() != 4) {
            ADD_FAILURE() << "not a case: " << line;
            continue;
        }
        std::vector<std::string> presses;
        if (fields[2] != "-")
            presses = split(fields[2], ',');
        cases.push_back({fields[0], split(fields[1], ','), presses, fields[3]});
    }
    return cases;
}

// What the program carried out for one raw event, told by the steps it asked
// of the views: a start always takes held thumbs first, a stop disables
// Detener, and Regresar does so too before it shows the title window.
std::vector<std::string> pressesIn(const std::vector<std::string>& calls)
{
    std::vector<std::string> presses;
    for (const std::string& call : calls) {
        if (call == "finish drags")
            presses.emplace_back("start");
        else if (call == "disable Command3")
            presses.emplace_back("stop");
        else if (call == "show Title" && !presses.empty() && presses.back() == "stop")
            presses.back() = "return";
        else if (call == "show Title")
            presses.emplace_back("return");
        else if (call == "show Simulation")
            presses.emplace_back("continue");
        else if (call == "end program")
            presses.emplace_back("exit");
    }
    return presses;
}

class InputCaseTest : public ProgramTest, public ::testing::WithParamInterface<InputCase>
{
public:
    Key keyNamed(const std::string& name)
    {
        EXPECT_TRUE(name == "Enter" || name == "Space") << "no key " << name;
        return name == "Enter" ? Key::Enter : Key::Space;
    }

    // One event of a case; false where the case names one that does not exist.
    bool apply(const std::string& event)
    {
        const auto space = event.find(' ');
        const std::string verb = event.substr(0, space);
        const std::string what = space == std::string::npos ? "" : event.substr(space + 1);
        if (verb == "run-end") {
            eventsToEnd();
        } else if (verb == "set") {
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
    openSimulation();
    setSlider(1, 10);
    setSlider(7, 5);
    std::vector<std::string> presses;
    for (const std::string& event : row.events) {
        fake.clearCalls();
        ASSERT_TRUE(apply(event)) << "no event " << event;
        if (event != "run-end")
            for (const std::string& press : pressesIn(fake.calls()))
                presses.push_back(press);
    }
    EXPECT_EQ(presses, row.presses);
    ASSERT_TRUE(fake.shown());
    EXPECT_EQ(*fake.shown() == Window::Title ? fake.titleFocused() : fake.focused(), row.focus);
}

INSTANTIATE_TEST_SUITE_P(Table, InputCaseTest, ::testing::ValuesIn(inputCases()),
                         [](const ::testing::TestParamInfo<InputCase>& info) {
                             std::string name;
                             bool upper = true;
                             for (char c : info.param.name) {
                                 if (c == ' ') {
                                     upper = true;
                                 } else if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += upper ? static_cast<char>(std::toupper(c)) : c;
                                     upper = false;
                                 }
                             }
                             return name;
                         });

} // namespace
} // namespace behaviourtesting

/*
 * Compares the layout's orders, lookups and font fallbacks with answers written out by hand. Every
 * answer is reduced to a list of names, even a single control or a missing one, so that one table
 * and one loop serve all the questions. The expected lists are literals and are not computed from
 * the layout, so a control that moves or is renamed there has to be changed here too.
 */
#include "behaviour/layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using behaviour::Action;
using behaviour::Control;
using behaviour::ControlKind;
using behaviour::Window;

using Names = std::vector<std::string_view>;

// Keeps the order of the rows, which is what the order queries test. The views copy no text, so
// the names must outlive the list, and no pointer may be null.
Names namesOf(const std::vector<const Control*>& rows)
{
    Names names;
    for (const Control* row : rows)
        names.push_back(row->name);
    return names;
}

// A control found, as its name; "none" where there is none.
Names nameOf(const Control* row)
{
    // A list of one, so that a lookup compares in the same way as an order.
    return {row ? row->name : "none"};
}

// Every front end builds, chains the focus and finds its controls from these
// answers, so each is written out here as the windows must have it.
struct LayoutQuery
{
    // Printed when the answer is wrong, to tell which row failed.
    const char* question;
    // Stored as a function so that the layout is asked while the test runs, not while this table
    // is being initialised.
    std::function<Names()> answer;
    Names expected;
};

// The order does not follow the numbers: Picture1 comes between the second slider and the first
// button, and Command3 comes last, after the boxes. Two rows use this list, and it must be defined
// above the table that copies it.
const Names simulationTabs = {"HScroll1", "HScroll2", "Picture1", "Command1", "HScroll3",
                              "HScroll4", "HScroll5", "HScroll6", "HScroll7", "Command2",
                              "Text1",    "Text2",    "Text3",    "Text4",    "Text5",
                              "Text6",    "Text7",    "Text8",    "Command3"};

// Puts the eight labels ahead of the controls that take the focus: with the 19 names above, the
// simulation's document order has 27.
Names labelsThen(const Names& tabs)
{
    Names names = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"};
    names.insert(names.end(), tabs.begin(), tabs.end());
    return names;
}

// Control names repeat between the windows: Command1 is the exit button on the title but the start
// button in the simulation. Lookups therefore need the window, and the rows that expect "none"
// check that a control of the other window is not returned.
const LayoutQuery queries[] = {
    {"title focus order",
     [] { return namesOf(behaviour::focusOrder(Window::Title)); },
     {"Command1", "Command2"}},
    {"simulation focus order", [] { return namesOf(behaviour::focusOrder(Window::Simulation)); },
     simulationTabs},
    {"title document order",
     [] { return namesOf(behaviour::documentOrder(Window::Title)); },
     {"Image1", "Label1", "Label2", "Label3", "Command1", "Command2"}},
    {"simulation document order", [] { return namesOf(behaviour::documentOrder(Window::Simulation)); },
     labelsThen(simulationTabs)},
    {"first focus of the title",
     [] { return Names{behaviour::firstInTabOrder(Window::Title)}; },
     {"Command1"}},
    {"first focus of the simulation",
     [] { return Names{behaviour::firstInTabOrder(Window::Simulation)}; },
     {"HScroll1"}},
    {"slider 7",
     [] { return nameOf(behaviour::findControl(Window::Simulation, ControlKind::Slider, 7)); },
     {"HScroll7"}},
    {"box 8",
     [] { return nameOf(behaviour::findControl(Window::Simulation, ControlKind::Box, 8)); },
     {"Text8"}},
    {"no slider 8",
     [] { return nameOf(behaviour::findControl(Window::Simulation, ControlKind::Slider, 8)); },
     {"none"}},
    {"label 8",
     [] { return nameOf(behaviour::findControl(Window::Simulation, ControlKind::Label, 8)); },
     {"Label8"}},
    {"drawing area",
     [] { return nameOf(behaviour::findControl(Window::Simulation, ControlKind::Picture, 0)); },
     {"Picture1"}},
    {"title label 2",
     [] { return nameOf(behaviour::findControl(Window::Title, ControlKind::Label, 2)); },
     {"Label2"}},
    {"no slider on the title",
     [] { return nameOf(behaviour::findControl(Window::Title, ControlKind::Slider, 1)); },
     {"none"}},
    {"Salir", [] { return nameOf(behaviour::findButton(Window::Title, Action::Exit)); }, {"Command1"}},
    {"Continuar",
     [] { return nameOf(behaviour::findButton(Window::Title, Action::Continue)); },
     {"Command2"}},
    {"no start on the title",
     [] { return nameOf(behaviour::findButton(Window::Title, Action::Start)); },
     {"none"}},
    {"Iniciar",
     [] { return nameOf(behaviour::findButton(Window::Simulation, Action::Start)); },
     {"Command1"}},
    {"Detener", [] { return nameOf(behaviour::findButton(Window::Simulation, Action::Stop)); }, {"Command3"}},
    {"Regresar",
     [] { return nameOf(behaviour::findButton(Window::Simulation, Action::Return)); },
     {"Command2"}},
    {"no exit on the simulation",
     [] { return nameOf(behaviour::findButton(Window::Simulation, Action::Exit)); },
     {"none"}},
    {"sliders raise nothing a button does",
     [] { return nameOf(behaviour::findButton(Window::Simulation, Action::SliderChanged)); },
     {"none"}},
    {"faces of a simulation control",
     [] {
         // The font's own name goes first, followed by the three fallbacks. With its leading @ it
         // differs from each of them, so four names come back.
         return behaviour::facesOf({"@Arial Unicode MS", 9.75});
     },
     {"@Arial Unicode MS", "Arial Unicode MS", "Arial", "Liberation Sans"}},
    {"faces of a face among the fallbacks",
     [] {
         // Arial is itself a fallback, so it moves to the front and is not listed a second time:
         // three names, not four. The size plays no part in the expected answer.
         return behaviour::facesOf({"Arial", 15});
     },
     {"Arial", "Arial Unicode MS", "Liberation Sans"}},
    {"faces of a font that names none",
     [] { return behaviour::facesOf({}); },
     {"Arial Unicode MS", "Arial", "Liberation Sans"}},
};

// EXPECT lets the loop go on after a wrong answer, so one run reports every row that differs.
TEST(Layout, OrdersAndLookupsAsTheWindowsHaveThem)
{
    for (const LayoutQuery& query : queries)
        EXPECT_EQ(query.answer(), query.expected) << query.question;
}

} // namespace

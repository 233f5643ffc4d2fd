#pragma once

/// \file What the behaviour tests share: a program over the fake front end, and the situations a
/// run can leave the controls in.

#include "behaviour/program.h"
#include "fakefrontend.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace behaviourtesting {

// What the simulation window's controls and timer can be around a run.
enum class Situation { Idle, Running, IdleWithFinalTimeLocked };

inline std::ostream& operator<<(std::ostream& out, Situation situation)
{
    switch (situation) {
    case Situation::Idle:
        return out << "Idle";
    case Situation::Running:
        return out << "Running";
    case Situation::IdleWithFinalTimeLocked:
        return out << "Idle with final time locked";
    }
    return out;
}

// The steps that set controls, the timer and the windows, without the reads,
// the drawing, the box texts and the focus.
inline std::vector<std::string> controlSteps(const std::vector<std::string>& calls)
{
    std::vector<std::string> steps;
    for (const std::string& call : calls)
        for (const char* kind :
             {"enable ", "disable ", "start timer", "stop timer", "show ", "end program", "create "})
            if (call.rfind(kind, 0) == 0) {
                steps.push_back(call);
                break;
            }
    return steps;
}

// "enable HScroll1" .. "enable HScroll<last>", in order.
inline std::vector<std::string> sliderSteps(const std::string& verb, int last)
{
    std::vector<std::string> steps;
    for (int number = 1; number <= last; ++number)
        steps.push_back(verb + " HScroll" + std::to_string(number));
    return steps;
}

inline std::vector<std::string> joined(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The ways a run ends, for the rules that must hold however it ends. Each row
// starts from a run under way with the focus where the start handed it, on
// "Detener Movimiento".
struct RunEnding
{
    const char* name;
    void (*end)(FakeFrontEnd&);
    bool atTheFinalTime; // the clock ran out, rather than being stopped early
    bool throughTheTitle; // the simulation window was left on the way
};

inline const RunEnding runEndings[] = {
    {"the run reaches its final time",
     [](FakeFrontEnd& f) {
         while (f.timerRunning())
             f.fireTimer();
     },
     true, false},
    {"Space on Detener Movimiento", [](FakeFrontEnd& f) { f.pressSpace(); }, false, false},
    {"a click on Detener Movimiento", [](FakeFrontEnd& f) { f.click(Button::Stop); }, false, false},
    {"Regresar", [](FakeFrontEnd& f) { f.click(Button::Return); }, false, true},
    {"Regresar and Continuar",
     [](FakeFrontEnd& f) {
         f.click(Button::Return);
         f.clickContinue();
     },
     false, true},
};

// The program on a fake front end, started on its title window. Public, so that
// the rows of a table can drive it.
class ProgramTest : public ::testing::Test
{
public:
    explicit ProgramTest(platform::NumberMarks marks = {}) : program(fake, std::move(marks))
    {
        fake.connect(program);
        program.start();
    }

    void openSimulation()
    {
        fake.clickContinue();
        ASSERT_EQ(fake.shown(), Window::Simulation);
    }

    void setSlider(int number, int value)
    {
        fake.moveSlider(number, value);
        ASSERT_EQ(fake.value(number), value) << "HScroll" << number;
    }

    // A run of cart 1 from 10 at rest, so the extent is [0, 10], lasting
    // `finalTime` tenths of a second.
    void startRun(int finalTime)
    {
        setSlider(1, 10);
        setSlider(7, finalTime);
        fake.click(Button::Start);
        ASSERT_TRUE(program.runActive());
    }

    // Timer events until the run ends; how many it took.
    int eventsToEnd()
    {
        int events = 0;
        while (fake.timerRunning() && events < 1000) {
            fake.fireTimer();
            ++events;
        }
        return events;
    }

    double tiempo() const { return program.simulation()->state().Tiempo; }

    // The situation as the front end shows it and as the program reports it.
    ::testing::AssertionResult isIn(Situation situation) const
    {
        const bool running = situation == Situation::Running;
        std::ostringstream wrong;
        const auto expect = [&wrong](bool shown, bool reported, bool expected, const std::string& what) {
            if (shown != expected)
                wrong << "\n  " << what << (shown ? " shows enabled" : " shows disabled");
            if (reported != expected)
                wrong << "\n  " << what << (reported ? " reported enabled" : " reported disabled");
        };
        for (int n = 1; n <= 6; ++n)
            expect(fake.isSliderEnabled(n), program.sliderEnabled(n), !running,
                   "HScroll" + std::to_string(n));
        expect(fake.isSliderEnabled(7), program.sliderEnabled(7), situation == Situation::Idle, "HScroll7");
        expect(fake.isButtonEnabled(Button::Start), program.buttonEnabled(Button::Start), !running,
               "Iniciar Movimiento");
        expect(fake.isButtonEnabled(Button::Stop), program.buttonEnabled(Button::Stop), running,
               "Detener Movimiento");
        expect(fake.isButtonEnabled(Button::Return), program.buttonEnabled(Button::Return), true, "Regresar");
        expect(fake.timerRunning(), program.runActive(), running, "the timer");
        if (running && fake.timerInterval() != 100)
            wrong << "\n  the timer's interval is " << fake.timerInterval() << " ms";
        if (wrong.str().empty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not " << situation << ":" << wrong.str();
    }

    FakeFrontEnd fake;
    behaviour::Program program;
};

} // namespace behaviourtesting

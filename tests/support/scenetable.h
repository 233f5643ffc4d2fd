#pragma once

/// \file The table of scene cases every front end runs, read into the steps of each case.

#include "platform/numbertext.h"
#include "support/casename.h"
#include "support/scenecases.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// One case of support/scenecases.txt: the steps after its "case" line.
struct SceneCase
{
    std::string name;
    struct Step
    {
        std::string verb; // "sliders", "start", "stop", "ticks", "run-end", "said", "silent", "description"
        std::string rest; // what follows the verb
    };
    std::vector<Step> steps;
};

inline void PrintTo(const SceneCase& row, std::ostream* out)
{
    *out << row.name;
}

// The marks the table's texts are written with.
inline platform::NumberMarks sceneMarks()
{
    return {",", "."};
}

// The seven slider values of a "sliders" step.
inline std::array<int, 7> sliderValues(const std::string& rest)
{
    std::array<int, 7> values{};
    std::istringstream in(rest);
    for (int& value : values)
        in >> value;
    return values;
}

// The cases, or one named "unreadable table" whose one step names the line
// that is not one.
inline std::vector<SceneCase> sceneCases()
{
    static const char* const verbs[] = {"sliders", "start", "stop",   "ticks",
                                        "run-end", "said",  "silent", "description"};
    std::vector<SceneCase> cases;
    std::istringstream lines{std::string(SceneCases)};
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        const auto space = line.find(' ');
        const std::string verb = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (verb == "case") {
            cases.push_back({rest, {}});
            continue;
        }
        bool known = false;
        for (const char* each : verbs)
            known = known || verb == each;
        if (!known || cases.empty())
            return {SceneCase{"unreadable table", {{"not a step", line}}}};
        cases.back().steps.push_back({verb, rest});
    }
    return cases;
}

inline std::string caseName(const SceneCase& row)
{
    return testNameOf(row.name);
}

// A front end as the table's runner works it.
class SceneFrontEnd
{
public:
    virtual ~SceneFrontEnd() = default;

    virtual void setSlider(int number, int value) = 0;
    virtual void clickStart() = 0;
    virtual void clickStop() = 0;
    // One timer event, and whether a run goes on.
    virtual void tick() = 0;
    virtual bool runActive() const = 0;
    // Everything said to assistive technology so far, in order.
    virtual const std::vector<std::string>& said() const = 0;
    // The drawing area's description as assistive technology reads it now.
    virtual std::string description() const = 0;
};

// Runs one case on a front end; each difference is a failure of the test.
inline void runSceneCase(const SceneCase& row, SceneFrontEnd& front)
{
    std::size_t heard = 0;
    for (const SceneCase::Step& step : row.steps) {
        SCOPED_TRACE(step.verb + " " + step.rest);
        const std::vector<std::string>& said = front.said();
        if (step.verb == "sliders") {
            const std::array<int, 7> values = sliderValues(step.rest);
            for (int number = 1; number <= 7; ++number)
                front.setSlider(number, values[static_cast<std::size_t>(number - 1)]);
        } else if (step.verb == "start") {
            front.clickStart();
        } else if (step.verb == "stop") {
            front.clickStop();
        } else if (step.verb == "ticks") {
            for (int tick = std::stoi(step.rest); tick > 0; --tick)
                front.tick();
        } else if (step.verb == "run-end") {
            for (int tick = 0; tick < 1000 && front.runActive(); ++tick)
                front.tick();
        } else if (step.verb == "said") {
            ASSERT_LT(heard, said.size()) << "nothing more was said";
            EXPECT_EQ(said[heard], step.rest);
            ++heard;
        } else if (step.verb == "silent") {
            EXPECT_EQ(said.size(), heard) << "and then: " << said.back();
        } else if (step.verb == "description") {
            EXPECT_EQ(front.description(), step.rest);
        } else {
            FAIL() << "no step " << step.verb;
        }
    }
    for (; heard < front.said().size(); ++heard)
        ADD_FAILURE() << "said unasked: " << front.said()[heard];
}

} // namespace testing_support

#pragma once

#include "platform/numbertext.h"
#include "support/casename.h"
#include "support/scenecases.h"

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

} // namespace testing_support

#pragma once

/// \file The table of input cases every front end runs, read into raw events, the presses they make
/// and the focus they leave.

#include "support/casename.h"
#include "support/inputcases.h"

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// One case of support/inputcases.txt: raw events, and what they press.
struct InputCase
{
    std::string name;
    std::vector<std::string> events;  // "down Command1", "repeat Enter", "run-end", ...
    std::vector<std::string> presses; // "start", "stop", "return", "continue", "exit"
    std::string focus;                // at the end, in the window that shows
};

inline void PrintTo(const InputCase& row, std::ostream* out)
{
    *out << row.name;
}

inline std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

inline std::vector<std::string> split(std::string_view text, char separator)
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

// The lines of a case table that are cases, each cut into its fields at '|';
// none, and `error` set, where a line has not `count` fields.
inline std::vector<std::vector<std::string>> caseRows(std::string_view table, std::size_t count,
                                                      std::string* error)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines{std::string(table)};
    for (std::string line; std::getline(lines, line);) {
        if (trimmed(line).empty() || trimmed(line).front() == '#')
            continue;
        rows.push_back(split(line, '|'));
        if (rows.back().size() != count) {
            if (error)
                *error = "not a case: " + line;
            return {};
        }
    }
    return rows;
}

// The cases, or none and `error` set where a line is not one.
inline std::vector<InputCase> inputCases(std::string* error = nullptr)
{
    std::vector<InputCase> cases;
    for (const std::vector<std::string>& fields : caseRows(InputCases, 4, error)) {
        std::vector<std::string> presses;
        if (fields[2] != "-")
            presses = split(fields[2], ',');
        cases.push_back({fields[0], split(fields[1], ','), presses, fields[3]});
    }
    return cases;
}

// The cases for a parameterised test: an unreadable table is one case that
// fails, naming the line.
inline std::vector<InputCase> inputCasesOrFailure()
{
    std::string error;
    std::vector<InputCase> all = inputCases(&error);
    if (!error.empty())
        return {InputCase{"unreadable table", {error}, {}, ""}};
    return all;
}

inline std::string caseName(const InputCase& row)
{
    return testNameOf(row.name);
}

// What the program carried out for one raw event, told by the steps it asked
// of the views, named as a front end logs them ("finish drags", "disable
// Command3", "show Title", "show Simulation", "end program"): a start always
// takes held thumbs first, a stop disables Detener, and Regresar does so too
// before it shows the title window.
inline std::vector<std::string> pressesIn(const std::vector<std::string>& calls)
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

} // namespace testing_support

#pragma once

/// \file The table of slider cases every front end runs, read into events on one slider and the
/// value it ends at.

#include "support/casename.h"
#include "support/inputtable.h"
#include "support/slidercases.h"

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// One case of support/slidercases.txt: events on one slider, and its value at the end.
struct SliderCase
{
    std::string name;
    int slider = 1;
    std::vector<std::string> events; // "key Right ctrl", "down track 40", "wait 500", ...
    int value = 0;
};

inline void PrintTo(const SliderCase& row, std::ostream* out)
{
    *out << row.name;
}

// The cases, or none and `error` set where a line is not one.
inline std::vector<SliderCase> sliderCases(std::string* error = nullptr)
{
    std::vector<SliderCase> cases;
    for (const std::vector<std::string>& fields : caseRows(SliderCases, 4, error))
        cases.push_back({fields[0], std::stoi(fields[1]), split(fields[2], ','), std::stoi(fields[3])});
    return cases;
}

// The cases for a parameterised test: an unreadable table is one case that
// fails, naming the line.
inline std::vector<SliderCase> sliderCasesOrFailure()
{
    std::string error;
    std::vector<SliderCase> all = sliderCases(&error);
    if (!error.empty())
        return {SliderCase{"unreadable table", 1, {error}, 0}};
    return all;
}

inline std::string caseName(const SliderCase& row)
{
    return testNameOf(row.name);
}

// An event's words: "down track 44 right" as {"down", "track", "44", "right"}.
inline std::vector<std::string> wordsOf(const std::string& event)
{
    std::vector<std::string> words;
    std::istringstream in(event);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace testing_support

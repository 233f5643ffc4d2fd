#pragma once

/// \file The locales number text is checked under, with their marks and the texts expected there.

#include "platform/numbertext.h"

#include <ostream>

namespace testing_support {

// The locales the number texts are checked under, with the marks their QLocale
// gives, and the texts expected there.
struct LocaleCase
{
    const char* name; // as setlocale() and QLocale take it
    platform::NumberMarks marks;
    const char* time1_2;        // the time box at 1.2 ("#,##0.00")
    const char* label100;       // a scale label of 100 ("#,##0.0")
    const char* labelMinus12_8; // a scale label of -12.8
    const char* box2_5;         // a tenths box of 2.5
    const char* grouped;        // 1234567.25 as "#,##0.00"
    const char* roundsToZero;   // -0.02 as "#,##0.0"
};

inline const LocaleCase localeCases[] = {
    {"es_ES.UTF-8", {",", "."}, "1,20", "100,0", "-12,8", "2,5", "1.234.567,25", "0,0"},
    {"de_DE.UTF-8", {",", "."}, "1,20", "100,0", "-12,8", "2,5", "1.234.567,25", "0,0"},
    // French groups with the narrow no-break space.
    {"fr_FR.UTF-8", {",", "\u202F"}, "1,20", "100,0", "-12,8", "2,5", "1\u202F234\u202F567,25", "0,0"},
    {"en_US.UTF-8", {".", ","}, "1.20", "100.0", "-12.8", "2.5", "1,234,567.25", "0.0"},
    {"C.UTF-8", {".", ","}, "1.20", "100.0", "-12.8", "2.5", "1,234,567.25", "0.0"},
};

// Names a parameterised case by its locale alone.
inline void PrintTo(const LocaleCase& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace testing_support
